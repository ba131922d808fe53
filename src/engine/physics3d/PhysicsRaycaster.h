// Lets 3D colliders receive pointer events. Added to the pointer event system next to the scene's own
// raycaster, it casts the ray of each window camera through the finger into the physics worlds (the layers
// that camera sees, triggers included). As with every raycaster, the target is the nearest object hit that
// has a pointer handler, on itself or up its parents; colliders without one let the finger through.
// Distances are along the ray, so the top camera's hits come first and, within a camera, the nearest.
#pragma once

#include <vector>

#include "engine/input/PointerEvents.h"

namespace Kestrune::Engine {

class PhysicsRaycaster : public PointerRaycaster {
 public:
  void Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const override;
};

}  // namespace Kestrune::Engine
