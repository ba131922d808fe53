/*
 * Builds a state from chained calls and samples its tracks at a given time. Every track call goes
 * through addTrack, which sorts the typed keys and flattens them into parallel arrays of times and
 * vec4 values, so Evaluate handles positions, colours and flags alike. Sprites, setters and
 * channels do not fit a vec4 and are put on the returned track afterwards. Events are kept in time
 * order as they are inserted, which Length relies on.
 */
#include "engine/animation/AnimatorState.h"

#include <algorithm>
#include <cmath>

namespace Kestrune::Engine {

glm::vec4 AnimationTrack::Evaluate(float time) const {
  if (times.empty()) return glm::vec4(0.0f);
  // The last key at or before `time`.
  const size_t after = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  // Sprites cannot be blended, so x carries an index: with keys at 0 and 0.1, time 0.05 gives
  // after = 1 and index 0. Times before the first key also give 0.
  if (property == TrackProperty::Sprite) return glm::vec4(float(after == 0 ? 0 : after - 1), 0.0f, 0.0f, 0.0f);
  if (after == 0) return values.front();
  if (after == times.size()) return values.back();
  // The two returns above hold the end values outside the keys, so keys i and i + 1 both exist
  // from here on.
  const size_t i = after - 1;
  const bool stepped = interpolation == Interpolation::Step || property == TrackProperty::Active;
  if (stepped) return values[i];

  const float span = times[i + 1] - times[i];
  // Negated so that a NaN span also leaves here instead of reaching the division.
  if (!(span > 0.0f)) return values[i + 1];
  const float u = (time - times[i]) / span;
  if (interpolation == Interpolation::Linear) return values[i] + (values[i + 1] - values[i]) * u;

  // Cubic Hermite with tangents through the neighbouring keys (flat at the ends).
  const auto tangent = [&](size_t k) {
    if (k == 0 || k + 1 >= times.size()) return glm::vec4(0.0f);
    const float wide = times[k + 1] - times[k - 1];
    return wide > 0.0f ? (values[k + 1] - values[k - 1]) / wide : glm::vec4(0.0f);
  };
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f, h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2, h11 = u3 - u2;
  // Tangents are in value per second while u covers the whole span, hence the factor span. At u =
  // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
  return values[i] * h00 + tangent(i) * (h10 * span) + values[i + 1] * h01 + tangent(i + 1) * (h11 * span);
}

AnimatorState& AnimatorState::SetLoop(bool loop) {
  loop_ = loop;
  return *this;
}

AnimatorState& AnimatorState::SetSpeed(float speed) {
  speed_ = speed > 0.0f ? speed : 0.0f;  // NaN too
  return *this;
}

template <typename T, typename ToVec4>
AnimationTrack& AnimatorState::addTrack(std::string path, TrackProperty property, std::vector<Keyframe<T>>& keys,
                                        Interpolation interpolation, ToVec4 toVec4) {
  // Sorts the caller's vector in place, which SpriteTrack depends on. Stable, so of two keys at
  // one time the later given wins in Evaluate, making an instant jump.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  AnimationTrack& track = tracks_.emplace_back();
  track.path = std::move(path);
  track.property = property;
  track.interpolation = interpolation;
  for (auto& key : keys) {
    // Clamped after sorting, which keeps the order: -0.5 and 0.2 become 0 and 0.2.
    track.times.push_back(std::max(key.time, 0.0f));
    track.values.push_back(toVec4(key));
  }
  // A reference into tracks_: adding another track may reallocate the vector and leave it
  // dangling.
  return track;
}

AnimatorState& AnimatorState::PositionTrack(std::string path, std::vector<Keyframe<glm::vec3>> keys,
                                            Interpolation interpolation) {
  addTrack(std::move(path), TrackProperty::Position, keys, interpolation,
           [](const auto& k) { return glm::vec4(k.value, 0.0f); });
  return *this;
}

AnimatorState& AnimatorState::RotationTrack(std::string path, std::vector<Keyframe<glm::vec3>> eulerKeys,
                                            Interpolation interpolation) {
  addTrack(std::move(path), TrackProperty::Rotation, eulerKeys, interpolation,
           [](const auto& k) { return glm::vec4(k.value, 0.0f); });
  return *this;
}

AnimatorState& AnimatorState::ScaleTrack(std::string path, std::vector<Keyframe<glm::vec3>> keys,
                                         Interpolation interpolation) {
  addTrack(std::move(path), TrackProperty::Scale, keys, interpolation,
           [](const auto& k) { return glm::vec4(k.value, 0.0f); });
  return *this;
}

AnimatorState& AnimatorState::ColorTrack(std::string path, std::vector<Keyframe<Color>> keys,
                                         Interpolation interpolation) {
  addTrack(std::move(path), TrackProperty::Color, keys, interpolation, [](const auto& k) { return k.value; });
  return *this;
}

AnimatorState& AnimatorState::SpriteTrack(std::string path,
                                          std::vector<Keyframe<std::shared_ptr<const Sprite>>> keys) {
  AnimationTrack& track = addTrack(std::move(path), TrackProperty::Sprite, keys, Interpolation::Step,
                                   [](const auto&) { return glm::vec4(0.0f); });
  // The keys are sorted by now, so sprite n belongs to times[n] and to the index Evaluate returns.
  for (auto& key : keys) track.sprites.push_back(std::move(key.value));
  return *this;
}

AnimatorState& AnimatorState::ActiveTrack(std::string path, std::vector<Keyframe<bool>> keys) {
  addTrack(std::move(path), TrackProperty::Active, keys, Interpolation::Step,
           [](const auto& k) { return glm::vec4(k.value ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f); });
  return *this;
}

AnimatorState& AnimatorState::FloatTrack(std::string path, std::string channel, std::vector<Keyframe<float>> keys,
                                         std::function<void(GameObject&, float)> setter,
                                         Interpolation interpolation) {
  AnimationTrack& track = addTrack(std::move(path), TrackProperty::Float, keys, interpolation,
                                   [](const auto& k) { return glm::vec4(k.value, 0.0f, 0.0f, 0.0f); });
  track.channel = std::move(channel);
  track.setter = std::move(setter);
  return *this;
}

AnimatorState& AnimatorState::AddEvent(float time, std::string name) {
  AnimationEvent event{std::max(time, 0.0f), std::move(name), {}};
  // upper_bound puts a new event behind those of the same time, so equal times keep the order of
  // the calls.
  events_.insert(std::upper_bound(events_.begin(), events_.end(), event.time,
                                  [](float t, const AnimationEvent& e) { return t < e.time; }),
                 std::move(event));
  return *this;
}

AnimatorState& AnimatorState::AddEvent(float time, std::function<void()> callback) {
  AddEvent(time, std::string());
  // The one just inserted is the last of its time.
  auto it = std::upper_bound(events_.begin(), events_.end(), std::max(time, 0.0f),
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  // The search must clamp like the insertion did: a time of -1 was stored as 0, and searching for
  // -1 would find begin(), with nothing before it.
  std::prev(it)->callback = std::move(callback);
  return *this;
}

float AnimatorState::Length() const {
  float length = 0.0f;
  for (const AnimationTrack& track : tracks_) length = std::max(length, track.Length());
  // An event may outlast the keys: tracks ending at 0.4 with an event at 0.6 make a length of 0.6.
  // With neither, it is 0.
  if (!events_.empty()) length = std::max(length, events_.back().time);
  return length;
}

}  // namespace Kestrune::Engine
