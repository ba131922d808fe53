/*
 * Turns blocks of interleaved float stereo into little-endian 16-bit PCM behind a 44-byte header.
 * Create writes that header for zero frames, which also puts the file position where the first
 * samples belong. Each Write then appends its block, adds to the frame count and rewrites the
 * header from that count. The first failed write or seek sets a flag that turns later Writes into
 * no-ops.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kChannels = 2;
constexpr uint32_t kBytesPerFrame = kChannels * 2;

// Shifting the bytes out, low one first, gives the file's order whatever the host's own is.
void put16(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write the audio file \"" + path + "\": " + std::strerror(errno);
    return nullptr;
  }
  auto writer = std::make_unique<WavWriter>(OpenedKey{}, file);
  writer->writeHeader();
  // Returning here destroys the writer, whose destructor closes the file.
  if (writer->failed_) {
    error = "cannot write the audio file \"" + path + "\"";
    return nullptr;
  }
  return writer;
}

WavWriter::~WavWriter() { std::fclose(file_); }

void WavWriter::writeHeader() {
  // The data chunk's size field is 32 bits: past ~6 hours of audio it stays at its largest.
  const uint64_t bytes = std::min<uint64_t>(frames_ * kBytesPerFrame, 0xFFFFFFFFu - kHeaderBytes);
  std::array<uint8_t, kHeaderBytes> h{};
  std::memcpy(h.data(), "RIFF", 4);
  // Counts all that follows the first 8 bytes: 100 frames are 400 data bytes, so 436.
  put32(h.data() + 4, uint32_t(bytes + kHeaderBytes - 8));
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  put32(h.data() + 16, 16);
  put16(h.data() + 20, 1);  // PCM
  put16(h.data() + 22, kChannels);
  put32(h.data() + 24, kMixRate);
  put32(h.data() + 28, kMixRate * kBytesPerFrame);
  put16(h.data() + 32, kBytesPerFrame);
  put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  put32(h.data() + 40, uint32_t(bytes));
  // Going back to the end matters: the next block would otherwise overwrite the samples after the
  // header.
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size() ||
      std::fseek(file_, 0, SEEK_END) != 0)
    failed_ = true;
}

void WavWriter::Write(const float* samples, size_t frames) {
  if (failed_ || frames == 0) return;
  std::vector<uint8_t> bytes(frames * kBytesPerFrame);
  for (size_t i = 0; i < frames * kChannels; ++i) {
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Halves round away from zero: 0.5 gives 16384, and -1 gives -32767, stored as 01 80.
    put16(bytes.data() + i * 2, uint32_t(uint16_t(int16_t(std::lround(s * 32767.0f)))));
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    Log::Error("[Audio] writing the audio file failed; it ends here");
    return;
  }
  frames_ += frames;
  writeHeader();
  // Hands block and header to the system, so neither is lost in the stdio buffer if the process
  // dies.
  std::fflush(file_);
}

}  // namespace Kestrune::Engine
