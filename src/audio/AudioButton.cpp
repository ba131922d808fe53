/*
 * Gives a button its feedback at pointer down, not on release: a tap or decline sound, then an
 * optional vibration. A flag held until release or disable keeps it to once per press.
 */
#include "audio/AudioButton.h"

#include "audio/AudioClipPath.h"
#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ModPlayer.h"

namespace Kestrune::Audio {

// button_ and pressed_ are left out on purpose: a clone finds its own button in Awake.
AudioButton::AudioButton(const AudioButton& other)
    : Copyable<AudioButton>(other),
      IPointerHandler(other),
      AudioTap(other.AudioTap),
      AudioDecline(other.AudioDecline),
      IsVibration(other.IsVibration) {}

void AudioButton::Awake() { button_ = GetComponent<Engine::UI::Button>(); }

// A press the finger never lifted (the button was hidden under it) must not keep the next ones silent.
void AudioButton::OnDisable() { pressed_ = false; }

void AudioButton::OnPointerDown(const Engine::PointerEvent&) {
  // A second finger landing during a press is ignored.
  if (!button_ || pressed_) return;
  pressed_ = true;
  AudioPlayer* sfx = AudioManager::Inst() ? AudioManager::Inst()->SfxPlayer : nullptr;
  if (button_->IsInteractable()) {
    if (AudioTap.empty()) AudioTap = AudioClipPath::Button_Tap;
    if (sfx) sfx->Play(AudioTap);
  } else if (sfx) {
    sfx->Play(AudioDecline.empty() ? AudioClipPath::Button_Decline : AudioDecline);
  }
  // Reached for declined presses too, and without an AudioManager.
  if (!IsVibration) return;
  GameClient::Client* client = GameClient::Client::Inst();
  if (client && client->Player) client->Player->Vibration(kVibrationMilliseconds, -1);
}

void AudioButton::OnPointerUp(const Engine::PointerEvent&) { pressed_ = false; }

}  // namespace Kestrune::Audio
