// BoxTissues: a wall-mounted tissue box that gives one sheet for every downward drag that goes far enough.
// The box jiggles, the pile of used sheets grows and the box empties stage by stage; the sixteenth pull
// takes the last sheet away and the box is full again a second later. It sits on the element that catches
// the drags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/components/Picking.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine::UI {
class Image;
class RectTransform;
}  // namespace Kestrune::Engine::UI

namespace Kestrune::Game {

class BoxTissues : public ToyInstance<BoxTissues>, public Engine::IPointerHandler {
 public:
  static constexpr int kSheets = 15;          // pulls with a sheet and a sound; the next one empties the box
  static constexpr float kPullDistance = 339.0f;
  static constexpr float kLastPullDistance = 1000.0f;
  static constexpr float kRestY = 920.0f;     // the sheet's anchored y in the box's mouth
  static constexpr int kRefillMilliseconds = 1000;

  // ---- Filled by the scene.
  float dragThreshold = 100.0f;  // pixels of the 1080 x 1920 reference screen
  Engine::Ref<Engine::UI::RectTransform> rect;
  Engine::Ref<Engine::UI::RectTransform> rect_Tissues;
  Engine::Ref<Engine::UI::Image> img_Tissues;
  float moveDistance = 5.0f;
  std::vector<Engine::Ref<Engine::GameObject>> objTissues;
  std::vector<std::shared_ptr<const Engine::Sprite>> sprList;
  std::string ac_tissues;
  // The next sheet, which peeks out of the mouth while the pulled one drifts down to the pile (optional).
  Engine::Ref<Engine::UI::RectTransform> nextSheet;

  // ---- State.
  bool hasReachedThreshold = false;
  glm::vec2 originalPosition{0.0f};
  glm::vec3 originPos_Tissues{0.0f};
  int count = 0;
  bool pulling = false;  // a pull, or the refill after the last one, is under way

  // One sheet out, as a long enough downward drag does; ignored while a pull is under way.
  void Pull();

  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  void pullDone();
  void showStage(int stage);
  void refill();
  void restSheet();
};

}  // namespace Kestrune::Game
