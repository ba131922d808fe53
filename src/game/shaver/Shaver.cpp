#include "game/shaver/Shaver.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "engine/scene/Time.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// Where the scene laid it out, once its element has been placed.
void Shaver::Start() {
  originalPosition = transform().LocalPosition();
  started_ = true;
}

void Shaver::OnEnable() {
  pauseMusic();
  isOpen = false;
  if (started_) transform().SetLocalPosition(originalPosition);
  if (sprIcon) sprIcon->SetActive(false);
}

void Shaver::OnDestroy() { pauseMusic(); }

// The buzz is the one looping sound of the toy; with none (a bare scene) the music player itself.
void Shaver::pauseMusic() {
  ShaverManager* manager = ShaverManager::Inst();
  if (manager && manager->buzz) manager->buzz->Pause();
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst())
    if (audio->MusicPlayer) audio->MusicPlayer->Pause();
}

void Shaver::BtnSwitch() {
  isOpen = !isOpen;
  if (isOpen) {
    if (sprIcon) sprIcon->SetActive(true);
    OnSound().Run(acShaver);
    if (ShaverManager* manager = ShaverManager::Inst(); manager && manager->buzz) manager->buzz->Play(acShaver);
    Vibrate(15);
  } else {
    transform().SetLocalPosition(originalPosition);
    if (sprIcon) sprIcon->SetActive(false);
    PlaySfx(acBtn);
    pauseMusic();
  }
}

void Shaver::Update() {
  if (!isOpen) return;
  const float t = Engine::Time::TimeSinceStart();
  transform().SetLocalPosition(originalPosition + glm::vec3(shakeMagnitude * std::sin(t * shakeSpeed),
                                                            shakeMagnitude * std::cos(t * shakeSpeed), 0.0f));
}

}  // namespace Kestrune::Game
