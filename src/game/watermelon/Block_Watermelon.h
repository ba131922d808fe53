// Block_Watermelon: one fruit in the box. It merges with an equal fruit it touches (the pair goes, one
// fruit of the next kind follows), and once it has touched something it watches the warning line: over it
// for a second it shows warning rings, for three seconds it ends the game.
#pragma once

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CircleCollider2D;
class Rigidbody2D;
namespace UI { class RectTransform; }
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Block_Watermelon : public Engine::Copyable<Block_Watermelon>, public Engine::ContactHandler2D {
 public:
  static constexpr float kRingSeconds = 1.0f;
  static constexpr float kOverSeconds = 3.0f;

  Block_Watermelon() = default;
  // The kind only; a copy finds its own parts when it wakes.
  Block_Watermelon(const Block_Watermelon& other) : Copyable(other), ContactHandler2D(other), blockType(other.blockType) {}

  int blockType = -1;
  bool canCollision = false;  // may still merge
  bool isCollision = false;   // has touched another fruit or the floor
  Engine::Ref<Engine::UI::RectTransform> uiRect;
  Engine::Ref<Engine::Rigidbody2D> rigidbody2D;
  Engine::Ref<Engine::CircleCollider2D> collider;
  Engine::Ref<Engine::GameObject> objWarn;  // its warning rings, while shown
  float overTimer = 0.0f;

  void Init(int kind, float angle);
  void ResetOverTime() { overTimer = 0.0f; }
  // Out of the game at once (no more contacts, hidden), destroyed at the end of the frame.
  void Remove();

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void hideWarning();
};

}  // namespace Kestrune::Game
