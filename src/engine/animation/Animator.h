// Animator: plays named states (AnimatorState) on its object and children, for animations set up with a
// scene: a lighter's flame, a hammer's swing, an egg that hatches. One state plays at a time; CrossFade
// blends from the pose of the one before over some seconds. It advances in Update on game time (or real
// time), and enabling it starts its default state from the beginning. Events call back at their times.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"

namespace Kestrune::Engine {

class Animator : public Copyable<Animator> {
 public:
  Animator() = default;
  // The states and settings; the copy plays nothing yet and has no event listeners.
  Animator(const Animator& other);

  // A state of a name already taken replaces it (with a log line).
  AnimatorState& AddState(std::string name);
  AnimatorState* FindState(std::string_view name) const;

  std::string defaultState;  // played when enabled; empty: the first state added
  float speed = 1.0f;        // multiplies every state's speed; negative counts as 0
  bool useUnscaledTime = false;

  // From normalizedTime (0 = its start, 1 = its end). An unknown name is logged and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Starts `state` from its beginning and blends into it from the current pose over `seconds`. Asked
  // again while already fading into that state, it changes nothing.
  void CrossFade(std::string_view state, float seconds);

  // "" before anything plays.
  const std::string& CurrentStateName() const;
  bool IsPlaying(std::string_view state) const { return current_.state && current_.state->Name() == state; }
  bool IsInTransition() const { return fading_; }
  // Time into the current state over its length: runs 0 to 1 once, and on past 1 for a looping state (the
  // whole part counts the loops). A state without length reads 1.
  float NormalizedTime() const;

  // Every event with a name, after its own callback.
  HookList<const std::string&>& OnEvent() { return onEvent_; }

  // Moves the current state (and a fade) on by `seconds` and applies the pose; Update calls it.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Playing {
    AnimatorState* state = nullptr;
    double time = 0.0;    // seconds into the state, counting loops
    bool fresh = false;   // not advanced yet: an event at its start time is still due
  };
  // A property's value when a fade began, for tracks only the new state has.
  struct Snapshot {
    const AnimationTrack* track = nullptr;
    glm::vec4 value{0.0f};
    std::shared_ptr<const Sprite> sprite;
  };
  // A value ready to write: rotations as a quaternion (x, y, z, w).
  struct Pose {
    glm::vec4 value{0.0f};
    std::shared_ptr<const Sprite> sprite;
  };

  void advance(Playing& playing, double seconds, bool fireEvents);
  void fire(const AnimatorState& state, double from, double to, bool includeFrom);
  void applyPose();
  Pose poseOf(const AnimationTrack& track, const Playing& playing) const;
  GameObject* targetOf(AnimationTrack& track, const AnimatorState& state);
  std::optional<Snapshot> read(AnimationTrack& track, const AnimatorState& state);
  void write(AnimationTrack& track, const AnimatorState& state, const Pose& pose);
  static double localTime(const Playing& playing);

  std::vector<std::unique_ptr<AnimatorState>> states_;
  Playing current_, previous_;
  bool fading_ = false;
  double fadeElapsed_ = 0.0, fadeSeconds_ = 0.0;
  std::vector<Snapshot> snapshots_;
  uint64_t generation_ = 0;  // counts Play and CrossFade calls, so an event that switches states ends the old
  HookList<const std::string&> onEvent_;
};

}  // namespace Kestrune::Engine
