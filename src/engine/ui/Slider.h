// Slider: a value between a minimum and a maximum (whole numbers if asked), shown by a fill that grows
// from one end and a handle. A press on the track jumps the value there; dragging, the handle follows
// the finger from where it was grabbed (HandleDrag).
#pragma once

#include "engine/ui/HandleDrag.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Copyable<Slider, HandleDrag> {
 public:
  Ref<RectTransform> fillRect;    // stretched over the part up to the value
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

 protected:
  void OnEnable() override;
  void RemapClonedRefs(const CloneMap& map) override;
  void DragTo(const RectTransform& track, glm::vec2 local) override;
  RectTransform* Track() const override;  // the fill's parent when there is no handle

 private:
  int axis() const;
  bool reversed() const;
  float clampValue(float value) const;
  void set(float value, bool notify);
  void updateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace Kestrune::Engine::UI
