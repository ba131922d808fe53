// Inside the tween library: the value every straight "from start to end" tween uses, over an accessor that
// reads and writes the animated property (a transform's position, a getter and setter pair…).
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenNode.h"

namespace Kestrune::Engine::detail {

// Vectors and floats.
template <typename T>
struct ValueMath {
  static T Lerp(const T& a, const T& b, float t) {
    if (t == 1.0f) return b;  // the end exactly, whatever b - a rounded to
    const T v = a + (b - a) * t;
    // Rounding can step an ulp past an end; an ease that does not overshoot never leaves the segment.
    if (t >= 0.0f && t <= 1.0f) return glm::clamp(v, glm::min(a, b), glm::max(a, b));
    // Back and Elastic give values outside [0, 1], which carry on past the ends unclamped.
    return v;
  }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Increment(const T& v, const T& a, const T& b, int64_t k) { return v + (b - a) * float(k); }
  static float Distance(const T& a, const T& b) { return glm::distance(a, b); }
};

template <>
struct ValueMath<int> {
  // The bounds are applied before the cast, since converting a double beyond int's range is
  // undefined. Halves round away from zero: 0 to 10 at 0.25 gives 2.5, then 3.
  static int Clamp(double v) { return int(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX))); }
  static int Lerp(int a, int b, float t) {
    if (t == 1.0f) return b;
    return Clamp(double(a) + (double(b) - double(a)) * double(t));
  }
  static int Add(int a, int b) { return Clamp(double(a) + double(b)); }
  static int Increment(int v, int a, int b, int64_t k) { return Clamp(double(v) + (double(b) - a) * double(k)); }
  static float Distance(int a, int b) { return float(std::fabs(double(b) - double(a))); }
};

template <>
struct ValueMath<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return glm::slerp(a, b, t);  // the short way round
  }
  // b acts about a's own axes, while Delta and Increment below multiply on the left: Delta(a, b) *
  // a = b.
  static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
  static glm::quat Delta(const glm::quat& a, const glm::quat& b) {
    glm::quat d = b * glm::inverse(a);
    // d and -d are the same rotation; the one with w >= 0 has an angle of at most 180 degrees.
    if (d.w < 0) d = -d;
    return d;
  }
  static glm::quat Increment(const glm::quat& v, const glm::quat& a, const glm::quat& b, int64_t k) {
    const glm::quat d = Delta(a, b);
    const float angle = glm::angle(d);
    if (angle < 1e-6f) return v;
    // A quaternion repeats after 720 degrees, not 360, so that is the modulus: 90 degrees times 9
    // is 810, taken as 90.
    return glm::angleAxis(float(std::fmod(double(angle) * double(k), 4.0 * std::numbers::pi)), glm::axis(d)) * v;
  }
  static float Distance(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(Delta(a, b))); }
};

template <typename T, typename Access>
class LerpValue final : public TweenValue {
 public:
  LerpValue(Access access, T end) : access_(std::move(access)), end_(end) {}

  // Does nothing once the ends are known, so a start and end set by MakeFrom survive a later
  // Start.
  void Start(bool relative, float) override {
    if (captured_) return;
    captured_ = true;
    start_ = access_.Read();
    if (relative) end_ = ValueMath<T>::Add(start_, end_);
  }

  // Turns the tween round: the value now becomes the end, and the start is written at once.
  // Relative with 5 now and 3 given runs from 8 to 5; start_ must be worked out before end_ is
  // overwritten.
  bool MakeFrom(bool relative) override {
    if (captured_) return true;
    captured_ = true;
    const T current = access_.Read();
    start_ = relative ? ValueMath<T>::Add(current, end_) : end_;
    end_ = current;
    access_.Write(start_);
    return true;
  }

  void Apply(float eased, int64_t, int64_t increments) override {
    T v = ValueMath<T>::Lerp(start_, end_, eased);
    // Moves v on by whole start-to-end spans: from 2 to 5 with 2 increments adds 6.
    if (increments != 0) v = ValueMath<T>::Increment(v, start_, end_, increments);
    access_.Write(v);
  }

  float Distance() const override { return ValueMath<T>::Distance(start_, end_); }

 private:
  Access access_;
  T start_{};
  T end_;
  bool captured_ = false;
};

template <typename T, typename Access>
std::unique_ptr<TweenValue> MakeLerp(Access access, T end) {
  return std::make_unique<LerpValue<T, Access>>(std::move(access), end);
}

}  // namespace Kestrune::Engine::detail
