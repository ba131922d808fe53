// The singing bowl: a tap on it strikes it (a quick press, a ring and a buzz), and a finger circling the rim
// turns the striker after it and makes the bowl sing louder the faster it goes, fading once it stops.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class LoopingSound;

class SingingBowl : public Engine::Component, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;  // none: the main camera
  Engine::Ref<Engine::Transform> CylinderOut;       // the striker's holder, turned toward the finger
  Engine::Ref<Engine::Transform> CylinderIn;        // the striker
  std::string Dong;                                 // strike, on the effect player
  std::string Amply;                                // the ringing loop, on the music player
  glm::vec3 Direction{0.0f};
  glm::vec2 LastMousePos{0.0f};
  float DownTime = 0.0f;
  float Speed = 0.0f;
  bool isMouseDown = false;

  // The ring's level: Speed / 10, kept to [0, 1].
  float RingVolume() const;
  // Speed from the finger's movement over one frame; a frame of no time leaves it as it was.
  static float SpeedOf(glm::vec2 moved, float deltaTime, float previous);

  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void turnHolder(glm::vec2 screenPoint);
  Engine::Ref<LoopingSound> ring_;
};

}  // namespace Kestrune::Game
