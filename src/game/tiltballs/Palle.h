// The tilting balls. Palle turns the phone's tilt into the tray's gravity once every update has run and
// keeps the balls on the tray; PalleItem, on every ball, clacks softly or hard when it meets something.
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

class PalleItem;

class Palle : public Engine::Copyable<Palle> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft;
  Engine::Ref<Engine::GameObject> WallRight;
  float mGravity = 15.0f;
  std::vector<Engine::Ref<PalleItem>> balls;

  // The phone's acceleration (in g) as the tray's gravity.
  static glm::vec2 TiltGravity(glm::vec3 acceleration, float strength) {
    return glm::vec2(acceleration.x, acceleration.y) * strength;
  }

 protected:
  void Start() override;
  void LateUpdate() override;
};

class PalleItem : public Engine::Copyable<PalleItem>, public Engine::ContactHandler2D {
 public:
  std::vector<std::string> audioClips;  // soft, then hard
  float radius = 0.3f;

  // Which of audioClips a contact at this relative speed plays: -1 none, 0 soft, 1 hard.
  static int ClipFor(float relativeSpeed) { return relativeSpeed > 4.0f ? 1 : relativeSpeed > 2.0f ? 0 : -1; }

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Kestrune::Game
