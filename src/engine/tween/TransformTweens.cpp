// Transform shortcuts.
//   [Access]     how a tween reads and writes one property of a transform
//   [Rotate]     Euler or shortest-way rotations
//   [Punch]      decaying swings around the start
//   [Shake]      random swings around the start
//   [Path]       even-speed moves through waypoints
//   [Jump]       moves in hops
//   [Shortcuts]  the public functions
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"  // Transform.h alone leaves GameObject incomplete
#include "engine/tween/LerpValue.h"
#include "engine/tween/TweenManager.h"

namespace Kestrune::Engine {
namespace {

using detail::TweenValue;
using detail::ValueMath;

// ---- [Access] ----

struct PositionAccess {
  // Not owned. The shortcuts also hand this address to MakeTween as the tween's target.
  Transform* t;
  bool local;
  glm::vec3 Read() const { return local ? t->LocalPosition() : t->Position(); }
  void Write(glm::vec3 v) const {
    if (local)
      t->SetLocalPosition(v);
    else
      t->SetPosition(v);
  }
};

// One component of a position, with axis 0, 1 or 2 for x, y or z. Writing goes through the whole
// vector, so in world space a single-axis tween still passes through the parent's inverse matrix.
struct PositionAxisAccess {
  PositionAccess position;
  int axis;
  float Read() const { return position.Read()[axis]; }
  void Write(float v) const {
    glm::vec3 p = position.Read();  // the other axes as they are now: another tween may move them
    p[axis] = v;
    position.Write(p);
  }
};

struct ScaleAccess {
  Transform* t;
  glm::vec3 Read() const { return t->LocalScale(); }
  void Write(glm::vec3 v) const { t->SetLocalScale(v); }
};

// The scale counterpart of PositionAxisAccess; the other two components are read again at each
// write, so tweens on different axes can run together.
struct ScaleAxisAccess {
  Transform* t;
  int axis;
  float Read() const { return t->LocalScale()[axis]; }
  void Write(float v) const {
    glm::vec3 s = t->LocalScale();
    s[axis] = v;
    t->SetLocalScale(s);
  }
};

// Rotation in local or world space. Both setters end in SetLocalRotation, which normalizes, so an
// interpolated quaternion need not have exact unit length.
struct RotationAccess {
  Transform* t;
  bool local;
  glm::quat Read() const { return local ? t->LocalRotation() : t->Rotation(); }
  void Write(const glm::quat& q) const {
    if (local)
      t->SetLocalRotation(q);
    else
      t->SetRotation(q);
  }
};

// ---- [Rotate] ----

class RotateValue final : public TweenValue {
 public:
  RotateValue(RotationAccess access, glm::vec3 end, RotateMode mode) : access_(access), given_(end), mode_(mode) {}

  void Start(bool relative, float) override {
    // The first capture wins. After MakeFrom has written the starting pose, a later Start must not
    // read that pose back as if it were the original one.
    if (captured_) return;
    captured_ = true;
    const glm::quat current = access_.Read();
    // Angles are interpolated as plain numbers when whole turns matter: 0 to 720 turns twice,
    // whereas as quaternions both ends would be the same pose. Relative rotations add degrees, so
    // they take this way too.
    euler_ = mode_ == RotateMode::FastBeyond360 || relative;
    if (euler_) {
      // These angles come back in [0, 360), whatever numbers were used to set the pose: one set as
      // -10 starts at 350.
      startEuler_ = ToEuler(current);
      endEuler_ = relative ? startEuler_ + given_ : given_;
    } else {
      start_ = current;
      end_ = Euler(given_);
    }
  }

  // Reverses the roles: the given value becomes the start and the current pose the end. With a
  // current angle of 90 and a relative 30, it runs from 120 to 90.
  bool MakeFrom(bool relative) override {
    if (captured_) return true;
    captured_ = true;
    const glm::quat current = access_.Read();
    euler_ = mode_ == RotateMode::FastBeyond360 || relative;
    if (euler_) {
      endEuler_ = ToEuler(current);
      startEuler_ = relative ? endEuler_ + given_ : given_;
      // Written at once, so the transform shows the starting pose before the first Apply.
      access_.Write(Euler(startEuler_));
    } else {
      start_ = Euler(given_);
      end_ = current;
      access_.Write(start_);
    }
    return true;
  }

