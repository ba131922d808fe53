/*
 * Turns button clicks into sparks, flames, sounds and animations for two kinds of lighter. Both go
 * through the shared strike() and putOut(), which keep one delayed lighting in pending_: a new
 * lucky strike replaces it and putting out cancels it. putOut() stops only the flame's animator,
 * so each caller hides img_fire itself.
 */
#include "game/lighter/Lighter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

namespace {

void setAlpha(Engine::UI::Image& image, float alpha) {
  Engine::Color c = image.color();
  c.a = alpha;
  image.SetColor(c);
}

}  // namespace

// ---- [Flame] ----

void LighterFlame::strike() {
  ++strikes;
  if (img_effect) {
    // Without this, the fade of a quick earlier strike would go on dimming the new spark.
    Engine::TweenManager::Instance().Kill(img_effect.get());
    setAlpha(*img_effect, 1.0f);
    Engine::UI::DOFade(*img_effect, 0.0f, 0.1f);
  }
  Vibrate(15);
  // An unlucky strike stops here and leaves a burning flame or a pending lighting as it was.
  if (Engine::Random::Range(0, 2) != 1) return;
  ++lucky;
  if (img_fire) Engine::UI::DOFade(*img_fire, 0.0f, 0.1f);
  pending_.Kill();
  Engine::Ref<LighterFlame> self(this);
  pending_ = Engine::DelayedCall(kLightDelay, [self] {
    if (!self) return;
    if (self->an_fire) {
      self->an_fire->SetEnabled(true);
      self->an_fire->CrossFade("fire", 1.0f);
    }
    if (self->img_fire) {
      // A fade still running, such as the lid's 0.4 s one, would pull the alpha down again after
      // the flame is lit.
      Engine::TweenManager::Instance().Kill(self->img_fire.get());
      setAlpha(*self->img_fire, 1.0f);
    }
  });
  pending_.SetTarget(this);
}

void LighterFlame::putOut() {
  pending_.Kill();
  if (an_fire) an_fire->SetEnabled(false);
}

// ---- [Flint lighter] ----

void Lighter::Start() {
  Engine::Ref<Lighter> self(this);
  if (btn_2) btn_2->onClick.Add([self] { if (self) self->Strike(); });
  if (btn_fire) btn_fire->onClick.Add([self] { if (self) self->PutOut(); });
}

void Lighter::Strike() {
  PlaySfx(ad);
  if (an_lighter) an_lighter->CrossFade("fire_1", 0.1f);
  strike();
}

void Lighter::PutOut() {
  Engine::Log::Debug("stop");
  putOut();
  if (img_fire) {
    Engine::TweenManager::Instance().Kill(img_fire.get());
    setAlpha(*img_fire, 0.0f);
  }
}

// ---- [Lidded lighter] ----

void LighterPlus::Start() {
  Engine::Ref<LighterPlus> self(this);
  if (btn_2) btn_2->onClick.Add([self] { if (self) self->Lid(); });
  if (btn_3) btn_3->onClick.Add([self] { if (self) self->Wheel(); });
}

void LighterPlus::Lid() {
  Engine::Log::Debug("PlayAni_2");
  isOpen = !isOpen;
  if (isOpen) {
    if (ani_2) ani_2->CrossFade("fire_2On", 0.1f);
    return;
  }
  if (ani_2) ani_2->CrossFade("fire_2Off", 0.1f);
  putOut();
  if (img_fire) {
    Engine::TweenManager::Instance().Kill(img_fire.get());
    // The closing sound waits for the flame to fade; the callback copies its path and so does not
    // need this component to be alive.
    Engine::UI::DOFade(*img_fire, 0.0f, 0.4f).OnComplete([sound = ac_off] { PlaySfx(sound); });
  } else {
    PlaySfx(ac_off);
  }
}

void LighterPlus::Wheel() {
  PlaySfx(ac_lighter);
  // A full turn ends where it began, so without FastBeyond360 the wheel could stay still.
  if (rect_3)
    Engine::DOLocalRotate(*rect_3, {0.0f, 0.0f, 360.0f}, 0.3f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear);
  strike();
}

}  // namespace Kestrune::Game
