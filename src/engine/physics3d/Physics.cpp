/*
 * Passes gravity and ray queries on to the shared physics world, and builds the pointer's ray from
 * the input state at the time of the call.
 */
#include "engine/physics3d/Physics.h"

#include "engine/input/Input.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace Kestrune::Engine::Physics {

glm::vec3 Gravity() { return detail::World::Get().Gravity(); }

void SetGravity(glm::vec3 gravity) { detail::World::Get().SetGravity(gravity); }

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  // Only the last argument differs from RaycastAll: true here, where just the front hit is used.
  std::vector<RaycastHit> hits = detail::World::Get().Raycast(ray, maxDistance, layerMask, hitTriggers, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return detail::World::Get().Raycast(ray, maxDistance, layerMask, hitTriggers, false);
}

Ray PointerRay(const Camera& camera, const glm::mat4& cameraWorld) {
  // Worked out anew on each call, so a resized window needs no update here.
  const PixelRect area = camera.PictureArea(Input::ScreenWidth(), Input::ScreenHeight());
  return camera.ScreenPointToRay(cameraWorld, area, Input::MousePosition());
}

}  // namespace Kestrune::Engine::Physics
