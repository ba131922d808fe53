// Quindici: fifteen numbered tiles lying loose in a box without gravity. It switches gravity off and labels
// the tiles from a shuffled 1…15 when the scene starts; QuindiciItem, on every tile, clicks (its clips in
// turn) and buzzes when it meets something fast enough. A tile that is let go and has slowed down settles
// into the nearest free cell of the box's 4 × 4 grid and turns upright, so the box reads as a puzzle.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class Rigidbody2D;
class TextMesh;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Quindici : public ToyInstance<Quindici> {
 public:
  std::vector<Engine::Ref<Engine::TextMesh>> cubeTexts;
  std::vector<int> cubeNums;  // 1…15 in order until the scene starts
  std::vector<Engine::Ref<Engine::Rigidbody2D>> tiles;  // the bodies that settle into the grid
  glm::vec2 gridCentre{0.0f, 0.0f};                    // world
  float pitch = 0.0f;                                   // cell to cell, world units; 0: no grid

  static constexpr int kColumns = 4;
  static constexpr float kSettleSpeed = 1.2f;  // below it a loose tile starts settling, world units per second
  static constexpr float kSnapSpeed = 1.0f;    // the settle's top speed: slower than a click

  Quindici();

  glm::vec2 Cell(int cell) const;
  // The cell a tile is settling into, -1 while it is held or still sliding.
  int TargetOf(size_t tile) const { return tile < targets_.size() ? targets_[tile] : -1; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  std::vector<int> targets_;
};

class QuindiciItem : public Engine::Copyable<QuindiciItem>, public Engine::ContactHandler2D {
 public:
  static constexpr float kClickSpeed = 2.0f;  // world units per second

  std::vector<std::string> audioClips;
  int enterCount = 0;

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Kestrune::Game
