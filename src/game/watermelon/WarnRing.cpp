/*
 * Pulses a set of child images in an endless routine that lives from enable to disable. Each pulse
 * runs a fade on the image and a scale on its transform, and both must be stopped before a ring is
 * put back to rest.
 */
#include "game/watermelon/WarnRing.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Kestrune::Game {
namespace {

void setAlpha(Engine::UI::Image& ring, float alpha) {
  Engine::Color c = ring.color();
  c.a = alpha;
  ring.SetColor(c);
}

void rest(Engine::UI::Image& ring) {
  ring.transform().SetLocalScale(glm::vec3(WarnRing::kRestScale));
  setAlpha(ring, 0.0f);
}

// The fade is targeted at the image and the scale at its transform, so one kill would leave the
// other running.
void stop(Engine::UI::Image& ring) {
  Engine::TweenManager::Instance().Kill(&ring);
  Engine::DOKill(ring.transform());
}

}  // namespace

void WarnRing::Awake() {
  for (int i = 0; i < transform().ChildCount(); ++i)
    if (auto* ring = transform().GetChild(i)->gameObject().GetComponent<Engine::UI::Image>()) rings_.emplace_back(ring);
  resetAll();
}

void WarnRing::OnEnable() { Engine::StartRoutine(this, loop()); }

void WarnRing::OnDisable() {
  Engine::StopRoutines(this);
  resetAll();
}

void WarnRing::resetAll() {
  for (const auto& ref : rings_)
    if (Engine::UI::Image* ring = ref.get()) {
      stop(*ring);
      rest(*ring);
    }
}

// The fade steps add up to 0.15 + 0.2 + 0.45 = 0.8 s, the length of the scale, whose completion
// then puts the ring back to rest.
void WarnRing::pulse(Engine::UI::Image& ring) {
  stop(ring);
  setAlpha(ring, 1.0f);
  Engine::NewSequence()
      .Append(Engine::UI::DOFade(ring, 0.7f, 0.15f))
      .AppendInterval(0.2f)
      .Append(Engine::UI::DOFade(ring, 0.0f, 0.45f))
      .SetTarget(&ring);
  const Engine::Ref<Engine::UI::Image> ref(&ring);
  Engine::DOScale(ring.transform(), 1.5f, 0.8f).SetEase(Engine::Ease::Linear).OnComplete([ref] {
    if (Engine::UI::Image* r = ref.get()) rest(*r);
  });
}

Engine::Routine WarnRing::loop() {
  // Has no exit of its own: StopRoutines in OnDisable ends it.
  while (true) {
    for (size_t i = 0; i < rings_.size(); ++i) {
      if (Engine::UI::Image* ring = rings_[i].get()) pulse(*ring);
      co_await Engine::Seconds(float(i) * 0.4f);
    }
    // Longer than a 0.8 s pulse, so the last ring finishes before the next round. Without rings
    // this is the loop's only suspension.
    co_await Engine::Seconds(1.0f);
  }
}

}  // namespace Kestrune::Game
