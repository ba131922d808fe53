/*
 * Runs a breathing exercise on three tween sequences that start together in OnEnable: one scales
 * the circle, one scales the text after a short delay, and one fades the text and swaps its words.
 * They yoyo without end and stay in step only because one pass of each lasts kBreathSeconds.
 * OnDisable stops the sound and kills the sequences, and the next OnEnable builds them afresh.
 * VolumeBar turns slider changes into the level of a LoopingSound.
 */
#include "game/breathbubble/BreathBubble.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [BreathBubble] ----

std::string BreathBubble::InText() { return Kit_Local("BREATH\n<size=200>IN</size>"); }
std::string BreathBubble::OutText() { return Kit_Local("BREATH\n<size=200>OUT</size>"); }

LoopingSound* BreathBubble::Loop() const { return gameObject().GetComponent<LoopingSound>(); }

void BreathBubble::setText(const std::string& text) {
  if (txtInOut) txtInOut->SetText(text);
}

void BreathBubble::setAlpha(float alpha) {
  if (!txtInOut) return;
  Engine::Color color = txtInOut->color();
  color.a = alpha;
  txtInOut->SetColor(color);
}

void BreathBubble::OnEnable() {
  // Set-up, once.
  if (LoopingSound* loop = Loop()) loop->Play(breathAudio, loop->Volume());
  // Scales and alpha go back to the start of a breath here, because the tweens are given only an
  // end value and a disable may have left the objects halfway.
  if (traIn) traIn->SetLocalScale({kSmall, kSmall, 1.0f});
  if (traInOutText) traInOutText->SetLocalScale({kSmall, kSmall, 1.0f});
  setText(InText());
  if (txtInOut) txtInOut->SetColor({0.26f, 0.26f, 0.26f, 0.0f});

  const Engine::Ref<BreathBubble> self(this);
  if (traIn) {
    _inSequence = Engine::NewSequence();
    _inSequence.Append(Engine::DOScale(*traIn, glm::vec3(1.0f), kBreathSeconds).SetEase(Engine::Ease::InOutSine));
    _inSequence.SetLoops(-1, Engine::LoopType::Yoyo).SetTarget(this);
  }
  if (traInOutText) {
    _inOutSequence = Engine::NewSequence();
    // The wait is taken out of the scaling time: 0.5 + 3.83925 = 4.33925 seconds, the same pass as
    // the circle's.
    _inOutSequence.AppendInterval(kTextDelay);
    _inOutSequence.Append(Engine::DOScale(*traInOutText, glm::vec3(1.0f), kBreathSeconds - kTextDelay)
                              .SetEase(Engine::Ease::InOutSine));
    _inOutSequence.SetLoops(-1, Engine::LoopType::Yoyo).SetTarget(this);
  }
  // The callbacks run whichever way the playhead passes them: forward the text ends on "OUT" for the way
  // back, backward it ends on "IN" for the next breath.
  const auto alpha = [self] { return self && self->txtInOut ? self->txtInOut->color().a : 0.0f; };
  const auto setAlpha = [self](float a) {
    if (self) self->setAlpha(a);
  };
  _fadeSequence = Engine::NewSequence();
  _fadeSequence.InsertCallback(0.0f, [self] {
    if (self) self->setText(InText());
  });
  _fadeSequence.Append(Engine::To<float>(alpha, setAlpha, kTextAlpha, kFadeSeconds));
  // The hold fills what the two fades leave: 4.33925 - 1.6 = 2.73925 seconds. Both word swaps lie
  // at the ends of the pass, where the alpha is 0, so the change isn't seen.
  _fadeSequence.AppendInterval(kBreathSeconds - 2.0f * kFadeSeconds);
  _fadeSequence.Append(Engine::To<float>(alpha, setAlpha, 0.0f, kFadeSeconds));
  _fadeSequence.AppendCallback([self] {
    if (self) self->setText(OutText());
  });
  _fadeSequence.SetEase(Engine::Ease::InOutSine);
  _fadeSequence.SetLoops(-1, Engine::LoopType::Yoyo).SetTarget(this);
}

void BreathBubble::OnDisable() {
  if (LoopingSound* loop = Loop()) loop->Stop();
  _inSequence.Kill();
  _inOutSequence.Kill();
  _fadeSequence.Kill();
}

// ---- [VolumeBar] ----

void VolumeBar::Awake() {
  if (!sliVolume) sliVolume = gameObject().GetComponent<Engine::UI::Slider>();
  if (!sliVolume) return;
  const Engine::Ref<VolumeBar> self(this);
  listener_ = sliVolume->onValueChanged.Add([self](float value) {
    if (self) self->setMusic(value);
  });
}

void VolumeBar::OnEnable() {
  setMusic(startVolume);
  // setMusic has just set the level, so the slider is moved without firing onValueChanged and
  // calling it again.
  if (sliVolume) sliVolume->SetValueWithoutNotify(startVolume);
}

void VolumeBar::OnDestroy() {
  if (sliVolume) sliVolume->onValueChanged.Remove(listener_);
}

void VolumeBar::setMusic(float volume) {
  if (music) music->SetVolume(volume);
}

}  // namespace Kestrune::Game
