// Slider: a value between a minimum and a maximum (whole numbers if asked), shown by a fill that grows
// from one end and a handle. A press on the track jumps the value there; dragging, the handle follows
// the finger from where it was grabbed. It takes its drags itself, so a slider in a scrolling list slides.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Copyable<Slider, Selectable> {
 public:
  Ref<RectTransform> fillRect;    // stretched over the part up to the value
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  UIEvent<float> onValueChanged;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  void SetValue(float value) { set(value, true); }
  void SetValueWithoutNotify(float value) { set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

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
  float clampValue(float value) const;
  void set(float value, bool notify);
  void updateVisuals();
  void dragTo(glm::vec2 screenPoint);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  glm::vec2 grab_{0.0f};  // where the handle was grabbed, from its centre
};

}  // namespace Kestrune::Engine::UI
