// A clip: decoded PCM shared by every voice that plays it. Immutable once made, so the audio thread can
// read it without locks while the main thread keeps it alive through a shared pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Kestrune::Engine {

class AudioClip {
 public:
  // `samples` are interleaved by channel (1 = mono, 2 = stereo), in [-1, 1].
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples, bool seamlessLoop = false);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  size_t Frames() const { return frames_; }
  double Length() const { return double(frames_) / sampleRate_; }
  // True when the clip was made to loop without a seam (ambiences); a hint for whoever sets up the source.
  bool SeamlessLoop() const { return seamlessLoop_; }
  const std::vector<float>& Samples() const { return samples_; }
  float Sample(size_t frame, int channel) const { return samples_[frame * size_t(channels_) + size_t(channel)]; }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  size_t frames_;
  bool seamlessLoop_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Writes a clip as a 16-bit PCM WAV file, for listening to synthesised sounds; false (logged) on failure.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace Kestrune::Engine
