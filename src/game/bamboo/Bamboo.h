// Bamboo sticks. Bamboo plays the grove's birds on the music player while the toy is open and turns the
// tilt into gravity that always keeps a little downward pull; BambooItem, on every stick, clacks on every
// contact.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class BambooItem;

class Bamboo : public Engine::Copyable<Bamboo> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  std::string acBird;
  float mGravity = 10.0f;
  std::vector<Engine::Ref<BambooItem>> sticks;
  std::vector<glm::vec2> homes;  // where each stick stood at the start

  // Flat still pulls the sticks down at 5 units / s².
  static glm::vec2 TiltGravity(glm::vec3 acceleration, float strength) {
    return {acceleration.x * strength, acceleration.y * strength - 5.0f};
  }

 protected:
  void Start() override;
  void LateUpdate() override;
};

class BambooItem : public Engine::Copyable<BambooItem>, public Engine::ContactHandler2D {
 public:
  std::string acBamboo;

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Kestrune::Game
