// ScrollRect: a scroll view. Its content moves inside the viewport under a dragging finger, keeps going
// when let go (inertia, slowing by decelerationRate per second) and, past either end, is held back like a
// rubber band while dragged and springs back when let go (elastic; clamped stops at the ends instead).
// Scrollbars follow it and drive it; listeners hear the normalized position (0 to 1 on each axis, 0 at the
// left and the bottom) whenever it changes. It moves on unscaled time, so a paused game still scrolls.
#pragma once

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Copyable<ScrollRect>, public IPointerHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);  // the settings; a copy starts at rest

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: its own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<glm::vec2> onValueChanged;

  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragPointer_ >= 0; }

  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float position) { setNormalized(position, 0); }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float position) { setNormalized(position, 1); }

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 Size() const { return max - min; }
    bool operator==(const Box&) const = default;
  };

  RectTransform& viewRect() const;
  void updateBounds();
  glm::vec2 calculateOffset(glm::vec2 delta) const;
  void setContentPosition(glm::vec2 position);
  void setNormalized(float value, int axis);
  void updateScrollbars(glm::vec2 offset);
  void hookScrollbars();
  void unhookScrollbars();

  glm::vec2 velocity_{0.0f};
  int32_t dragPointer_ = -1;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  Box viewBounds_, contentBounds_;
  Box prevViewBounds_, prevContentBounds_;
  glm::vec2 prevPosition_{0.0f};
  bool hasPrev_ = false;
  bool updatingScrollbars_ = false;
  Ref<Scrollbar> hookedH_, hookedV_;
  UIEvent<float>::Handle hookH_ = 0, hookV_ = 0;
};

}  // namespace Kestrune::Engine::UI
