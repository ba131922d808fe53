/*
 * Runs a drag from start to release. A finger-down hook or a BeginDrag call asks takes() whether
 * this component owns the point, then grab() records the offset and picks a mode from the body
 * type. After that follow() applies each new point, fed by Update for a finger and by DragTo for
 * code. A lifted finger, EndDrag and disabling all finish in release(). The pair held_ and finger_
 * tells the cases apart: held with finger_ at -1 is a drag from code.
 */
#include "engine/gestures/FingerDragBody2D.h"

#include "engine/components/CameraComponent.h"
#include "engine/gestures/Fingers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Engine {
namespace {

// The drag component a collider belongs to: on its body's object, else on its own object or a parent.
FingerDragBody2D* dragOf(Collider2D& collider) {
  Rigidbody2D* body = collider.AttachedRigidbody();
  for (Transform* t = body ? &body->transform() : &collider.transform(); t; t = t->Parent())
    if (auto* drag = t->gameObject().GetComponent<FingerDragBody2D>()) return drag;
  return nullptr;
}

}  // namespace

// finger_, held_ and downHook_ keep their defaults, so a copy made mid-drag starts idle. joint_ is
// copied only so that RemapClonedRefs can pass it through the clone map.
FingerDragBody2D::FingerDragBody2D(const FingerDragBody2D& other)
    : Copyable<FingerDragBody2D>(other), camera(other.camera), maxForce(other.maxForce), frequency(other.frequency),
      dampingRatio(other.dampingRatio), joint_(other.joint_) {}

Finger* FingerDragBody2D::DraggingFinger() const {
  if (finger_ < 0) return nullptr;
  Finger* f = Fingers::Find(finger_);
  return f && f->set ? f : nullptr;
}

void FingerDragBody2D::OnEnable() {
  downHook_ = Fingers::OnFingerDown().Add([this](Finger& finger) { fingerDown(finger); });
}

void FingerDragBody2D::OnDisable() {
  Fingers::OnFingerDown().Remove(downHook_);
  downHook_ = 0;
  release();
}

bool FingerDragBody2D::worldPoint(const Finger& finger, glm::vec2& out) const {
  // The plane faces z at the object's own depth, so the point fits the object under a perspective
  // camera too.
  const float z = transform().Position().z;
  const auto at = finger.WorldOnPlane({0.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, camera.get());
  if (!at) return false;
  out = glm::vec2(*at);
  return true;
}

// The nearest draggable under the point takes it; the others let it be.
bool FingerDragBody2D::takes(glm::vec2 point, int32_t finger) const {
  for (Collider2D* collider : Physics2D::OverlapPointAll(point)) {
    FingerDragBody2D* drag = dragOf(*collider);
    if (!drag || !drag->IsActiveAndEnabled()) continue;
    // Objects held by another finger are passed over, so a second finger can reach what lies
    // beneath. One held by this same finger still ends the search: if A lies over B, A's hook may
    // grab first, and B's hook must then find A and decline, or one finger would drag both.
    if (drag->Dragging() && (finger < 0 || drag->finger_ != finger)) continue;
    return drag == this;
  }
  return false;
}

void FingerDragBody2D::fingerDown(Finger& finger) {
  if (Dragging()) return;
  glm::vec2 point;
  if (!worldPoint(finger, point) || !takes(point, finger.index)) return;
  grab(point, finger.index);
}

bool FingerDragBody2D::BeginDrag(glm::vec2 worldPoint) {
  if (!IsActiveAndEnabled() || Dragging() || !takes(worldPoint, -1)) return false;
  grab(worldPoint, -1);
  return true;
}

void FingerDragBody2D::DragTo(glm::vec2 worldPoint) {
  if (Dragging() && finger_ < 0) follow(worldPoint);
}

void FingerDragBody2D::grab(glm::vec2 point, int32_t finger) {
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  finger_ = finger;
  held_ = true;
  // With the object at (5, 2) and the touch at (4, 2) the offset is (1, 0); a finger moved to (7,
  // 3) then puts the object at (8, 3), without a jump at the start.
  grabOffset_ = glm::vec2(transform().Position()) - point;
  if (!body || body->BodyType() == RigidbodyType2D::Static) {
    mode_ = Mode::Place;
    return;
  }
  if (body->BodyType() == RigidbodyType2D::Kinematic) {
    mode_ = Mode::Move;
    return;
  }
  mode_ = Mode::Joint;
  TargetJoint2D* joint = joint_.get();
  if (!joint) {
    joint = gameObject().AddComponent<TargetJoint2D>();
    joint_ = joint;
  }
  const glm::vec3 local = transform().InverseTransformPoint(glm::vec3(point, transform().Position().z));
  joint->SetMaxForce(maxForce);
  joint->SetFrequency(frequency);
  joint->SetDampingRatio(dampingRatio);
  joint->SetAnchor(glm::vec2(local));
  // The target starts on the anchor's own world point, so the joint has nothing to pull until the
  // finger moves.
  joint->SetTarget(point);
  joint->SetEnabled(true);
}

void FingerDragBody2D::Update() {
  if (!Dragging() || finger_ < 0) return;
  Finger* finger = DraggingFinger();
  // Also reached when Fingers::Reset has dropped the finger, where no up hook runs.
  if (!finger) {
    release();
    return;
  }
  glm::vec2 point;
  if (worldPoint(*finger, point)) follow(point);
}

void FingerDragBody2D::follow(glm::vec2 point) {
  switch (mode_) {
    case Mode::Joint:
      if (TargetJoint2D* joint = joint_.get()) joint->SetTarget(point);
      break;
    case Mode::Move:
      if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) body->MovePosition(point + grabOffset_);
      break;
    case Mode::Place: {
      const glm::vec2 to = point + grabOffset_;
      transform().SetPosition({to, transform().Position().z});
      break;
    }
  }
}

void FingerDragBody2D::release() {
  finger_ = -1;
  held_ = false;
  if (TargetJoint2D* joint = joint_.get()) joint->SetEnabled(false);
}

void FingerDragBody2D::RemapClonedRefs(const CloneMap& map) {
  map.Remap(joint_);
  map.Remap(camera);
  // A source cloned mid-drag has its joint enabled, while the clone is not dragging.
  if (TargetJoint2D* joint = joint_.get()) joint->SetEnabled(false);
}

}  // namespace Kestrune::Engine
