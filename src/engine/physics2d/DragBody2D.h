// DragBody2D: lets a finger drag the dynamic body on its object. A press on one of the body's colliders
// pins the point under the finger to a TargetJoint2D (added to the object on first use) that follows the
// finger until release; the body keeps its momentum when let go. Switching the component off ends a drag.
// Without screenToWorld it ignores the pointer and moves only through BeginDrag, DragTo and EndDrag.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class TargetJoint2D;

class DragBody2D : public Copyable<DragBody2D> {
 public:
  ScreenToWorld2D screenToWorld;
  float maxForce = 1000.0f;  // mass · units / s²: scale it with the body's mass
  float frequency = 5.0f;
  float dampingRatio = 1.0f;

  // False (and nothing happens) unless worldPoint lies on a collider of this dynamic body.
  bool BeginDrag(glm::vec2 worldPoint);
  void DragTo(glm::vec2 worldPoint);
  void EndDrag();
  bool Dragging() const { return dragging_; }

 protected:
  void Update() override;
  void OnDisable() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  Ref<TargetJoint2D> joint_;
  bool dragging_ = false;
};

}  // namespace Kestrune::Engine
