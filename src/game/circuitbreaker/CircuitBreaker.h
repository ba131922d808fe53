// CircuitBreaker: a lever read from one drag once it has gone far enough. Up switches the power off (the
// lever flips, the room goes dark, crickets start and the count grows); down switches it back on and the
// crickets pause. It sits on the element that catches the drags.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/components/Picking.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine::UI {
class Text;
}

namespace Kestrune::Game {

class LoopingSound;

class CircuitBreaker : public ToyInstance<CircuitBreaker>, public Engine::IPointerHandler {
 public:
  // ---- Filled by the scene.
  Engine::Ref<Engine::GameObject> objOn;
  Engine::Ref<Engine::GameObject> objOff;
  Engine::Ref<Engine::GameObject> objlight;
  Engine::Ref<Engine::GameObject> lever;  // the part that moves; placed symmetric about its parent's origin
  std::string ac_off;
  std::string ac_night;
  Engine::Ref<LoopingSound> night;
  Engine::Ref<Engine::UI::Text> textCount;
  float dragThreshold = 100.0f;  // pixels of the 1080 x 1920 reference screen

  // ---- State.
  int count = 0;
  bool hasReachedThreshold = false;
  glm::vec2 originalPosition{0.0f};  // the drag's start, reference pixels

  void SwitchUp();
  void SwitchDown();

  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void showCount();
};

}  // namespace Kestrune::Game
