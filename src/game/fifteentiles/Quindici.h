// Quindici: fifteen numbered tiles lying loose in a box without gravity. It switches gravity off and labels
// the tiles from a shuffled 1…15 when the scene starts; QuindiciItem, on every tile, clicks (its clips in
// turn) and buzzes when it meets something fast enough.
#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class TextMesh;
}

namespace Kestrune::Game {

class Quindici : public ToyInstance<Quindici> {
 public:
  std::vector<Engine::Ref<Engine::TextMesh>> cubeTexts;
  std::vector<int> cubeNums;  // 1…15 in order until the scene starts

  Quindici();

 protected:
  void Start() override;
};

class QuindiciItem : public Engine::Copyable<QuindiciItem>, public Engine::ContactHandler2D {
 public:
  static constexpr float kClickSpeed = 2.0f;  // world units per second

  std::vector<std::string> audioClips;
  int enterCount = 0;

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Kestrune::Game
