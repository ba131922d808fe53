/*
 * Builds a clip whose sample count always fits its channel count, and writes clips out as 16-bit
 * WAV files assembled in memory.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/FileUtil.h"

namespace Kestrune::Engine {

// The members are initialised in the order the class declares them: frames_ needs the clamped
// channels_ and must read the size before samples_, declared last, takes the vector over.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples, bool seamlessLoop)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(sampleRate, 1)),
      frames_(samples.size() / size_t(channels_)),
      seamlessLoop_(seamlessLoop),
      samples_(std::move(samples)) {
  // Drops an incomplete last frame: 5 stereo samples make 2 frames and keep 4 samples.
  samples_.resize(frames_ * size_t(channels_));
}

namespace {

// WAV numbers are little-endian, low byte first, whatever the machine's own order: 0x1234 becomes
// 0x34, 0x12.
void put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

void put32(std::string& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  const uint32_t dataBytes = uint32_t(clip.Samples().size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes, hence 36 of the 44 header bytes plus the
  // data.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, uint16_t(clip.Channels()));
  put32(out, uint32_t(clip.SampleRate()));
  put32(out, uint32_t(clip.SampleRate() * clip.Channels() * 2));
  put16(out, uint16_t(clip.Channels() * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : clip.Samples()) {
    // Clamping comes first because a sample beyond 1 would overflow int16_t; 1.0 becomes 32767 and
    // -1.0 becomes -32767.
    const auto v = int16_t(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(out, uint16_t(v));
  }
  return FileUtil::WriteAllText(path, out);
}

}  // namespace Kestrune::Engine
