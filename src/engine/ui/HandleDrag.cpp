/*
 * Turns pointer positions into points on the track: a press on the handle stores its offset in
 * grab_, and drags by the same pointer subtract it before DragTo gets the point.
 */
#include "engine/ui/HandleDrag.h"

#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

void HandleDrag::RemapClonedRefs(const CloneMap& map) {
  Selectable::RemapClonedRefs(map);
  map.Remap(handleRect);
}

RectTransform* HandleDrag::Track() const {
  RectTransform* handle = handleRect.get();
  return handle ? handle->ParentRect() : nullptr;
}

void HandleDrag::drag(glm::vec2 screenPoint) {
  RectTransform* track = Track();
  if (!track) return;
  if (const auto local = ScreenPointToLocalPoint(*track, screenPoint)) DragTo(*track, *local - grab_);
}

void HandleDrag::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable() || event.pointerId != pressPointer()) return;
  // Zeroed first, so a press that misses the handle sends the bare track point. A handle taken 8
  // units right of centre makes 50 on the track 42.
  grab_ = glm::vec2(0.0f);
  if (RectTransform* handle = handleRect.get())
    if (const auto grab = GrabOffsetOnHandle(*handle, event.position)) {
      grab_ = *grab;
      return;
    }
  drag(event.position);
}

void HandleDrag::OnDrag(const PointerEvent& event) {
  if (IsInteractable() && event.pointerId == pressPointer()) drag(event.position);
}

}  // namespace Kestrune::Engine::UI
