// Tangram. The controller lays the table flat (no gravity), fits the side walls to the screen and brings
// back a piece that leaves it; TangramItem, on every piece, clicks on firm contacts and keeps its shadow
// under it.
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

class TangramItem;

class Tangram : public Engine::Copyable<Tangram> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft;
  Engine::Ref<Engine::GameObject> WallRight;
  std::vector<Engine::Ref<TangramItem>> pieces;
  std::vector<glm::vec2> homes;

 protected:
  void Start() override;
  void LateUpdate() override;
};

class TangramItem : public Engine::Copyable<TangramItem>, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::GameObject> Shadow;
  std::string acHit;

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void LateUpdate() override;
};

}  // namespace Kestrune::Game
