// Scrollbar: a handle sliding along a track, its length the visible fraction (Size) and its place the
// value from 0 to 1. A scroll view keeps it in step with the list; dragging the handle scrolls the list,
// and a press on the track moves the handle there. Listeners hear every change of the value, the list's
// own movement included.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Copyable<Scrollbar, Selectable> {
 public:
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  int numberOfSteps = 0;  // above 1: the value snaps to that many places
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { set(value, true); }
  void SetValueWithoutNotify(float value) { set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  int axis() const;
  bool reversed() const;
  void set(float value, bool notify);
  void updateVisuals();
  void dragTo(glm::vec2 screenPoint);

  float value_ = 0.0f;
  float size_ = 0.2f;
  glm::vec2 grab_{0.0f};
};

}  // namespace Kestrune::Engine::UI