  void Apply(float eased, int64_t, int64_t increments) override {
    if (euler_) {
      glm::vec3 v = ValueMath<glm::vec3>::Lerp(startEuler_, endEuler_, eased);
      // The shift is made on the angles, before Euler() folds them into a quaternion and whole
      // turns are lost.
      if (increments != 0) v = ValueMath<glm::vec3>::Increment(v, startEuler_, endEuler_, increments);
      access_.Write(Euler(v));
    } else {
      glm::quat q = ValueMath<glm::quat>::Lerp(start_, end_, eased);
      if (increments != 0) q = ValueMath<glm::quat>::Increment(q, start_, end_, increments);
      access_.Write(q);
    }
  }

  float Distance() const override {
    if (euler_) {
      // The largest change on one axis, in degrees: from (0, 90, 0) to (30, 45, 0) it is 45.
      const glm::vec3 d = glm::abs(endEuler_ - startEuler_);
      return std::max({d.x, d.y, d.z});
    }
    return ValueMath<glm::quat>::Distance(start_, end_);
  }

 private:
  RotationAccess access_;
  glm::vec3 given_;
  RotateMode mode_;
  // Set by whichever of Start and MakeFrom runs first.
  bool captured_ = false;
  // Tells which pair below holds the end points; the other pair keeps its defaults and is not
  // read.
  bool euler_ = false;
  glm::vec3 startEuler_{0.0f}, endEuler_{0.0f};
  glm::quat start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
};

// ---- [Punch] ----
// Punch and shake share how an offset lands on the transform.

enum class Channel { Position, Scale, Rotation };

// Remembers the pose at the start and places each offset against it. Offsets therefore never add
// up from frame to frame, and a zero offset restores the start.
struct OffsetTarget {
  Transform* t;
  Channel channel;
  glm::vec3 startVector{0.0f};
  glm::quat startRotation{1, 0, 0, 0};

  void Capture() {
    // Rotation also stores the position here, but Write does not use it for that channel.
    startVector = channel == Channel::Scale ? t->LocalScale() : t->LocalPosition();
    startRotation = t->LocalRotation();
  }
  void Write(glm::vec3 offset) const {
    switch (channel) {
      case Channel::Position: t->SetLocalPosition(startVector + offset); break;
      case Channel::Scale: t->SetLocalScale(startVector + offset); break;
      // Multiplied on the right, so the offset, in degrees, turns about the object's own axes at
      // the start pose.
      case Channel::Rotation: t->SetLocalRotation(startRotation * Euler(offset)); break;
    }
  }
};

// A sine whose swings shrink linearly to nothing; the ones away from punch are scaled by elasticity.
class PunchValue final : public TweenValue {
 public:
  PunchValue(Transform& t, Channel channel, glm::vec3 punch, int vibrato, float elasticity)
      : target_{&t, channel}, punch_(punch), vibrato_(std::max(1, vibrato)),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

  void Start(bool, float duration) override {
    target_.Capture();
    // Two half swings per vibration: vibrato 10 over 0.5 seconds gives 10. The lower bound of 2
    // leaves room for a swing each way, and the upper bound also keeps the conversion to int in
    // range. A whole number brings the sine back to zero at the end.
    halfSwings_ = int(std::clamp(std::round(2.0 * vibrato_ * double(duration)), 2.0, 10000.0));
  }

  void Apply(float eased, int64_t, int64_t) override {
    const float u = std::clamp(eased, 0.0f, 1.0f);
    float wave = std::sin(std::numbers::pi_v<float> * float(halfSwings_) * u);
    // With elasticity 0 the object never swings to the side away from the punch.
    if (wave < 0.0f) wave *= elasticity_;
    // With 2 half swings and elasticity 0.5, u = 0.25 gives 0.75 of the punch and u = 0.75 gives
    // -0.125 of it. The factor 1 - u makes the offset exactly zero at the end, even though the
    // float sine is only close to zero.
    target_.Write(punch_ * ((1.0f - u) * wave));
  }

