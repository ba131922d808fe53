// Writes the mixer's float stereo output as a 16-bit PCM WAV file at kMixRate, so a run's sound can be
// heard or checked afterwards. The header's sizes are rewritten after every block, so a run that is
// killed still leaves a file that plays up to its last block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Kestrune::Engine {

class WavWriter {
 public:
  // Null, with `error` saying why, when the file cannot be created.
  static std::unique_ptr<WavWriter> Create(const std::string& path, std::string& error);
  struct OpenedKey {
   private:
    OpenedKey() = default;
    friend class WavWriter;
  };
  WavWriter(OpenedKey, std::FILE* file) : file_(file) {}
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends `frames` interleaved stereo frames, clamped to [-1, 1].
  void Write(const float* samples, size_t frames);
  uint64_t Frames() const { return frames_; }

 private:
  void writeHeader();

  std::FILE* file_;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace Kestrune::Engine
