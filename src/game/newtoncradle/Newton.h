// Newton's cradle. Newton sets the usual downward gravity; NewtonItem, on every hanging ball, clacks and
// buzzes on every contact, keeps its string drawn from the bar to the ball and its shadow on the floor
// under it, fading as the ball swings out past the cradle's ends.
#pragma once

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class SpriteRenderer;
}

namespace Kestrune::Game {

class Newton : public Engine::Copyable<Newton> {
 protected:
  void Start() override;
};

class NewtonItem : public Engine::Copyable<NewtonItem>, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::SpriteRenderer> srShadow;
  Engine::Ref<Engine::SpriteRenderer> srString;  // from `hook` to the ball
  glm::vec2 hook{0.0f};                          // where the string hangs from, world
  std::string acNewton;
  float PosX = 0.0f;
  float PosY = 0.0f;
  float Alpah = 1.0f;

  // Full for |x| ≤ 1.5, nothing from |x| = 1.8 on (negative past it).
  static float ShadowFactor(float x) { return std::min(1.0f, (1.8f - std::abs(x)) / 0.3f); }

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace Kestrune::Game
