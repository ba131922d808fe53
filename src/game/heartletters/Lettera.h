// Heart letter search: the controller (Lettera) scatters a hundred overlapping letters over the table, one
// of them with a heart, shows a pulsing copy of it as the goal, and follows the finger: a press marks the
// letter on top, leaving it unmarks it, a release on the marked heart letter wins and scatters anew.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class LetteraItem : public Engine::Copyable<LetteraItem> {
 public:
  LetteraItem() = default;
  // The copy finds its own pictures and collider when it wakes.
  LetteraItem(const LetteraItem& other) : Copyable(other), acApplauso(other.acApplauso) {}

  Engine::Ref<Engine::SpriteRenderer> srLettera;
  Engine::Ref<Engine::SpriteRenderer> srCuore;
  std::string acApplauso;
  bool isMouseDown = false;
  Engine::Ref<Engine::BoxCollider2D> Collider2D;

  bool HasHeart() const { return srCuore && srCuore->gameObject().ActiveSelf(); }
  bool Tappable() const { return Collider2D && Collider2D->Enabled(); }

 protected:
  void Awake() override;
};

class Lettera : public ToyInstance<Lettera> {
 public:
  static constexpr float kMargin = 0.25f;
  static constexpr float kNextScatter = 1.0f;
  static constexpr float kGoalRestAfter = 8.0f;  // seconds without a touch before the goal stops pulsing

  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft, WallRight, WallTop, WallBottom;
  Engine::Ref<Engine::Transform> LetteraPos;
  Engine::Ref<Engine::Transform> ShowPos;
  std::vector<Engine::GameObject*> Letteras;  // templates, kept outside the scene
  int LetteraCount = 100;
  std::vector<Engine::Ref<LetteraItem>> Items;
  Engine::Ref<LetteraItem> ShowItem;
  float leftPosX = 0.0f, rightPosX = 0.0f, topPosY = 0.0f, bottomPosY = 0.0f;

  void Scatter();
  int HeartIndex() const { return heart_; }
  // The tappable letter drawn on top at a world point, or none.
  LetteraItem* TopAt(glm::vec2 world) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<glm::vec2> pointerWorld() const;
  void win(LetteraItem& letter);

  int heart_ = -1;
  bool won_ = false;  // this scatter's heart has been found
  Engine::Ref<LetteraItem> pressed_;
  Engine::Tween next_;
  Engine::Tween goalPulse_;
  float untouched_ = 0.0f;
};

}  // namespace Kestrune::Game
