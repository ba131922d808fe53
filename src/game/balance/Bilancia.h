// The brass balance: a press on it tips the beam 45 degrees per finger on the screen, easing over a second
// from wherever it is, and a release lets it swing back level. Multi-touch is on while the toy lives.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Engine {
class Transform;
}

namespace Kestrune::Game {

class Bilancia : public Engine::Component, public Engine::IPointerHandler {
 public:
  static constexpr float kDegreesPerFinger = 45.0f;
  static constexpr float kSeconds = 1.0f;

  Engine::Ref<Engine::Transform> trmTraget;          // the beam
  std::vector<Engine::Ref<Engine::Transform>> Pans;  // hang from the beam's ends, always upright
  std::string acBilancia;                             // creak, on press and on release
  bool isMouseDown = false;

  float TargetAngle() const { return targetAngle_; }

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void tiltTo(float degrees);

  Engine::Tween tween_;  // the one beam tween, retargeted rather than stacked
  float targetAngle_ = 0.0f;
  int fingers_ = 0;
  int pressId_ = 0;
  bool multiTouchBefore_ = false;
  bool started_ = false;
};

}  // namespace Kestrune::Game
