#include "game/balance/Bilancia.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Bilancia::Start() {
  // A scene load does not reset input, so remember what the list had and give it back on the way out.
  multiTouchBefore_ = Engine::Input::MultiTouchEnabled();
  Engine::Input::SetMultiTouchEnabled(true);
  started_ = true;
}

void Bilancia::OnDestroy() {
  tween_.Kill();
  if (started_) Engine::Input::SetMultiTouchEnabled(multiTouchBefore_);
}

void Bilancia::OnPointerDown(const Engine::PointerEvent& event) {
  if (isMouseDown) return;  // a second finger on the balance only adds to the count
  isMouseDown = true;
  pressId_ = event.pointerId;
  fingers_ = 0;
  PlaySfx(acBilancia);
}

void Bilancia::OnPointerUp(const Engine::PointerEvent& event) {
  if (!isMouseDown || event.pointerId != pressId_) return;
  isMouseDown = false;
  fingers_ = 0;
  tiltTo(0.0f);
  PlaySfx(acBilancia);
}

void Bilancia::Update() {
  if (!isMouseDown) return;
  const int fingers = std::max(1, Engine::Input::TouchCount());  // the mouse counts as one
  if (fingers == fingers_) return;
  fingers_ = fingers;
  tiltTo(kDegreesPerFinger * float(fingers));
}

void Bilancia::LateUpdate() {
  for (auto& pan : Pans)
    if (pan) pan->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Bilancia::tiltTo(float degrees) {
  targetAngle_ = degrees;
  tween_.Kill();
  if (!trmTraget) return;
  tween_ = Engine::DOLocalRotate(*trmTraget, {0.0f, 0.0f, degrees}, kSeconds)
               .SetEase(Engine::Ease::OutCubic)
               .SetTarget(trmTraget.get());
}

}  // namespace Kestrune::Game
