// Where the mixer's output goes: the sound card through SDL, or nowhere at all (headless runs and tests),
// in which case the frame loop drives the mixer by calling Advance() with the frame's seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"

namespace Kestrune::Engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once a frame. The null device mixes that much audio; a real device mixes on its own thread.
  virtual void Advance(double seconds) = 0;
  virtual std::string_view Name() const = 0;
};

// Mixes on the calling thread and throws the sound away, keeping the last block for tests to read.
class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(std::shared_ptr<Mixer> mixer);

  // Mixes whole frames for `seconds` (at most kMaxAdvanceSeconds), carrying the fraction of a frame over
  // to the next call.
  void Advance(double seconds) override;
  static constexpr double kMaxAdvanceSeconds = 10.0;
  std::string_view Name() const override { return "null"; }

  // Interleaved stereo samples mixed by the last Advance().
  const std::vector<float>& LastBlock() const { return block_; }
  // Seconds of audio mixed so far.
  double Time() const { return double(frames_) / kMixRate; }

 private:
  std::shared_ptr<Mixer> mixer_;
  std::vector<float> block_;
  double carry_ = 0.0;
  uint64_t frames_ = 0;
};

// The default SDL output device as float32 stereo at 48 kHz; SDL converts when the card wants otherwise.
class SdlAudioDevice final : public AudioDevice {
 public:
  // Null (logged) when SDL has no audio device to offer.
  static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<Mixer> mixer);

  struct OpenedKey {
   private:
    OpenedKey() = default;
    friend class SdlAudioDevice;
  };
  SdlAudioDevice(OpenedKey, std::shared_ptr<Mixer> mixer, uint32_t device);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Advance(double) override {}
  std::string_view Name() const override { return "sdl"; }

 private:
  std::shared_ptr<Mixer> mixer_;
  uint32_t device_;  // SDL_AudioDeviceID
};

}  // namespace Kestrune::Engine
