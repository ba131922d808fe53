/*
 * Ties an object to one finger by its index, heard through Fingers' down hook and looked up again
 * each frame, so no Finger pointer is kept. OnEnable adds the hook; OnDisable removes it and ends
 * a hold in progress. While held, Update projects the finger onto the object's own z plane, lets
 * aim apply the offset, axis lock and view bounds, and moves the object there at once or eased.
 */
#include "engine/gestures/FollowFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/components/CameraComponent.h"
#include "engine/gestures/Fingers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {

// Hook id, finger and home stay at their defaults: with a copied hook id, the copy's OnDisable
// would remove the original's hook.
FollowFinger::FollowFinger(const FollowFinger& other)
    : Copyable<FollowFinger>(other), camera(other.camera), offset(other.offset), axis(other.axis),
      grab(other.grab), followRate(other.followRate), clampToView(other.clampToView),
      viewMargin(other.viewMargin), returnOnRelease(other.returnOnRelease), onBegin(other.onBegin),
      onEnd(other.onEnd) {}

Finger* FollowFinger::FollowingFinger() const {
  if (finger_ < 0) return nullptr;
  Finger* f = Fingers::Find(finger_);
  // Find also returns a finger lifted this frame, hence the check of set; Update takes the nullptr
  // as the end of the hold.
  return f && f->set ? f : nullptr;
}

void FollowFinger::Start() { home_ = glm::vec2(transform().Position()); }

void FollowFinger::OnEnable() {
  downHook_ = Fingers::OnFingerDown().Add([this](Finger& finger) { fingerDown(finger); });
}

void FollowFinger::OnDisable() {
  Fingers::OnFingerDown().Remove(downHook_);
  downHook_ = 0;
  if (Following()) release();
}

bool FollowFinger::fingerPoint(const Finger& finger, glm::vec2& out) const {
  const auto at = finger.WorldOnPlane({0.0f, 0.0f, transform().Position().z}, {0.0f, 0.0f, 1.0f}, camera.get());
  if (!at) return false;
  out = glm::vec2(*at);
  return true;
}

void FollowFinger::fingerDown(Finger& finger) {
  if (Following()) return;
  glm::vec2 point;
  if (!fingerPoint(finger, point)) return;
  if (grab == Grab::OnCollider) {
    const auto under = Physics2D::OverlapPointAll(point);
    const bool onMe = std::any_of(under.begin(), under.end(), [this](Collider2D* collider) {
      // Climbing the parents lets a collider on any descendant count as this object's.
      for (Transform* t = &collider->transform(); t; t = t->Parent())
        if (t == &transform()) return true;
      return false;
    });
    if (!onMe) return;
  }
  finger_ = finger.index;
  // Must be set before aim, which reads held_ for the locked axis.
  held_ = glm::vec2(transform().Position());
  target_ = aim(point);
  if (onBegin) onBegin();
}

glm::vec2 FollowFinger::aim(glm::vec2 fingerPoint) const {
  glm::vec2 to = fingerPoint + offset;
  if (axis == Axis::X) to.y = held_.y;
  if (axis == Axis::Y) to.x = held_.x;
  const CameraComponent* view = camera ? camera.get() : CameraComponent::Main();
  if (clampToView && view && view->camera.projection == CameraProjection::Orthographic) {
    const float size = view->camera.orthographicSize;
    // Size 5, aspect 0.5 and margin 0.5 give a half extent of (2, 4.5); a margin wider than the
    // view is cut to zero below, pinning the object to the centre.
    const glm::vec2 half = glm::vec2(size * view->camera.Aspect(view->PictureArea()), size) - viewMargin;
    const glm::vec2 centre(view->transform().Position());
    to = glm::clamp(to, centre - glm::max(half, glm::vec2(0.0f)), centre + glm::max(half, glm::vec2(0.0f)));
  }
  return to;
}

void FollowFinger::Update() {
  if (!Following()) return;
  Finger* finger = FollowingFinger();
  if (!finger) {
    release();
    return;
  }
  glm::vec2 point;
  if (fingerPoint(*finger, point)) target_ = aim(point);
  glm::vec2 at(transform().Position());
  if (followRate > 0.0f)
    at += (target_ - at) * (1.0f - std::exp(-followRate * Time::DeltaTime()));
  else
    at = target_;
  transform().SetPosition({at, transform().Position().z});
}

void FollowFinger::release() {
  // Cleared first, so Following() is already false inside onEnd.
  finger_ = -1;
  if (returnOnRelease) transform().SetPosition({home_, transform().Position().z});
  if (onEnd) onEnd();
}

}  // namespace Kestrune::Engine
