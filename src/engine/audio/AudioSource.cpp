/*
 * Translates a source's settings into commands for mixer voices. The main clip has one voice id,
 * and the one-shots sit in a list with their own volume scales. Setters clamp and store a value,
 * then updateVoices sends the combined parameters to whatever still plays. Every access to the
 * mixer goes through currentMixer, which ties the source to one mixer and gives null once that is
 * gone. Voice ids may be stale, since the mixer ignores ids of voices that have ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace Kestrune::Engine {
namespace {

// std::clamp would let NaN through, so values that aren't finite take the fallback.
float clampOr(float value, float low, float high, float fallback) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

AudioSource::AudioSource() : bound_(false) {}

AudioSource::AudioSource(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)), bound_(true) {}

// An unbound source asks for the process-wide mixer until there is one, then stays with it. After
// that an expired mixer gives null, even if a new one is open by then.
std::shared_ptr<Mixer> AudioSource::currentMixer() const {
  if (!bound_) {
    auto current = Audio::CurrentMixer();
    if (!current) return nullptr;
    mixer_ = current;
    bound_ = true;
    return current;
  }
  return mixer_.lock();
}

AudioSource::~AudioSource() {
  // An unbound source never reached a mixer, and calling Stop would needlessly bind it now.
  if (bound_) Stop();
}

// Mute is sent as volume 0, so a muted voice keeps moving through its clip and is in the right
// place when unmuted.
VoiceParams AudioSource::params(float scale, bool loop) const {
  return VoiceParams{mute_ ? 0.0f : volume_ * scale, pan_, pitch_, loop};
}

// Forgets one-shots that have ended, or the whole list when the mixer is gone; without it the list
// would grow with each one-shot.
void AudioSource::prune() {
  const auto mixer = currentMixer();
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !mixer || !mixer->IsActive(shot.voice); });
}

void AudioSource::updateVoices() {
  const auto mixer = currentMixer();
  if (!mixer) return;
  mixer->SetParams(main_, params(1.0f, loop_));
  prune();
  for (const OneShot& shot : oneShots_) mixer->SetParams(shot.voice, params(shot.scale, false));
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again neither stops nor rewinds it.
  if (clip == clip_) return;
  if (const auto mixer = currentMixer()) mixer->Stop(main_);
  main_ = {};
  clip_ = std::move(clip);
  startTime_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
  volume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
  updateVoices();
}

void AudioSource::SetPan(float pan) {
  pan_ = clampOr(pan, -1.0f, 1.0f, 0.0f);
  updateVoices();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = clampOr(pitch, 0.0f, 8.0f, 1.0f);
  updateVoices();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  updateVoices();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  updateVoices();
}

void AudioSource::Play() {
  const auto mixer = currentMixer();
  if (!mixer) return;
  mixer->Stop(main_);
  // The old voice is still fading out in its own slot, so the new one gets another slot and the
  // two overlap briefly. The start time serves one Play and is then reset.
  main_ = mixer->Play(clip_, params(1.0f, loop_), startTime_);
  startTime_ = 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  const auto mixer = currentMixer();
  if (!mixer || !clip) return;
  prune();
  // A scale may exceed 1: volume 0.5 with scale 2 plays at 1.0. It is kept with the voice so later
  // volume changes can be multiplied by it again.
  const float scale = clampOr(volumeScale, 0.0f, 4.0f, 0.0f);
  const VoiceId voice = mixer->Play(std::move(clip), params(scale, false));
  // An invalid id means the mixer dropped the sound, so there is nothing to track.
  if (voice.Valid()) oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
  if (const auto mixer = currentMixer()) {
    mixer->Stop(main_);
    for (const OneShot& shot : oneShots_) mixer->Stop(shot.voice);
  }
  main_ = {};
  oneShots_.clear();
}

void AudioSource::Pause() {
  const auto mixer = currentMixer();
  if (!mixer) return;
  mixer->Pause(main_);
  prune();
  for (const OneShot& shot : oneShots_) mixer->Pause(shot.voice);
}

void AudioSource::UnPause() {
  const auto mixer = currentMixer();
  if (!mixer) return;
  mixer->Resume(main_);
  prune();
  for (const OneShot& shot : oneShots_) mixer->Resume(shot.voice);
}

bool AudioSource::IsPlaying() const {
  const auto mixer = currentMixer();
  if (!mixer) return false;
  auto sounding = [&](VoiceId voice) { return mixer->IsActive(voice) && !mixer->IsPaused(voice); };
  return sounding(main_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                        [&](const OneShot& shot) { return sounding(shot.voice); });
}

float AudioSource::Time() const {
  const auto mixer = currentMixer();
  // Without an active voice this is the start time waiting for the next Play, which is 0 after a
  // clip has run out.
  if (mixer && mixer->IsActive(main_)) return float(mixer->Position(main_));
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  // Limited to the clip's length; without a clip the upper bound is 0, so a time set before
  // SetClip doesn't stick.
  seconds = clampOr(seconds, 0.0f, clip_ ? float(clip_->Length()) : 0.0f, 0.0f);
  const auto mixer = currentMixer();
  if (mixer && mixer->IsActive(main_))
    mixer->Seek(main_, seconds);
  else
    startTime_ = seconds;
}

}  // namespace Kestrune::Engine
