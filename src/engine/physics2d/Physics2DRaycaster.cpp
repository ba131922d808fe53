/*
 * Turns a screen point into pointer hits on objects with 2D colliders. Raycast maps the point
 * through the stored function, asks Physics2D::OverlapPointAll what lies there and reports an
 * object once, however many of its colliders match. ScreenPointToWorld2D does the camera part of
 * such a mapping, and ObjectOf leads from a hit's id back to its object.
 */
#include "engine/physics2d/Physics2DRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

std::optional<glm::vec2> ScreenPointToWorld2D(const Camera& camera, const glm::mat4& cameraWorld,
                                              glm::vec2 screenPoint) {
  const PixelRect area = camera.PictureArea(Input::ScreenWidth(), Input::ScreenHeight());
  const PixelRect view = camera.PixelRectIn(area);
  if (screenPoint.x < float(view.x) || screenPoint.y < float(view.y) || screenPoint.x > float(view.x + view.width) ||
      screenPoint.y > float(view.y + view.height))
    return std::nullopt;
  const Ray ray = camera.ScreenPointToRay(cameraWorld, area, screenPoint);
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  // Solves origin.z + along * direction.z = 0: from z -10 with direction.z 0.5, along is 20. The
  // test above keeps a ray nearly parallel to the plane from dividing by almost nothing.
  const float along = -ray.origin.z / ray.direction.z;
  return glm::vec2(ray.origin + ray.direction * along);
}

Physics2DRaycaster::Physics2DRaycaster(ScreenToWorld2D toWorld, uint32_t eventMask, int priority)
    : toWorld_(std::move(toWorld)), eventMask_(eventMask), priority_(priority) {}

void Physics2DRaycaster::Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const {
  if (!toWorld_) return;
  const std::optional<glm::vec2> point = toWorld_(screenPoint);
  if (!point) return;
  std::vector<const GameObject*> seen;
  for (Collider2D* collider : Physics2D::OverlapPointAll(*point, eventMask_)) {
    const GameObject& object = collider->gameObject();
    if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
    seen.push_back(&object);
    hits.push_back({PointerTargetId(object.InstanceId()), object.transform().Position().z - viewerZ, true});
  }
}

GameObject* Physics2DRaycaster::ObjectOf(PointerTargetId target) {
  // A linear search through registered colliders, so an object whose last collider left its world
  // is no longer found.
  for (detail::PhysicsWorld2D* world : detail::Worlds2D())
    for (Collider2D* collider : world->Colliders())
      if (PointerTargetId(collider->gameObject().InstanceId()) == target) return &collider->gameObject();
  return nullptr;
}

}  // namespace Kestrune::Engine
