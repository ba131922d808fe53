// Wooden blocks. CubettoDiLegno keeps a steady downward gravity, fits the side walls to the screen and
// puts back any block that leaves it; CubettoItem, on every block, knocks on firm contacts, stepping
// through its own list of tones in turn.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class CubettoItem;

class CubettoDiLegno : public Engine::Copyable<CubettoDiLegno> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft;
  Engine::Ref<Engine::GameObject> WallRight;
  std::vector<Engine::Ref<CubettoItem>> blocks;
  std::vector<glm::vec2> homes;  // where each block stood at the start

 protected:
  void Start() override;
  void LateUpdate() override;
};

class CubettoItem : public Engine::Copyable<CubettoItem>, public Engine::ContactHandler2D {
 public:
  std::vector<std::string> audioClips;
  int enterCount = 0;  // which sound comes next

  // The next value of enterCount: one on, back to 1 past the last sound; the sound is audioClips[it − 1].
  static int NextCount(int enterCount, int sounds) { return enterCount + 1 > sounds ? 1 : enterCount + 1; }

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Kestrune::Game
