/*
 * Lines the edges of an orthographic camera's view with four 2D box walls whose inner faces touch
 * the picture's border. Start runs Fit, which gets the half view from OrthographicHalfView,
 * creates the walls that are not set, then has place size and move each one. FitSideWalls is a
 * lighter alternative that only moves two given objects sideways. Nothing here follows the camera
 * afterwards, so a changed view needs another call.
 */
#include "game/SideBoxCollider2D.h"

#include <cmath>

#include "engine/components/CameraComponent.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Game {

using Engine::BoxCollider2D;
using Engine::CameraComponent;
using Engine::GameObject;

std::optional<glm::vec2> OrthographicHalfView(const CameraComponent& camera, const char* who) {
  if (camera.camera.projection != Engine::CameraProjection::Orthographic) {
    Engine::Log::Error(Engine::Format("{0} 相机类型不为 orthographic", who));
    return std::nullopt;
  }
  const float size = camera.camera.orthographicSize;
  // orthographicSize is half the view's height, so size 5 with aspect 2 gives (10, 5).
  return glm::vec2(size * camera.camera.Aspect(camera.PictureArea()), size);
}

namespace {

// Places the wall's object so that its box is centred on `centre`, and sets the box's extent along one
// axis; the other extent (the wall's thickness) stays as the scene made it.
void place(BoxCollider2D& wall, glm::vec2 centre, int axis, float worldLength) {
  Engine::Transform& t = wall.transform();
  const glm::vec3 scale = t.LossyScale();
  glm::vec2 size = wall.Size();
  const float s = std::abs(scale[axis]);
  // Size is local, so the scale is divided out: 10 world units at scale 2 need size 5. A zero
  // scale keeps the old size instead of dividing by zero.
  if (s > 0.0f) size[axis] = worldLength / s;
  wall.SetSize(size);
  // Measured after resizing, from the object's position to the box's centre in world units;
  // subtracting it centres the box, not the object, on the target.
  const glm::vec3 offset = t.TransformPoint(glm::vec3(wall.Offset(), 0.0f)) - t.Position();
  t.SetPosition({centre - glm::vec2(offset), t.Position().z});
}

float thickness(const BoxCollider2D& wall, int axis) {
  return wall.Size()[axis] * std::abs(wall.transform().LossyScale()[axis]);
}

}  // namespace

void SideBoxCollider2D::Start() { Fit(); }

bool SideBoxCollider2D::Fit() {
  CameraComponent* camera = mainCamera ? mainCamera.get() : CameraComponent::Main();
  if (!camera) {
    Engine::Log::Warning("[SideBoxCollider2D] No camera to fit the walls to");
    return false;
  }
  const auto half = OrthographicHalfView(*camera, "SideBoxCollider2D");
  if (!half) return false;
  const float w = half->x, s = half->y;
  const glm::vec2 c(camera->transform().Position());

  // A created wall is stored in the Ref, so the next Fit reuses it.
  auto wall = [&](Engine::Ref<BoxCollider2D>& ref, const char* name, glm::vec2 size) -> BoxCollider2D& {
    if (!ref) {
      GameObject* object = GameObject::Create(name, &transform());
      object->SetLayer(gameObject().Layer());
      auto* box = object->AddComponent<BoxCollider2D>();
      box->SetSize(size);
      ref = box;
    }
    return *ref;
  };
  const float thick = s * 0.5f;
  BoxCollider2D& left = wall(leftCollider, "Left", {thick, 2.0f * s});
  BoxCollider2D& right = wall(rightCollider, "Right", {thick, 2.0f * s});
  BoxCollider2D& top = wall(topCollider, "Top", {2.0f * w, thick});
  BoxCollider2D& down = wall(downCollider, "Down", {2.0f * w, thick});
  // Half the thickness is added outwards: with c.x 0, w 10 and thickness 2, the left centre is -11
  // and the inner face -10.
  place(left, {c.x - w - thickness(left, 0) / 2.0f, c.y}, 1, 2.0f * s);
  place(right, {c.x + w + thickness(right, 0) / 2.0f, c.y}, 1, 2.0f * s);
  place(top, {c.x, c.y + s + thickness(top, 1) / 2.0f}, 0, 2.0f * w);
  place(down, {c.x, c.y - s - thickness(down, 1) / 2.0f}, 0, 2.0f * w);
  return true;
}

void SideBoxCollider2D::RemapClonedRefs(const Engine::CloneMap& map) {
  map.Remap(mainCamera);
  map.Remap(leftCollider);
  map.Remap(rightCollider);
  map.Remap(topCollider);
  map.Remap(downCollider);
}

std::optional<float> FitSideWalls(GameObject* wallLeft, GameObject* wallRight, const CameraComponent* camera) {
  if (!camera) camera = CameraComponent::Main();
  if (!camera) {
    Engine::Log::Warning("[FitSideWalls] No camera to fit the walls to");
    return std::nullopt;
  }
  const auto half = OrthographicHalfView(*camera, "FitSideWalls");
  if (!half) return std::nullopt;
  // Positions are set from the world origin, with y at 0, and apply to the object itself, not to a
  // box's face. A null wall is skipped.
  for (auto [wall, side] : {std::pair{wallLeft, -1.0f}, std::pair{wallRight, 1.0f}})
    if (wall) wall->transform().SetPosition({side * half->x, 0.0f, wall->transform().Position().z});
  return half->x;
}

}  // namespace Kestrune::Game
