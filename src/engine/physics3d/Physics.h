// The 3D physics settings and queries. Every loaded scene has its own world (the persistent scene's objects
// never touch the active scene's bodies); all of them step once per fixed step, after FixedUpdate, and
// contacts are delivered after the step. Loading a scene resets gravity to (0, -9.81, 0).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"

namespace Kestrune::Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, facing the ray
  float distance = 0.0f;   // from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // nullptr for a static collider
};

namespace Physics {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kDefaultGravityY = -9.81f;

glm::vec3 Gravity();
// Wakes the sleeping bodies when it changes, so a tilt reaches bodies at rest.
void SetGravity(glm::vec3 gravity);

// Queries see colliders where the last physics step left them, plus those added, changed or moved by
// hand since; kinematic bodies move at the next step. `layerMask` has bit n set for objects on layer n.
// The direction need not be unit length. A ray that starts inside a collider does not hit it.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true);
// Every collider on the way, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layerMask = kAllLayers, bool hitTriggers = true);

// From the camera through the primary pointer (Input::MousePosition) on the window.
Ray PointerRay(const Camera& camera, const glm::mat4& cameraWorld);

}  // namespace Physics
}  // namespace Kestrune::Engine
