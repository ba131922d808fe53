// Cup toss: the controller (PitchManager) keeps the score, shows one cup at a time and puts the ball back;
// the ball (PitchBallItem) knocks on every contact, the throw line (PitchLineItem) lets go of it, the floor
// (PitchBottomItem) hands it back to the finger and a cup's opening (PitchCupItem) scores.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/components/TextMesh.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class FingerDragBody2D;
class Rigidbody2D;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class PitchManager : public ToyInstance<PitchManager> {
 public:
  static constexpr float kGuardSeconds = 2.0f;
  // A ball the finger cannot reach (beyond the line and still for this long, or out of the view) comes back.
  static constexpr float kStuckSeconds = 1.0f;
  static constexpr float kStillSpeed = 0.05f;

  Engine::Ref<Engine::TextMesh> countText;
  Engine::Ref<Engine::Transform> tsmBall;
  std::vector<Engine::Ref<Engine::GameObject>> objLists;
  Engine::Ref<Engine::GameObject> lastSelectedObject;
  std::string ad;
  bool isResult = false;
  glm::vec3 origin{0.0f};
  int score = 0;
  glm::vec2 viewHalf{2.8125f, 5.0f};  // what the camera shows around the origin

  // Something entered the shown cup's opening.
  void CupEntered();
  // The shown cup goes, the ball comes back at rest and draggable, another cup shows.
  void ResetGame();
  void BallToOrigin();
  Engine::FingerDragBody2D* BallDrag() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void showScore();
  Engine::Rigidbody2D* ballBody() const;

  float still_ = 0.0f;
  Engine::Tween guard_;
};

class PitchBallItem : public Engine::Copyable<PitchBallItem>, public Engine::ContactHandler2D {
 public:
  std::string ad;  // bounce

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

class PitchLineItem : public Engine::Copyable<PitchLineItem>, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::GameObject> ballObj;

  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 protected:
  void FixedUpdate() override;

 private:
  void letGo();
  std::optional<float> lastBallY_;
};

class PitchBottomItem : public Engine::Copyable<PitchBottomItem>, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::GameObject> ballObj;

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

class PitchCupItem : public Engine::Copyable<PitchCupItem>, public Engine::ContactHandler2D {
 public:
  void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

}  // namespace Kestrune::Game
