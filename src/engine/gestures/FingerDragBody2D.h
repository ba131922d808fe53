// FingerDragBody2D: a finger that goes down on this object's 2D colliders drags it until lifted. A dynamic
// body is pulled by a TargetJoint2D pinned where the finger touched (so it swings, collides and keeps its
// momentum when let go); a kinematic body is moved to follow, and an object with colliders but no body is
// simply placed under the finger. Where several draggable objects lie under a finger, the nearest one
// takes it. Switching the component off lets go. BeginDrag, DragTo and EndDrag drive the same drag from code
// (a scripted demo, a tool that grabs a piece on its own) without a finger.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class CameraComponent;
class TargetJoint2D;
struct Finger;

class FingerDragBody2D : public Copyable<FingerDragBody2D> {
 public:
  FingerDragBody2D() = default;
  FingerDragBody2D(const FingerDragBody2D& other);  // the settings; the copy drags nothing

  Ref<CameraComponent> camera;  // through which fingers are seen; none: the main camera
  float maxForce = 1000.0f;     // mass · units / s²: scale it with the body's mass
  float frequency = 5.0f;
  float dampingRatio = 1.0f;

  bool Dragging() const { return held_; }
  // The dragging finger while it is held; nullptr otherwise (and for a drag from code).
  Finger* DraggingFinger() const;

  // False (and nothing happens) while switched off, already dragged, or unless worldPoint lies on one of the
  // colliders this component drags.
  bool BeginDrag(glm::vec2 worldPoint);
  void DragTo(glm::vec2 worldPoint);
  void EndDrag() { release(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  void fingerDown(Finger& finger);
  bool takes(glm::vec2 point, int32_t finger) const;
  void grab(glm::vec2 point, int32_t finger);
  void follow(glm::vec2 point);
  void release();
  bool worldPoint(const Finger& finger, glm::vec2& out) const;

  enum class Mode { Joint, Move, Place };

  uint64_t downHook_ = 0;
  int32_t finger_ = -1;  // -1 while no finger drags (also during a drag from code)
  bool held_ = false;
  Mode mode_ = Mode::Place;
  glm::vec2 grabOffset_{0.0f};  // the object's origin from the finger, for bodies that are placed
  Ref<TargetJoint2D> joint_;
};

}  // namespace Kestrune::Engine