 private:
  OffsetTarget target_;
  glm::vec3 punch_;
  int vibrato_;
  float elasticity_;
  // Depends on the duration, so it is known only once Start has run.
  int halfSwings_ = 2;
};

// Well-mixed bits from a counter, so each loop's shake can be drawn again from one seed.
uint64_t SplitMix(uint64_t& state) {
  // Advances the caller's state, so successive calls give successive draws. Unsigned arithmetic
  // wraps, which makes the overflow here and in the products well defined.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is therefore just below 1
// and cannot round up to it.
float Unit(uint64_t& state) { return float(SplitMix(state) >> 40) / float(1u << 24); }  // [0, 1)

// Straight lines between random points; the first and the last are the start itself.
class ShakeValue final : public TweenValue {
 public:
  ShakeValue(Transform& t, Channel channel, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
      : target_{&t, channel}, strength_(strength), vibrato_(std::max(1, vibrato)),
        randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

  void Start(bool, float duration) override {
    target_.Capture();
    // Vibrato counts segments per second: 10 over one second gives 10 segments and 11 points, 9 of
    // them random. At least 2 segments are needed to have one random point between the fixed ends.
    const int segments = int(std::clamp(std::round(double(vibrato_) * double(duration)), 2.0, 1000.0));
    points_.assign(size_t(segments) + 1, glm::vec3(0.0f));
    // Drawn once per Start from the shared engine; build() derives the points of each loop from it
    // without touching that engine again.
    seed_ = Random::Engine()();
  }

  void Apply(float eased, int64_t loop, int64_t) override {
    // Points are rebuilt only when the loop number changes, so frames within one loop follow the
    // same line.
    if (loop != builtFor_) build(loop);
    const int segments = int(points_.size()) - 1;
    const float x = std::clamp(eased, 0.0f, 1.0f) * float(segments);
    // At eased = 1, x equals the segment count; holding i one lower keeps i + 1 inside the points
    // and lets the mix reach the last one. With 10 segments, eased 0.25 gives x = 2.5, halfway
    // from point 2 to point 3.
    const int i = std::min(int(x), segments - 1);
    target_.Write(glm::mix(points_[size_t(i)], points_[size_t(i) + 1], x - float(i)));
  }

 private:
  void build(int64_t loop) {
    builtFor_ = loop;
    // The same seed and loop number give the same sequence, so returning to an earlier loop
    // redraws the same shake.
    uint64_t state = seed_ ^ (uint64_t(loop) * 0xD1B54A32D192ED03ull);
    const int segments = int(points_.size()) - 1;
    float angle = Unit(state) * 360.0f;
    // Leaves out both end points, which keep the zero offset from Start.
    for (int i = 1; i < segments; ++i) {
      const float a = glm::radians(angle);
      glm::vec3 dir(std::cos(a), std::sin(a), Unit(state) * 2.0f - 1.0f);
      // Full strength on the axis that leads, so a shake along one axis never comes out feeble.
      float lead = 0.0f;
      // Axes without strength do not count. For strength (1, 0, 0) and a direction with x = 0.2,
      // lead is 0.2 and x is stretched to 1.
      for (int k = 0; k < 3; ++k)
        if (strength_[k] != 0.0f) lead = std::max(lead, std::fabs(dir[k]));
      // A direction with almost nothing on the active axes is left as it is, since dividing would
      // blow it up.
      if (lead > 1e-3f) dir /= lead;
      const float fade = fadeOut_ ? 1.0f - float(i) / float(segments) : 1.0f;
      points_[size_t(i)] = dir * strength_ * fade;
      // Turns roughly back each time. Randomness 0 alternates between two opposite directions in
      // the xy plane, 90 turns by 90 to 270 degrees, and 180 allows any turn.
      angle += 180.0f + (Unit(state) * 2.0f - 1.0f) * randomness_;
    }
  }

  OffsetTarget target_;
  glm::vec3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  uint64_t seed_ = 0;
  int64_t builtFor_ = -1;
  // Offsets from the captured start, one more than there are segments.
  std::vector<glm::vec3> points_;
};

// ---- [Path] ----

glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes. The slope at p1 is half of
  // p2 - p0, which neighbouring segments share, so the curve has no kinks at the waypoints.
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

class PathValue final : public TweenValue {
 public:
  PathValue(PositionAccess access, std::vector<glm::vec3> waypoints, PathOptions options)
      : access_(access), waypoints_(std::move(waypoints)), options_(options) {}

  void Start(bool relative, float) override {
    const glm::vec3 start = access_.Read();
    // The current position is always the first point, so the list never becomes empty and callers
    // need not pass it.
    points_.assign(1, start);
    for (const glm::vec3& w : waypoints_) {
      // Relative waypoints are all offsets from the start, not from the waypoint before.
      const glm::vec3 p = relative ? start + w : w;
      // A repeated point (callers often pass the start again) would make a curve loop back on itself.
      if (glm::distance(p, points_.back()) > 1e-5f) points_.push_back(p);
    }
    measure();
  }

  void Apply(float eased, int64_t, int64_t increments) override {
    const glm::vec3 at = pointAt(eased);
    // Each increment moves the path on by its whole displacement, from first point to last.
    // pointAt() clamps, so an ease that overshoots waits at the end of the path.
    access_.Write(at + (points_.back() - points_.front()) * float(increments));
    if (!options_.lookAhead) return;
    const float f = std::clamp(eased, 0.0f, 1.0f);
    // The minimum keeps the two compared points apart. With a look-ahead of 0.1 at f = 0.95, the
    // direction runs from the point at 0.9 to the current one.
    const float ahead = std::max(*options_.lookAhead, 1e-3f);
    // Near the end, look along the last stretch instead of at the end point itself.
    const glm::vec3 dir = f + ahead <= 1.0f ? pointAt(f + ahead) - at : at - pointAt(1.0f - ahead);
    // Too short to normalize, as on a path with a single point: the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-10f) return;
    const glm::vec3 forward = glm::normalize(dir);
    // A look rotation needs an up vector that is not parallel to the direction, so nearly vertical
    // travel switches to z.
    const glm::vec3 up = std::fabs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The left-handed form turns +z along the path, matching Transform::Forward(). It is written
    // in the same space as the position.
    RotationAccess{access_.t, access_.local}.Write(glm::quatLookAtLH(forward, up));
  }

  // Arc length of the path, or 0 before Start has measured it.
  float Distance() const override { return lengths_.empty() ? 0.0f : lengths_.back(); }

 private:
  int samplesPerSegment() const {
    // One sample is enough for a straight segment, as equal steps of u already cover equal
    // distances.
    return options_.type == PathType::Linear ? 1 : std::clamp(options_.resolution, 1, 100);
  }

  glm::vec3 sample(size_t segment, float u) const {
    if (options_.type == PathType::Linear) return glm::mix(points_[segment], points_[segment + 1], u);
    // Beyond the ends the curve continues straight (mirrored neighbours), so it leaves and arrives at speed.
    const size_t last = points_.size() - 1;
    // For points at 0 and 10 the neighbour before the first is -10, which makes the slope there
    // point straight along the segment.
    const glm::vec3 before = segment == 0 ? 2.0f * points_[0] - points_[1] : points_[segment - 1];
    const glm::vec3 after = segment + 2 > last ? 2.0f * points_[last] - points_[last - 1] : points_[segment + 2];
    return CatmullRom(before, points_[segment], points_[segment + 1], after, u);
  }

  // Arc length up to each sample, so progress maps to distance and the speed stays even.
  void measure() {
    // A path with one point has no segments; lengths_ then holds a single 0, which pointAt() can
    // still read.
    const size_t segments = points_.size() - 1;
    const size_t res = size_t(samplesPerSegment());
    lengths_.assign(segments * res + 1, 0.0f);
    glm::vec3 previous = points_.front();
    for (size_t k = 1; k < lengths_.size(); ++k) {
      // The last k would give a segment index one past the end, so the final point is taken
      // directly.
      const glm::vec3 p = k == lengths_.size() - 1 ? points_.back() : sample(k / res, float(k % res) / float(res));
      lengths_[k] = lengths_[k - 1] + glm::distance(previous, p);
      previous = p;
    }
  }

  glm::vec3 pointAt(float fraction) const {
    const float total = lengths_.back();
    const float d = std::clamp(fraction, 0.0f, 1.0f) * total;
    // Also ensures that a sample longer than d exists, which the search below needs for k + 1 to
    // be valid.
    if (points_.size() < 2 || d >= total) return points_.back();
    // Finds the last sample at or before distance d. With lengths 0, 4, 10 and fraction 0.5, d is
    // 5, k is 1 and within is 1/6.
    const size_t k = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin()) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    const float within = span > 0.0f ? (d - lengths_[k]) / span : 0.0f;
    const size_t res = size_t(samplesPerSegment());
    // Splits the sample index into segment and place: with res 10, k = 23 and within = 0.5, it is
    // segment 2 at u = 0.35.
    return sample(k / res, (float(k % res) + within) / float(res));
  }

  PositionAccess access_;
  std::vector<glm::vec3> waypoints_;
  PathOptions options_;
  std::vector<glm::vec3> points_;
  // Running distance at each sample, never decreasing, as the binary search requires.
  std::vector<float> lengths_;
};

// ---- [Jump] ----

class JumpValue final : public TweenValue {
 public:
  JumpValue(PositionAccess access, glm::vec3 end, float power, int jumps)
      : access_(access), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

  void Start(bool relative, float) override {
    start_ = access_.Read();
    if (relative) end_ += start_;
  }

  void Apply(float eased, int64_t, int64_t increments) override {
    glm::vec3 p = ValueMath<glm::vec3>::Lerp(start_, end_, eased);
    if (increments != 0) p = ValueMath<glm::vec3>::Increment(p, start_, end_, increments);
    // With 2 jumps, eased 0.25 gives 0.5 hops, the top of the first one, where the height added is
    // exactly power_. At eased 1 the fraction is 0, so the last hop lands on the end point.
    const float hops = std::clamp(eased, 0.0f, 1.0f) * float(jumps_);
    const float within = hops - std::floor(hops);
    p.y += power_ * 4.0f * within * (1.0f - within);  // one parabola per hop
    access_.Write(p);
  }

  // Straight-line distance; the height of the hops is not counted.
  float Distance() const override { return glm::distance(start_, end_); }

 private:
  PositionAccess access_;
  glm::vec3 start_{0.0f};
  glm::vec3 end_;
  float power_;
  int jumps_;
};

// ---- [Shortcuts] ----

template <typename T, typename Access>
Tween Lerp(Transform& t, Access access, T end, float duration) {
  // The address of t becomes the tween's target, the same key that DOKill uses.
  return detail::MakeTween(detail::MakeLerp<T>(std::move(access), end), duration, &t);
}

Tween Move(Transform& t, bool local, glm::vec3 end, float duration) {
  return Lerp<glm::vec3>(t, PositionAccess{&t, local}, end, duration);
}

Tween MoveAxis(Transform& t, bool local, int axis, float end, float duration) {
  return Lerp<float>(t, PositionAxisAccess{{&t, local}, axis}, end, duration);
}

Tween ScaleAxis(Transform& t, int axis, float end, float duration) {
  return Lerp<float>(t, ScaleAxisAccess{&t, axis}, end, duration);
}

// Punch and shake bring their own timing; another curve would squeeze their swings together at one
// end.
Tween Linear(Tween tween) {
  tween.SetEase(Ease::Linear);
  return tween;
}

Tween Punch(Transform& t, Channel channel, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Linear(detail::MakeTween(std::make_unique<PunchValue>(t, channel, punch, vibrato, elasticity), duration, &t));
}

Tween Shake(Transform& t, Channel channel, float duration, glm::vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
  return Linear(detail::MakeTween(
      std::make_unique<ShakeValue>(t, channel, strength, vibrato, randomness, fadeOut), duration, &t));
}

}  // namespace

Tween DOMove(Transform& t, glm::vec3 end, float duration) { return Move(t, false, end, duration); }
Tween DOMoveX(Transform& t, float end, float duration) { return MoveAxis(t, false, 0, end, duration); }
Tween DOMoveY(Transform& t, float end, float duration) { return MoveAxis(t, false, 1, end, duration); }
Tween DOMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, false, 2, end, duration); }
Tween DOLocalMove(Transform& t, glm::vec3 end, float duration) { return Move(t, true, end, duration); }
Tween DOLocalMoveX(Transform& t, float end, float duration) { return MoveAxis(t, true, 0, end, duration); }
Tween DOLocalMoveY(Transform& t, float end, float duration) { return MoveAxis(t, true, 1, end, duration); }
Tween DOLocalMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, true, 2, end, duration); }

