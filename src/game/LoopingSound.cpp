#include "game/LoopingSound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace Kestrune::Game {
namespace {

Audio::AudioPlayer* musicPlayer() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio ? audio->MusicPlayer : nullptr;
}

float level(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void LoopingSound::Play(std::string_view clipPath, float volume) { Play(Engine::Audio::LoadClip(clipPath), volume); }

void LoopingSound::Play(const Engine::AudioClipPtr& clip, float volume) {
  Audio::AudioPlayer* player = musicPlayer();
  if (!clip || !player) return;
  Engine::AudioSource& source = *player->Source();
  source.Stop();
  source.SetLoop(true);
  source.SetClip(clip);
  clip_ = clip;
  volume_ = level(volume);
  paused_ = false;
  applyVolume();
  source.Play();
}

void LoopingSound::Pause() {
  if (Engine::AudioSource* source = ownSource()) {
    source->Pause();
    paused_ = true;
  }
}

void LoopingSound::Resume() {
  if (Engine::AudioSource* source = ownSource()) {
    source->UnPause();
    paused_ = false;
  }
}

void LoopingSound::Stop() {
  if (Engine::AudioSource* source = ownSource()) {
    source->Stop();
    volume_ = 1.0f;
    applyVolume();
  }
  clip_ = nullptr;
}

void LoopingSound::SetVolume(float volume) {
  volume_ = level(volume);
  applyVolume();
}

bool LoopingSound::IsPlaying() const {
  const Engine::AudioSource* source = ownSource();
  return source && source->IsPlaying();
}

Engine::AudioSource* LoopingSound::ownSource() const {
  Audio::AudioPlayer* player = musicPlayer();
  if (!clip_ || !player || player->Source()->Clip() != clip_) return nullptr;
  return player->Source();
}

// The player writes its own volume to the source when the music switch or mute changes; the toy's level
// goes back on top of it here.
void LoopingSound::applyVolume() {
  Audio::AudioPlayer* player = musicPlayer();
  if (Engine::AudioSource* source = ownSource()) source->SetVolume(volume_ * player->Vol());
}

void LoopingSound::Update() {
  Audio::AudioPlayer* player = musicPlayer();
  Engine::AudioSource* source = ownSource();
  if (!source) return;
  if (source->Volume() != volume_ * player->Vol()) applyVolume();
  // The music comes back by itself after an ad; a clip the toy paused stays paused.
  if (paused_ && source->IsPlaying()) source->Pause();
}

void LoopingSound::OnDestroy() { Stop(); }

}  // namespace Kestrune::Game
