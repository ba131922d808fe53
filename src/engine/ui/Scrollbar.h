// Scrollbar: a handle sliding along a track, its length the visible fraction (Size) and its place the
// value from 0 to 1. A scroll view keeps it in step with the list; dragging the handle scrolls the list,
// and a press on the track moves the handle there. Listeners hear every change of the value, the list's
// own movement included.
#pragma once

#include "engine/ui/HandleDrag.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Copyable<Scrollbar, HandleDrag> {
 public:
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  int numberOfSteps = 0;  // above 1: the value snaps to that many places
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { set(value, true); }
  void SetValueWithoutNotify(float value) { set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);

 protected:
  void OnEnable() override;
  void DragTo(const RectTransform& track, glm::vec2 local) override;

 private:
  int axis() const;
  bool reversed() const;
  void set(float value, bool notify);
  void updateVisuals();

  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace Kestrune::Engine::UI
