/*
 * Turns a screen point into pointer hits by way of physics ray casts. Cameras without a target are
 * sorted by depth, and each one whose rectangle contains the point casts a ray; the colliders hit
 * are resolved to the objects that handle pointers. Results are appended to the caller's list,
 * with distances offset per camera so they compare across cameras.
 */
#include "engine/physics3d/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

namespace {

bool takesDrag(GameObject& object) {
  for (IPointerHandler* handler : object.GetComponents<IPointerHandler>()) {
    // A handler that is not a Component gives null here and does not count.
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component && component->IsActiveAndEnabled() && handler->TakesDrag()) return true;
  }
  return false;
}

}  // namespace

void PhysicsRaycaster::Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const {
  // The window's cameras, the one drawn last (on top) first.
  std::vector<CameraComponent*> cameras;
  for (CameraComponent* c : CameraComponent::AllCameras())
    if (!c->Target()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const CameraComponent* a, const CameraComponent* b) { return a->camera.depth > b->camera.depth; });

  const PixelRect screen = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  // Entries already in the list stay untouched and are left out of the duplicate search.
  const size_t first = hits.size();
  float behind = 0.0f;  // a lower camera's hits lie beyond everything the cameras above it reach
  for (const CameraComponent* cam : cameras) {
    const Camera& camera = cam->camera;
    const PixelRect rect = camera.PixelRectIn(screen);
    // Right and bottom edges are exclusive, so adjoining cameras never both claim a shared edge.
    if (screenPoint.x < float(rect.x) || screenPoint.x >= float(rect.x + rect.width) ||
        screenPoint.y < float(rect.y) || screenPoint.y >= float(rect.y + rect.height))
      continue;
    const Ray ray = camera.ScreenPointToRay(cam->WorldMatrix(), screen, screenPoint);
    // Clamped at zero so that the running offset can never shrink.
    const float reach = std::max(camera.farClip - camera.nearClip, 0.0f);
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, camera.cullingMask)) {
      GameObject* target = PointerHandlerObject(hit.collider->gameObject());
      if (!target) continue;
      const PointerTargetId id = PointerTargets::Of(*target);
      // An object met twice (two colliders, a trigger round a body, a second camera) counts where first met.
      const bool seen = std::any_of(hits.begin() + std::ptrdiff_t(first), hits.end(),
                                    [&](const PointerHit& h) { return h.target == id; });
      if (!seen) hits.push_back({id, behind + hit.distance, takesDrag(*target)});
    }
    // After a reach of 100, a lower camera's hit at 5 is reported at 105.
    behind += reach;
  }
}

}  // namespace Kestrune::Engine
