/*
 * Turns a press, hold and release into calls that switch on, aim and switch off one reused
 * TargetJoint2D. Update drives BeginDrag, DragTo and EndDrag from the mouse, and game code can
 * call the same three. dragging_ decides whether Update looks for a press or follows the pointer.
 */
#include "engine/physics2d/DragBody2D.h"

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Engine {

bool DragBody2D::BeginDrag(glm::vec2 worldPoint) {
  if (!IsActiveAndEnabled()) return false;
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (!body || body->BodyType() != RigidbodyType2D::Dynamic) return false;
  bool onBody = false;
  // Comparing bodies lets colliders on child objects count, and another object overlapping the
  // point doesn't block the drag.
  for (Collider2D* collider : Physics2D::OverlapPointAll(worldPoint))
    if (collider->AttachedRigidbody() == body) onBody = true;
  if (!onBody) return false;

  TargetJoint2D* joint = joint_.get();
  if (!joint) {
    joint = gameObject().AddComponent<TargetJoint2D>();
    joint_ = joint;
  }
  // The transform's own z keeps the point in the object's plane.
  const glm::vec3 local = transform().InverseTransformPoint(glm::vec3(worldPoint, transform().Position().z));
  joint->SetMaxForce(maxForce);
  joint->SetFrequency(frequency);
  joint->SetDampingRatio(dampingRatio);
  // Stored before SetAnchor, whose rebuild aims the new joint at this target.
  joint->SetTarget(worldPoint);
  joint->SetAnchor(glm::vec2(local));
  joint->SetEnabled(true);
  dragging_ = true;
  return true;
}

void DragBody2D::DragTo(glm::vec2 worldPoint) {
  if (TargetJoint2D* joint = joint_.get(); dragging_ && joint) joint->SetTarget(worldPoint);
}

void DragBody2D::EndDrag() {
  dragging_ = false;
  if (TargetJoint2D* joint = joint_.get()) joint->SetEnabled(false);
}

void DragBody2D::Update() {
  if (!screenToWorld) return;
  if (!dragging_) {
    if (Input::GetMouseButtonDown(0))
      if (const auto point = screenToWorld(Input::MousePosition())) BeginDrag(*point);
    return;
  }
  // Tests the held state, so a release between two updates still ends the drag.
  if (!Input::GetMouseButton(0)) {
    EndDrag();
    return;
  }
  if (const auto point = screenToWorld(Input::MousePosition())) DragTo(*point);
}

void DragBody2D::OnDisable() { EndDrag(); }

void DragBody2D::RemapClonedRefs(const CloneMap& map) {
  // Must come before the joint is switched off below, or the copy would switch off the joint of
  // the object it was copied from.
  map.Remap(joint_);
  // A copy made mid-drag is not being dragged.
  dragging_ = false;
  if (TargetJoint2D* joint = joint_.get()) joint->SetEnabled(false);
}

}  // namespace Kestrune::Engine
