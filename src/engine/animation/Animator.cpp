// Sections: [States] adding and finding · [Playing] play, cross-fade, time · [Events] · [Pose] evaluating,
// blending and writing the tracks
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/SpriteRenderer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {
namespace {

// Enough for any sensible frame; a state shorter than a frame would otherwise fire its events endlessly.
constexpr int kMaxLoopsPerStep = 1000;

// The vector keeps x, y, z, w while the glm::quat constructor takes w first; the two helpers must
// stay exact opposites or blended rotations come out wrong.
glm::vec4 asVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat asQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

// Copies the states and settings but not the playback: current_ and previous_ point into the
// states_ of their own animator, so the copy starts with nothing playing.
Animator::Animator(const Animator& other)
    : Copyable<Animator>(other), defaultState(other.defaultState), speed(other.speed),
      useUnscaledTime(other.useUnscaledTime) {
  for (const auto& state : other.states_) {
    auto copy = std::make_unique<AnimatorState>(*state);
    for (AnimationTrack& track : copy->Tracks()) {
      track.target = nullptr;  // the copy looks up its own objects
      track.missingReported = false;
    }
    states_.push_back(std::move(copy));
  }
}

// ---- [States] ----

AnimatorState& Animator::AddState(std::string name) {
  for (auto& state : states_) {
    if (state->Name() != name) continue;
    Log::Warning(Format("[Animator] {0}: state '{1}' replaced", gameObject().Name(), name));
    // Playback holds plain pointers to the states, so those to the replaced one are cleared before
    // it is destroyed. If it was the current state, nothing advances until Play or CrossFade is
    // called.
    if (current_.state == state.get()) current_ = {};
    if (previous_.state == state.get()) {
      previous_ = {};
      fading_ = false;
    }
    state = std::make_unique<AnimatorState>(std::move(name));
    return *state;
  }
  // States are held by pointer, so growth of the vector moves none of them and references returned
  // earlier stay valid.
  return *states_.emplace_back(std::make_unique<AnimatorState>(std::move(name)));
}

AnimatorState* Animator::FindState(std::string_view name) const {
  for (const auto& state : states_)
    if (state->Name() == name) return state.get();
  return nullptr;
}

// ---- [Playing] ----

void Animator::Play(std::string_view name, float normalizedTime) {
  AnimatorState* state = FindState(name);
  if (!state) {
    Log::Error(Format("[Animator] {0}: no state '{1}'", gameObject().Name(), name));
    return;
  }
  // Negative and non-finite starts become 0. Values above 1 are kept: 1.5 on a 2 s state is 3 s,
  // which a looping state shows as 1 s and a non-looping one as its end.
  const float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
  current_ = {state, double(start) * double(state->Length()), true};
  previous_ = {};
  fading_ = false;
  snapshots_.clear();
  // Tells an Advance or fire that is still on the stack, when an event callback made this call,
  // that its state is no longer the one playing.
  ++generation_;
}

void Animator::CrossFade(std::string_view name, float seconds) {
  AnimatorState* state = FindState(name);
  if (!state) {
    Log::Error(Format("[Animator] {0}: no state '{1}'", gameObject().Name(), name));
    return;
  }
  // With nothing to blend from, or no time to do it in, this is a plain Play. The negated test
  // also sends NaN this way.
  if (!current_.state || !(seconds > 0.0f)) {
    Play(name);
    return;
  }
  // Lets a caller ask for the same state every frame without restarting the fade each time.
  if (fading_ && current_.state == state) return;

  previous_ = current_;
  previous_.fresh = false;
  current_ = {state, 0.0, true};
  fading_ = true;
  fadeElapsed_ = 0.0;
  fadeSeconds_ = seconds;
  // What only the new state moves blends from where it is now.
  snapshots_.clear();
  // Tracks that both states drive blend from the old state's running pose, so only those without a
  // partner are read from the scene. Where read gives nothing, the track simply starts at the new
  // state's value.
  for (AnimationTrack& track : state->Tracks()) {
    const auto& old = previous_.state->Tracks();
    if (std::any_of(old.begin(), old.end(), [&](const AnimationTrack& t) { return t.SameTarget(track); })) continue;
    if (auto snapshot = read(track, *state)) snapshots_.push_back(std::move(*snapshot));
  }
  ++generation_;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return current_.state ? current_.state->Name() : none;
}

// Counts whole loops too: 5 s into a looping 2 s state gives 2.5. A state without length reports
// 1, as if finished.
float Animator::NormalizedTime() const {
  if (!current_.state) return 0.0f;
  const double length = current_.state->Length();
  return length > 0.0 ? float(current_.time / length) : 1.0f;
}

// Folds the running time into the state: at 5 s, a 2 s state gives 1 s when looping and 2 s when
// not. A zero length is answered first, as fmod by zero would give NaN.
double Animator::localTime(const Playing& playing) {
  const double length = playing.state->Length();
  if (!(length > 0.0)) return 0.0;
  if (!playing.state->Loop()) return std::min(playing.time, length);
  return std::fmod(playing.time, length);
}

// Every enabling starts the default state from its beginning, or the first one added when no
// default is named.
void Animator::OnEnable() {
  if (states_.empty()) return;
  Play(defaultState.empty() ? std::string_view(states_.front()->Name()) : std::string_view(defaultState));
}

void Animator::Update() { Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Advance(float seconds) {
  if (!current_.state) return;
  // Negative and NaN inputs count as 0; the pose is still written then. The fade runs on this dt
  // as well, so at speed 2 a 0.5 s fade takes 0.25 s, whatever the states' own speeds are.
  const double dt = (seconds > 0.0f ? double(seconds) : 0.0) * (speed > 0.0f ? double(speed) : 0.0);
  const uint64_t generation = generation_;
  advance(current_, dt, true);
  if (generation != generation_) return;  // an event started another state; it takes over from the next frame
  if (fading_) {
    advance(previous_, dt, false);
    fadeElapsed_ += dt;
  }
  // Written before the fade is closed, since the last blended pose still needs previous_ and the
  // snapshots.
  applyPose();
  if (fading_ && fadeElapsed_ >= fadeSeconds_) {
    fading_ = false;
    previous_ = {};
    snapshots_.clear();
  }
}

void Animator::advance(Playing& playing, double seconds, bool fireEvents) {
  const AnimatorState& state = *playing.state;
  const double length = state.Length();
  const double from = playing.time;
  double to = from + seconds * double(state.Speed());
  // A non-looping state stops at its end: 1.9 s plus 0.3 s in a 2 s state gives 2 s. Later steps
  // then leave the time unchanged, so an event at the end does not fire again. A looping state's
  // time is not wrapped here but keeps growing; localTime folds it for the pose.
  if (!state.Loop() || !(length > 0.0)) to = std::min(to, std::max(length, 0.0));
  // Hard against a far-off end of a looping state (huge steps, tiny states).
  if (state.Loop() && length > 0.0) to = std::min(to, from + length * kMaxLoopsPerStep);
  // Time and flag are stored before fire because playing refers to current_, which a callback can
  // replace through Play or CrossFade. Writing afterwards would overwrite the new state's start.
  const bool fresh = playing.fresh;
  playing.time = to;
  playing.fresh = false;
  if (fireEvents && (to > from || fresh)) fire(state, from, to, fresh);
}

// ---- [Events] ----

// Every event whose time (or, looping, a time a whole number of lengths later) lies in (from, to], or
// [from, to] for a state that has just started.
void Animator::fire(const AnimatorState& state, double from, double to, bool includeFrom) {
  const double length = state.Length();
  const bool loop = state.Loop() && length > 0.0;
  const uint64_t generation = generation_;
  const Ref<Animator> self(this);
  // Occurrences in time order: walk the loops, and the events of each loop in order.
  const double firstLoop = loop ? std::floor(from / length) : 0.0;
  const double lastLoop = loop ? std::floor(to / length) : 0.0;
  for (double k = firstLoop; k <= lastLoop; k += 1.0) {
    for (const AnimationEvent& event : state.Events()) {
      const double at = double(event.time) + k * length;
      // from is where the last step ended, so leaving it out keeps an event on that boundary from
      // firing twice. A fresh state has had no earlier step, and without the >= its event at time
      // 0 would be lost.
      const bool due = (includeFrom ? at >= from : at > from) && at <= to;
      if (!due) continue;
      if (event.callback) event.callback();
      if (!self || generation != generation_) return;  // destroyed, or another state started
      if (!event.name.empty()) onEvent_.Run(event.name);
      if (!self || generation != generation_) return;
    }
  }
}

// ---- [Pose] ----

Animator::Pose Animator::poseOf(const AnimationTrack& track, const Playing& playing) const {
  // Rotation tracks hold Euler angles and are turned into quaternions here, the form in which
  // applyPose blends and write applies them.
  const glm::vec4 value = track.Evaluate(float(localTime(playing)));
  switch (track.property) {
    case TrackProperty::Rotation:
      return {asVec4(Euler(glm::vec3(value))), nullptr};
    case TrackProperty::Sprite: {
      // The track value is cut to a whole index, so 2.9 picks sprite 2; an index past the list
      // gives no sprite.
      const size_t index = size_t(value.x);
      return {value, index < track.sprites.size() ? track.sprites[index] : nullptr};
    }
    default:
      return {value, nullptr};
  }
}

void Animator::applyPose() {
  AnimatorState& state = *current_.state;
  // The new state's share: 0.1 s into a 0.4 s fade it is 0.25, so a position going from 0 to 10 is
  // written as 2.5.
  const float w = fading_ && fadeSeconds_ > 0.0 ? float(std::min(fadeElapsed_ / fadeSeconds_, 1.0)) : 1.0f;
  for (AnimationTrack& track : state.Tracks()) {
    Pose to = poseOf(track, current_);
    if (!fading_) {
      write(track, state, to);
      continue;
    }
    // The starting side is the old state's moving pose if it drives the same target, else the
    // snapshot taken by CrossFade. With neither, the new value is written unblended.
    std::optional<Pose> from;
    for (const AnimationTrack& old : previous_.state->Tracks())
      if (old.SameTarget(track)) from = poseOf(old, previous_);
    if (!from)
      for (const Snapshot& s : snapshots_)
        if (s.track == &track) from = Pose{s.value, s.sprite};
    if (!from) {
      write(track, state, to);
      continue;
    }
    Pose blended = to;
    switch (track.property) {
      case TrackProperty::Rotation:
        blended.value = asVec4(glm::slerp(asQuat(from->value), asQuat(to.value), w));
        break;
      case TrackProperty::Sprite:
      case TrackProperty::Active:
        if (w < 0.5f) blended = *from;  // no halfway between two pictures: the nearer side shows
        break;
      default:
        blended.value = glm::mix(from->value, to.value, w);
        break;
    }
    write(track, state, blended);
  }
  if (!fading_) return;
  // What the old state moves and the new one does not keeps its motion until the fade is over.
  AnimatorState& old = *previous_.state;
  for (AnimationTrack& track : old.Tracks()) {
    const auto& now = state.Tracks();
    if (std::any_of(now.begin(), now.end(), [&](const AnimationTrack& t) { return t.SameTarget(track); })) continue;
    write(track, old, poseOf(track, previous_));
  }
}

GameObject* Animator::targetOf(AnimationTrack& track, const AnimatorState& state) {
  // The found object is cached in the track, and the path is searched again only when that Ref is
  // empty. A failed search is logged once but repeated on later calls, so an object added
  // afterwards is picked up.
  if (GameObject* found = track.target.get()) return found;
  Transform* at = track.path.empty() ? &transform() : transform().Find(track.path);
  if (!at) {
    if (!track.missingReported)
      Log::Error(Format("[Animator] {0}: state '{1}' has no object at '{2}'", gameObject().Name(), state.Name(),
                        track.path));
    track.missingReported = true;
    return nullptr;
  }
  track.target = &at->gameObject();
  return &at->gameObject();
}

std::optional<Animator::Snapshot> Animator::read(AnimationTrack& track, const AnimatorState& state) {
  GameObject* target = targetOf(track, state);
  if (!target) return std::nullopt;
  Snapshot s{&track, glm::vec4(0.0f), nullptr};
  const Transform& t = target->transform();
  switch (track.property) {
    case TrackProperty::Position: s.value = glm::vec4(t.LocalPosition(), 0.0f); break;
    case TrackProperty::Rotation: s.value = asVec4(t.LocalRotation()); break;
    case TrackProperty::Scale: s.value = glm::vec4(t.LocalScale(), 0.0f); break;
    case TrackProperty::Color:
    case TrackProperty::Sprite: {
      const SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>();
      // Without a renderer there is nothing to blend from, so no snapshot is made.
      if (!renderer) return std::nullopt;
      s.value = renderer->color;
      s.sprite = renderer->sprite;
      break;
    }
    case TrackProperty::Active: s.value.x = target->ActiveSelf() ? 1.0f : 0.0f; break;
    case TrackProperty::Float: return std::nullopt;  // write-only: it starts at the new state's value
  }
  return s;
}

void Animator::write(AnimationTrack& track, const AnimatorState& state, const Pose& pose) {
  GameObject* target = targetOf(track, state);
  if (!target) return;
  Transform& t = target->transform();
  switch (track.property) {
    case TrackProperty::Position: t.SetLocalPosition(glm::vec3(pose.value)); break;
    case TrackProperty::Rotation: t.SetLocalRotation(asQuat(pose.value)); break;
    case TrackProperty::Scale: t.SetLocalScale(glm::vec3(pose.value)); break;
    case TrackProperty::Color:
      if (SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>()) renderer->color = pose.value;
      break;
    case TrackProperty::Sprite:
      if (SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>(); renderer && renderer->sprite != pose.sprite)
        renderer->sprite = pose.sprite;
      break;
    case TrackProperty::Active:
      // Compared first so that SetActive runs only on a real change, not on every frame; values
      // from 0.5 up mean active.
      if (target->ActiveSelf() != (pose.value.x >= 0.5f)) target->SetActive(pose.value.x >= 0.5f);
      break;
    case TrackProperty::Float:
      if (track.setter) track.setter(*target, pose.value.x);
      break;
  }
}

}  // namespace Kestrune::Engine
