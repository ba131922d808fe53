#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

// A stereo float frame takes 8 bytes, so a 4096-byte buffer asks for 512 frames.
void mixCallback(void* user, Uint8* stream, int bytes) {
  static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)));
}

}  // namespace

NullAudioDevice::NullAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

void NullAudioDevice::Advance(double seconds) {
  block_.clear();
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  // A stall (a debugger, a suspended laptop) would otherwise ask for hours of audio at once.
  seconds = std::min(seconds, kMaxAdvanceSeconds);
  const double exact = carry_ + seconds * kMixRate;
  // The frame loop's seconds are floats: 0.02 s must still be 960 frames, not 959 now and then.
  const auto frames = size_t(std::max(0.0, std::floor(exact + 1e-3)));
  carry_ = exact - double(frames);
  block_.resize(frames * 2);
  constexpr size_t kChunk = 1024;
  for (size_t done = 0; done < frames; done += kChunk)
    mixer_->Mix(block_.data() + done * 2, std::min(kChunk, frames - done));
  frames_ += frames;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<Mixer> mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(Format("[Audio] no audio: {0}", SDL_GetError()));
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms: short enough for taps to feel immediate
  want.callback = &mixCallback;
  want.userdata = mixer.get();
  SDL_AudioSpec have{};
  // With no allowed changes SDL converts to the card's format itself, so the callback can count on
  // float stereo.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Warning(Format("[Audio] cannot open the audio device: {0}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Log::Info(Format("[Audio] {0} output, {1} frames a buffer", SDL_GetCurrentAudioDriver(), have.samples));
  auto result = std::make_unique<SdlAudioDevice>(OpenedKey{}, std::move(mixer), device);
  // SDL opens devices paused; the callback starts here, once the result owns the mixer behind the
  // raw userdata pointer.
  SDL_PauseAudioDevice(device, 0);
  return result;
}

SdlAudioDevice::SdlAudioDevice(OpenedKey, std::shared_ptr<Mixer> mixer, uint32_t device)
    : mixer_(std::move(mixer)), device_(device) {}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer outlives its last use.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Kestrune::Engine
