// The click pen, on the pen's button: a finger moving anywhere spins the pen, which coasts to a stop when
// let go; pressing the button pushes it in, and letting it go (or sliding off it) clicks the pen open or
// shut, counting every click, with a trail behind the open pen's tip.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class GameObject;
namespace UI {
class Text;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Penna : public Engine::Component, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::Transform> Target;  // the pen body that spins
  float Speed = 1.8f;
  float Drag = 20.0f;
  Engine::Ref<Engine::UI::Text> tmCount;
  Engine::Ref<Engine::GameObject> Trail;  // shown while the pen is open
  Engine::Ref<Engine::Transform> Tip;     // the refill's point, out while the pen is open
  std::string Effect;                     // effect template played at EffectPos on opening
  Engine::Ref<Engine::Transform> EffectPos;
  std::string acDown, acOpen, acClose;
  int Count = 0;
  bool isButtonDown = false;
  bool isOpen = false;
  bool isHold = false;
  float OffsetX = 0.0f, OffsetY = 0.0f;
  float ScreenRate = 1.0f;

  // The "Mouse X" and "Mouse Y" axes: a tenth of the pointer's movement this frame in pixels of the
  // 1080-wide reference screen, divided by ScreenRate so that OffsetX = axis × ScreenRate turns the pen
  // by the same angle for the same finger movement on any window.
  glm::vec2 MouseAxes() const;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void let();
  void refreshCount();
};

}  // namespace Kestrune::Game
