// Bubble wrap: the controller (BubbleWarp) counts pops and swaps a finished sheet for another; a sheet
// (BubbleWarpGroup) resets its bubbles; a bubble (BubbleWarpItem) pops once under a press or a held
// finger sliding onto it.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class BubbleWarpItem;

class BubbleWarpGroup : public Engine::Copyable<BubbleWarpGroup> {
 public:
  std::vector<Engine::Ref<BubbleWarpItem>> Bubbles;

  // Every bubble whole again, the sheet waiting off screen on the right.
  void ResetGroup();
  bool AllBroken() const;

 protected:
  void Awake() override;
};

class BubbleWarpItem : public Engine::Copyable<BubbleWarpItem>, public Engine::IPointerHandler {
 public:
  std::vector<std::shared_ptr<const Engine::Sprite>> Normals;
  std::vector<std::shared_ptr<const Engine::Sprite>> Breaks;
  std::vector<std::string> acBreaks;  // one per popped look
  bool isBreak = false;
  Engine::Ref<Engine::SpriteRenderer> mSprite;
  bool isMouseDown = false;

  void ResetItem();
  void Break();

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
};

class BubbleWarp : public ToyInstance<BubbleWarp> {
 public:
  static constexpr float kSheetIn = 0.0f;
  static constexpr float kSheetWaiting = 10.0f;
  static constexpr float kSheetOut = -10.0f;
  static constexpr float kSlideSeconds = 1.0f;

  Engine::Ref<Engine::TextMesh> tmCount;
  std::string acApplauso;
  std::vector<Engine::Ref<BubbleWarpGroup>> BubbleWarpGroups;
  int Count = 0;
  int CurrentIndex = 0;

  // One more pop; a sheet with no whole bubble left slides out and another slides in.
  void AddCount();
  void ShowGroup(int index);
  BubbleWarpGroup* Current() const;

 protected:
  void Start() override;

 private:
  void showCount();
};

}  // namespace Kestrune::Game