// Unlike the quaternion shortcuts, this one takes degrees, and mode decides whether turns beyond
// 360 are kept.
Tween DORotate(Transform& t, glm::vec3 end, float duration, RotateMode mode) {
  return detail::MakeTween(std::make_unique<RotateValue>(RotationAccess{&t, false}, end, mode), duration, &t);
}

Tween DOLocalRotate(Transform& t, glm::vec3 end, float duration, RotateMode mode) {
  return detail::MakeTween(std::make_unique<RotateValue>(RotationAccess{&t, true}, end, mode), duration, &t);
}

Tween DORotateQuaternion(Transform& t, glm::quat end, float duration) {
  return Lerp<glm::quat>(t, RotationAccess{&t, false}, end, duration);
}

Tween DOLocalRotateQuaternion(Transform& t, glm::quat end, float duration) {
  return Lerp<glm::quat>(t, RotationAccess{&t, true}, end, duration);
}

Tween DOScale(Transform& t, glm::vec3 end, float duration) {
  return Lerp<glm::vec3>(t, ScaleAccess{&t}, end, duration);
}
// The same end value on all three axes.
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, glm::vec3(end), duration); }
Tween DOScaleX(Transform& t, float end, float duration) { return ScaleAxis(t, 0, end, duration); }
Tween DOScaleY(Transform& t, float end, float duration) { return ScaleAxis(t, 1, end, duration); }
Tween DOScaleZ(Transform& t, float end, float duration) { return ScaleAxis(t, 2, end, duration); }

