/*
 * Turns a value and a visible fraction into the handle's anchors, and a dragged point back into a
 * value. Both directions go through the same axis and reversal, and changes of value pass through
 * one setter that clamps, snaps, redraws and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Engine::UI {

int Scrollbar::axis() const {
  return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
  return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::set(float value, bool notify) {
  float v = std::clamp(value, 0.0f, 1.0f);
  // Five steps leave four gaps, so 0.3 becomes round(1.2) / 4 = 0.25.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  // An unchanged value, compared after snapping, notifies nobody.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size = std::clamp(size, 0.0f, 1.0f);
  if (size == size_) return;
  size_ = size;
  updateVisuals();
}

void Scrollbar::OnEnable() {
  HandleDrag::OnEnable();
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int a = axis();
  // The handle can only travel over what its length leaves free. Value 0.25 and size 0.2 give 0.2
  // to 0.4 of the track, or 0.6 to 0.8 when reversed.
  const float movement = value_ * (1.0f - size_);
  glm::vec2 min(0.0f), max(1.0f);
  if (reversed()) {
    min[a] = 1.0f - movement - size_;
    max[a] = 1.0f - movement;
  } else {
    min[a] = movement;
    max[a] = movement + size_;
  }
  handle->SetAnchors(min, max);
}

void Scrollbar::DragTo(const RectTransform& track, glm::vec2 local) {
  const RectTransform* handle = handleRect.get();
  if (!handle) return;
  const Rect r = track.rect();
  const int a = axis();
  const float remaining = (a == 0 ? r.width : r.height) * (1.0f - size_);
  // A handle that fills the track has nowhere to go, and the division below needs a length above
  // 0.
  if (remaining <= 0.0f) return;
  // Where the handle's low end goes: the finger keeps its place on the handle.
  const glm::vec2 handleSize = handle->Size();
  // Size minus SizeDelta is the span of the anchors, so half of it leads from the handle's middle
  // to its low end.
  const float low = (local - glm::vec2(r.x, r.y))[a] - (handleSize[a] - handle->SizeDelta()[a]) * 0.5f;
  const float t = std::clamp(low / remaining, 0.0f, 1.0f);
  SetValue(reversed() ? 1.0f - t : t);
}

}  // namespace Kestrune::Engine::UI
