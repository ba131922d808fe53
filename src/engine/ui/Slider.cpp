/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Setters
 * and drags end in one private setter, which limits the value, redraws and then notifies; a drag
 * first becomes a fraction of the track and then a value in the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Engine::UI {

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  set(value_, true);
  // Needed even when the value stays the same: 5 sits at 0.5 in a range of 0 to 10 but at 0.25 in
  // 0 to 20.
  updateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  set(value_, true);
  updateVisuals();
}

float Slider::clampValue(float value) const {
  // std::clamp requires its low bound not to exceed the high one, so a range given backwards is
  // put in order here.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (min_ == max_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(glm::mix(min_, max_, std::clamp(normalized, 0.0f, 1.0f))); }

void Slider::set(float value, bool notify) {
  const float v = clampValue(value);
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  HandleDrag::OnEnable();
  // Limits the stored value without telling listeners.
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::RemapClonedRefs(const CloneMap& map) {
  HandleDrag::RemapClonedRefs(map);
  map.Remap(fillRect);
}

void Slider::updateVisuals() {
  const int a = axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 min(0.0f), max(1.0f);
    if (reversed())
      min[a] = 1.0f - n;
    else
      max[a] = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 min(0.0f), max(1.0f);
    // Both anchors meet at one point along the axis, so the handle's length there comes from its
    // sizeDelta alone.
    min[a] = max[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

RectTransform* Slider::Track() const {
  // The handle's track comes first; the fill's parent stands in, and with neither the result is
  // null.
  if (RectTransform* track = HandleDrag::Track()) return track;
  RectTransform* fill = fillRect.get();
  return fill ? fill->ParentRect() : nullptr;
}

void Slider::DragTo(const RectTransform& track, glm::vec2 local) {
  const Rect r = track.rect();
  const int a = axis();
  const float length = a == 0 ? r.width : r.height;
  if (length <= 0.0f) return;
  // The track's rectangle is relative to its pivot, so its low corner is subtracted first: 50
  // along a track of 200 gives 0.25, or 0.75 when reversed.
  const float t = std::clamp((local - glm::vec2(r.x, r.y))[a] / length, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace Kestrune::Engine::UI
