// One state of an Animator: named keyframe tracks on the animator's object or its children (found by path
// of names, "" for the object itself), its own loop and speed, and events at times. Built in code, a call
// a track:
//   animator->AddState("fire_1")
//       .SetLoop(true)
//       .PositionTrack("Flame", {{0.0f, {0, 0, 0}}, {0.4f, {0, 0.2f, 0}}}, Interpolation::Smooth)
//       .SpriteTrack("Flame", {{0.0f, flameA}, {0.1f, flameB}})
//       .AddEvent(0.4f, "Lit");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class GameObject;

// Smooth runs through the keys with a continuous speed, easing in at the first key and out at the last.
enum class Interpolation { Linear, Step, Smooth };
enum class TrackProperty { Position, Rotation, Scale, Color, Sprite, Active, Float };

template <typename T>
struct Keyframe {
  float time = 0.0f;
  T value{};
};

struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  std::string channel;  // Float tracks: what tells two of them apart when states blend
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;        // rising
  std::vector<glm::vec4> values;   // position, Euler angles or scale in xyz; a colour; a float or 0/1 in x
  std::vector<std::shared_ptr<const Sprite>> sprites;  // Sprite tracks, one per key
  std::function<void(GameObject&, float)> setter;      // Float tracks

  // The value at `time` (seconds into the state); Sprite tracks give the key's index in x.
  glm::vec4 Evaluate(float time) const;
  float Length() const { return times.empty() ? 0.0f : times.back(); }
  // Same property of the same object: one track takes over from the other in a cross-fade.
  bool SameTarget(const AnimationTrack& other) const {
    return property == other.property && path == other.path && channel == other.channel;
  }

  // The object the animator found at `path`, kept by the animator.
  Ref<GameObject> target;
  bool missingReported = false;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string name;                // handed to the animator's OnEvent listeners
  std::function<void()> callback;  // called first, when set
};

class AnimatorState {
 public:
  explicit AnimatorState(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  bool Loop() const { return loop_; }
  float Speed() const { return speed_; }
  AnimatorState& SetLoop(bool loop);
  // Negative speeds count as 0: states play forward.
  AnimatorState& SetSpeed(float speed);

  // Keys are sorted by time; Euler angles in degrees go the way the keys say (0 to 720 turns twice).
  AnimatorState& PositionTrack(std::string path, std::vector<Keyframe<glm::vec3>> keys,
                               Interpolation interpolation = Interpolation::Linear);
  AnimatorState& RotationTrack(std::string path, std::vector<Keyframe<glm::vec3>> eulerKeys,
                               Interpolation interpolation = Interpolation::Linear);
  AnimatorState& ScaleTrack(std::string path, std::vector<Keyframe<glm::vec3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
  // The colour of the target's SpriteRenderer.
  AnimatorState& ColorTrack(std::string path, std::vector<Keyframe<Color>> keys,
                            Interpolation interpolation = Interpolation::Linear);
  // The sprite of the target's SpriteRenderer; always stepped.
  AnimatorState& SpriteTrack(std::string path, std::vector<Keyframe<std::shared_ptr<const Sprite>>> keys);
  // The target's own active flag; always stepped.
  AnimatorState& ActiveTrack(std::string path, std::vector<Keyframe<bool>> keys);
  // Any float the caller can set (a UI image's alpha): `channel` names it.
  AnimatorState& FloatTrack(std::string path, std::string channel, std::vector<Keyframe<float>> keys,
                            std::function<void(GameObject&, float)> setter,
                            Interpolation interpolation = Interpolation::Linear);
  AnimatorState& AddEvent(float time, std::string name);
  AnimatorState& AddEvent(float time, std::function<void()> callback);

  // The latest key or event: one pass through the state.
  float Length() const;
  std::vector<AnimationTrack>& Tracks() { return tracks_; }
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

 private:
  template <typename T, typename ToVec4>
  AnimationTrack& addTrack(std::string path, TrackProperty property, std::vector<Keyframe<T>>& keys,
                           Interpolation interpolation, ToVec4 toVec4);

  std::string name_;
  bool loop_ = false;
  float speed_ = 1.0f;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;  // by time
};

}  // namespace Kestrune::Engine
