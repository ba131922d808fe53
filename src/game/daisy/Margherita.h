// Daisy: the flower (Margherita) grows a new head in one new colour once every petal has fallen; a petal
// (MargheritaItem) falls the first time a finger touches it and is out once it drops below the screen.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Kestrune::Game {

class MargheritaItem : public Engine::Copyable<MargheritaItem> {
 public:
  static constexpr float kOutY = -6.0f;

  Engine::Ref<Engine::Rigidbody2D> Rigidbody;
  std::string acHit;
  Engine::Ref<Engine::SpriteRenderer> Petalo;
  bool IsOut = false;
  glm::vec3 OriginPos{0.0f, 1.25f, 0.0f};
  bool isSelected = false;

  // The first touch since the last new flower lets it fall.
  void Pick();
  // Back on the flower in `color`, hanging still until touched again.
  void ResetPetal(Engine::Color color);

 protected:
  void Awake() override;
  void Update() override;
};

class Margherita : public Engine::Copyable<Margherita> {
 public:
  static constexpr float kGravity = -15.0f;
  static constexpr float kRegrowFrom = 0.005f;
  static constexpr float kRegrowSeconds = 1.0f;

  std::vector<Engine::Ref<MargheritaItem>> Margheritas;
  std::vector<Engine::Color> Colors;
  Engine::Ref<Engine::GameObject> Petalo;

  bool AllOut() const;
  int Flowers() const { return flowers_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void newFlower();
  int flowers_ = 0;
};

}  // namespace Kestrune::Game
