// FollowFinger: a tool held under a finger (a power tool, the chalk hand). While the finger that took it is
// down, the object goes to the finger's point plus an offset, along both axes or only one (the other keeps
// the value it had when taken), at once or eased in, and never past the edges of the camera's view. It takes
// a finger that goes down on one of its 2D colliders, or any finger, as `grab` says.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class CameraComponent;
struct Finger;

class FollowFinger : public Copyable<FollowFinger> {
 public:
  enum class Axis { Both, X, Y };            // the axes that follow
  enum class Grab { OnCollider, Anywhere };  // which fingers it takes

  FollowFinger() = default;
  FollowFinger(const FollowFinger& other);  // the settings; the copy follows nothing

  Ref<CameraComponent> camera;  // through which fingers are seen, and whose view bounds it; none: the main camera
  glm::vec2 offset{0.0f};       // from the finger to the object's origin, world units
  Axis axis = Axis::Both;
  Grab grab = Grab::OnCollider;
  // 0: on the finger every frame; otherwise how quickly it catches up (per second: the share of the way left
  // covered in a frame is 1 - e^(-followRate · dt)).
  float followRate = 0.0f;
  bool clampToView = true;
  glm::vec2 viewMargin{0.0f};  // kept between the origin and the view's edges, world units
  bool returnOnRelease = false;  // jumps back to where it stood when it started

  // Told after the object took a finger and after the finger lifted (or the component was switched off).
  std::function<void()> onBegin;
  std::function<void()> onEnd;

  bool Following() const { return finger_ >= 0; }
  Finger* FollowingFinger() const;  // nullptr while none
  glm::vec2 HomePosition() const { return home_; }
  // Where the finger asks the object to be now (offset, axis and view applied).
  glm::vec2 Target() const { return target_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void fingerDown(Finger& finger);
  bool fingerPoint(const Finger& finger, glm::vec2& out) const;
  glm::vec2 aim(glm::vec2 fingerPoint) const;
  void release();

  uint64_t downHook_ = 0;
  int32_t finger_ = -1;
  glm::vec2 held_{0.0f};  // where it stood when taken: the locked axis keeps this
  glm::vec2 target_{0.0f};
  glm::vec2 home_{0.0f};
};

}  // namespace Kestrune::Engine
