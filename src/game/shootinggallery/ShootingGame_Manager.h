// The shooting gallery. ShootingGame_Manager sends a wave of three targets every five seconds and moves the
// reticle with the finger, kept inside the view; ShootingGame_Target runs its ring timer and hides when it
// runs out; ShootingGame_Reticle hits every target it touches once, leaving a mark and scoring.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class ShootingGame_Target : public Engine::Component {
 public:
  static constexpr float kLifeSeconds = 5.0f;
  static constexpr float kHideAfterHitSeconds = 0.5f;

  Engine::Ref<Engine::UI::Image> img_1;  // the ring timer
  bool isCollision = false;

  // Hit by the reticle: marked at once, hidden a moment later.
  void Hit();

 protected:
  void Start() override;
};

class ShootingGame_Reticle : public Engine::Component, public Engine::ContactHandler2D {
 public:
  std::string objTemplate;  // the hit mark's template path
  std::string ac;

  void OnTriggerEnter2D(Engine::Collider2D* other) override { hit(other); }
  void OnTriggerStay2D(Engine::Collider2D* other) override { hit(other); }

 private:
  void hit(Engine::Collider2D* other);
};

class ShootingGame_Manager : public ToyInstance<ShootingGame_Manager> {
 public:
  static constexpr float kWaveSeconds = 5.0f;
  static constexpr float kSpawnSpacing = 0.8f;

  // ---- Filled by the scene.
  Engine::Ref<Engine::CameraComponent> camera;
  Engine::Ref<Engine::GameObject> objReticle;
  Engine::Ref<Engine::GameObject> content;
  std::string objTemplate;  // the target's template path
  Engine::Ref<Engine::UI::Text> txtScore;
  int objCount = 3;
  // How far inside the view's edges a target's centre stays, and how much more room the top needs (the
  // in-game bar and the score).
  float margin = 150.0f;
  float topSpace = 300.0f;
  float bottomSpace = 0.0f;

  // ---- State.
  int count = 0;
  glm::vec3 initialMousePosition{0.0f};
  glm::vec3 initialObjectPosition{0.0f};
  glm::vec3 screenBoundsMin{0.0f};
  glm::vec3 screenBoundsMax{0.0f};
  std::vector<Engine::Ref<ShootingGame_Target>> targetList;
  float timeVal = 0.0f;

  void AddScore();

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Routine wave();
  void followFinger();
  bool pointerWorld(glm::vec3& out) const;
  glm::vec2 freeSpot() const;
};

}  // namespace Kestrune::Game
