// Lets pointer events reach world objects with 2D colliders: add it to the pointer event system with
// AddRaycaster (keep the shared_ptr alive for as long as it should answer). A hit names the collider's
// GameObject by its InstanceId; ObjectOf turns it back. Hits sort by the object's distance in z from the
// viewer, so sprites nearer the camera come first; the UI, at a higher priority, still comes before them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/physics2d/Physics2D.h"

namespace Kestrune::Engine {

class GameObject;
struct Camera;

// Screen pixels (y up) to a world point on the z = 0 plane; nullopt where the screen shows no world.
using ScreenToWorld2D = std::function<std::optional<glm::vec2>(glm::vec2 screenPoint)>;

// Through a camera and its world matrix, on the drawable Input reports; nullopt outside the camera's picture.
std::optional<glm::vec2> ScreenPointToWorld2D(const Camera& camera, const glm::mat4& cameraWorld,
                                              glm::vec2 screenPoint);

class Physics2DRaycaster : public PointerRaycaster {
 public:
  explicit Physics2DRaycaster(ScreenToWorld2D toWorld, uint32_t eventMask = Physics2D::kAllLayers,
                              int priority = 0);

  void Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const override;
  int Priority() const override { return priority_; }

  float viewerZ = -10.0f;  // the camera's z; distances are measured from it

  // The object a target of this raycaster stands for; nullptr once it is gone or has no collider any more.
  static GameObject* ObjectOf(PointerTargetId target);

 private:
  ScreenToWorld2D toWorld_;
  uint32_t eventMask_;
  int priority_;
};

}  // namespace Kestrune::Engine
