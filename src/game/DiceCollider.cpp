#include "game/DiceCollider.h"

#include <cmath>

#include "engine/components/CameraComponent.h"
#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/SideBoxCollider2D.h"

namespace Kestrune::Game {

namespace {

// The wall's extent along one axis in world units, and setting it.
float extent(const Engine::BoxCollider& wall, int axis) {
  return wall.Size()[axis] * std::abs(wall.transform().LossyScale()[axis]);
}

void setExtent(Engine::BoxCollider& wall, int axis, float worldLength) {
  const float s = std::abs(wall.transform().LossyScale()[axis]);
  if (s <= 0.0f) return;
  glm::vec3 size = wall.Size();
  size[axis] = worldLength / s;
  wall.SetSize(size);
}

// Moves the wall's object along one axis so that the box's centre is `at` (relative to the camera).
void moveTo(Engine::BoxCollider& wall, int axis, float at, float cameraAt) {
  Engine::Transform& t = wall.transform();
  const glm::vec3 offset = t.TransformPoint(wall.Center()) - t.Position();
  glm::vec3 position = t.Position();
  position[axis] = at + cameraAt - offset[axis];
  t.SetPosition(position);
}

}  // namespace

void DiceCollider::Start() { Fit(); }

bool DiceCollider::Fit() {
  Engine::CameraComponent* camera = mainCamera ? mainCamera.get() : Engine::CameraComponent::Main();
  if (!camera) {
    Engine::Log::Warning("[DiceCollider] No camera to fit the walls to");
    return false;
  }
  const auto half = OrthographicHalfView(*camera, "DiceCollider");
  if (!half) return false;
  const float size = half->y, aspect = half->x / half->y;
  const glm::vec3 p0 = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
  const glm::vec3 p1 = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
  const glm::vec3 c = camera->transform().Position();

  // The side walls reach a little past the top one, which sits 0.65 further out: no gap at the corners.
  for (auto [ref, side] : {std::pair{&leftCollider, -1.0f}, std::pair{&rightCollider, 1.0f}}) {
    Engine::BoxCollider* wall = ref->get();
    if (!wall) continue;
    setExtent(*wall, 2, 2.0f * size + 1.3f);
    const float x = side < 0.0f ? p0.x - extent(*wall, 0) / 2.0f - c.x : p1.x + extent(*wall, 0) / 2.0f - c.x;
    moveTo(*wall, 0, x, c.x);
  }
  for (auto [ref, side] : {std::pair{&topCollider, 1.0f}, std::pair{&downCollider, -1.0f}}) {
    Engine::BoxCollider* wall = ref->get();
    if (!wall) continue;
    setExtent(*wall, 0, 2.0f * size * aspect);
    const float z = side > 0.0f ? p1.z + extent(*wall, 2) / 2.0f - c.z + 0.65f : p0.z - extent(*wall, 2) / 2.0f - c.z;
    moveTo(*wall, 2, z, c.z);
  }
  return true;
}

void DiceCollider::RemapClonedRefs(const Engine::CloneMap& map) {
  map.Remap(mainCamera);
  map.Remap(leftCollider);
  map.Remap(rightCollider);
  map.Remap(topCollider);
  map.Remap(downCollider);
}

}  // namespace Kestrune::Game
