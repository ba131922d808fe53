// Drink can shelf: the shelf (ShelfManager) counts opened cans and checks the rows; a row (DrinkCanManager)
// hops and closes its cans once they are all open; a can (DrinkCan) opens with a fizz under a tap.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/components/Picking.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class DrinkCan;

class ShelfManager : public ToyInstance<ShelfManager> {
 public:
  std::vector<std::string> acLists;
  Engine::Ref<Engine::TextMesh> countText;
  int score = 0;

  void CanOpened();

 protected:
  void Start() override;

 private:
  void showScore();
};

class DrinkCanManager : public Engine::Copyable<DrinkCanManager> {
 public:
  static constexpr float kHopDelay = 0.9f;
  static constexpr float kHopHeight = 0.2f;
  static constexpr float kHopUp = 0.3f;
  static constexpr float kHopDown = 0.5f;

  std::vector<std::shared_ptr<const Engine::Sprite>> sprListOn;
  std::vector<std::shared_ptr<const Engine::Sprite>> sprListOff;
  std::vector<Engine::Ref<DrinkCan>> DrinkCans;
  glm::vec3 oringin{0.0f};

  bool AllOpen() const;
  // Hops and closes every can.
  void Recover();

 protected:
  void Start() override;
};

class DrinkCan : public Engine::Copyable<DrinkCan>, public Engine::IPointerHandler {
 public:
  static constexpr float kCloseFade = 1.0f;
  static constexpr float kAlphaBack = 0.1f;

  bool isMouseDown = false;  // opened
  Engine::Ref<Engine::SpriteRenderer> sprRenderOff;  // the open look
  Engine::Ref<Engine::SpriteRenderer> sprRenderOn;   // the closed look
  Engine::Tween tweener;

  void Open();
  void Close();
  void SetSprites(std::shared_ptr<const Engine::Sprite> on, std::shared_ptr<const Engine::Sprite> off);

  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;

 private:
  void setOpenAlpha(float alpha);
};

}  // namespace Kestrune::Game