// Punches act on local values, whichever channel they use.
Tween DOPunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}

// The punch is in degrees about each axis.
Tween DOPunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut);
}

// One strength for all three axes, so no axis is left out when build() picks the leading one.
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Position, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Rotation, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Scale, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween DOPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
  return detail::MakeTween(
      std::make_unique<PathValue>(PositionAccess{&t, false}, std::move(waypoints), options), duration, &t);
}

Tween DOLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
  return detail::MakeTween(
      std::make_unique<PathValue>(PositionAccess{&t, true}, std::move(waypoints), options), duration, &t);
}

Tween DOJump(Transform& t, glm::vec3 end, float jumpPower, int numJumps, float duration) {
  return detail::MakeTween(std::make_unique<JumpValue>(PositionAccess{&t, false}, end, jumpPower, numJumps),
                           duration, &t);
}

Tween DOLocalJump(Transform& t, glm::vec3 end, float jumpPower, int numJumps, float duration) {
  return detail::MakeTween(std::make_unique<JumpValue>(PositionAccess{&t, true}, end, jumpPower, numJumps),
                           duration, &t);
}

// Reaches tweens through the target address, so it covers moves, rotations and scales of this
// transform alike.
int DOKill(Transform& t, bool complete) { return TweenManager::Instance().Kill(&t, complete); }

}  // namespace Kestrune::Engine
