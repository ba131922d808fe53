// Pointer events for world objects. A component that wants them derives from IPointerHandler as well as
// from Component; the raycaster finds objects under a finger by their sprite bounds (point in the sprite's
// rectangle) and mesh bounds (ray against the local bounding box) as the window's cameras see them, and
// the nearest object on the way that has a handler, itself or up its parents, is the target. Objects
// without one let the finger through. Physics colliders will join as raycasters of their own.
#pragma once

#include <span>
#include <vector>

#include "engine/input/PointerEvents.h"

namespace Kestrune::Engine {

class GameObject;

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // True: moving the pressed finger turns into a drag (BeginDrag, Drag, EndDrag) instead of a click.
  virtual bool TakesDrag() const { return false; }
};

// Pointer targets are objects' instance ids; every raycaster names its hits through these two.
namespace PointerTargets {
PointerTargetId Of(GameObject& object);
GameObject* Find(PointerTargetId id);  // nullptr once the object is gone
}  // namespace PointerTargets

// The object with an enabled handler: `object` itself or its nearest parent with one; nullptr when none.
GameObject* PointerHandlerObject(GameObject& object);

class SceneRaycaster : public PointerRaycaster {
 public:
  void Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const override;

 private:
  struct Candidate {
    float distance;
    int64_t sortKey;  // higher is drawn on top
    GameObject* target;
  };
  mutable std::vector<Candidate> candidates_;
};

// Calls the handlers of each event's target, in order.
void DispatchPointerEvents(std::span<const PointerEvent> events);

}  // namespace Kestrune::Engine
