/*
 * Passes a volume through volumeOr, whether loaded or set, before it reaches vol_ and, by
 * applyVol, the source. Waking only reads the preference; SetVol also writes it. Play picks its
 * way of sounding a clip from the source's loop flag.
 */
#include "audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/PlayerPrefs.h"

namespace Kestrune::Audio {
namespace {

// A damaged preferences file must not leave a volume outside 0…1 (or NaN, which reads as neither muted
// nor audible).
float volumeOr(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }

}  // namespace

void AudioPlayer::Awake() {
  // Brought into range first because it serves twice: for a missing key and for a stored value
  // that is not finite.
  const float fallback = volumeOr(defalutVol, 1.0f);
  vol_ = volumeOr(Engine::PlayerPrefs::GetFloat(saveKey, fallback), fallback);
  applyVol();
}

void AudioPlayer::SetVol(float v) {
  // SetVol(1.4f) gives 1, while NaN or infinity gives 0 and so mutes.
  vol_ = volumeOr(v, 0.0f);
  applyVol();
  Engine::PlayerPrefs::SetFloat(saveKey, vol_);
  Engine::PlayerPrefs::Save();
}

void AudioPlayer::applyVol() {
  source_.SetVolume(vol_);
  source_.SetMute(vol_ <= 0.0f);
}

void AudioPlayer::Play(std::string_view clipPath) { Play(Engine::Audio::LoadClip(clipPath)); }

void AudioPlayer::Play(Engine::AudioClipPtr clip) {
  if (!clip) return;
  if (!source_.Loop()) {
    source_.PlayOneShot(std::move(clip));
    return;
  }
  source_.Stop();
  source_.SetClip(std::move(clip));
  source_.Play();
}

void AudioPlayer::Pause() {
  if (vol_ != 0.0f) source_.Pause();
}

void AudioPlayer::Resume() {
  if (vol_ != 0.0f) source_.UnPause();
}

}  // namespace Kestrune::Audio
