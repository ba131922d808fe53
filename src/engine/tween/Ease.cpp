/*
 * Maps a tween's progress to its eased fraction with closed formulas. The short EvaluateEase looks
 * up the ease's default parameter and period and passes them to the long one, which settles both
 * ends of the range first and then picks a formula by ease. The helpers in the anonymous namespace
 * hold the bounce, elastic and power shapes that several cases share. Nothing is stored between
 * calls, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Kestrune::Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas of equal curvature. As n is d squared, the first reaches 1 at t = 1 / d; the
// others dip to 0.75, 0.9375 and 0.984375 and climb back to 1 where the next piece begins, so the
// curve has no jumps.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic swing of amplitude a start from 0.
float ElasticShift(float& a, float p) {
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  // With this shift the sine is -1 / a at the swing's origin, which times a gives -1; OutElastic's
  // + 1 then cancels it. a is raised to 1 through the reference first, because asin takes nothing
  // above 1.
  return p / kTwoPi * std::asin(1.0f / a);
}

float InElastic(float t, float a, float p) {
  const float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  const float s = ElasticShift(a, p);
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  const float s = ElasticShift(a, p);
  // t now runs from -1 to 1, and both branches give 0.5 at 0, where they meet.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * (a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
  // Both halves reach 0.5 at the middle. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t =
  // 0.75 gives 1 - 0.125 / 2 = 0.9375.
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float DefaultEaseParameter(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return kBackOvershoot;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return kElasticAmplitude;
    default:
      return 0.0f;
  }
}

float DefaultEasePeriod(Ease ease) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
      return kElasticPeriod;
    case Ease::InOutElastic:
      return kElasticPeriod * 1.5f;  // both halves swing, so each gets a longer period
    default:
      return 0.0f;
  }
}

float EvaluateEase(Ease ease, float t) {
  return EvaluateEase(ease, t, DefaultEaseParameter(ease), DefaultEasePeriod(ease));
}

float EvaluateEase(Ease ease, float t, float a, float p) {
  // Exact ends whatever the rounding of the formulas: a tween must land on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // p divides in the elastic formulas, so zero or less is replaced.
  if (p <= 0.0f) p = kElasticPeriod;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // Negative while t < a / (a + 1), about 0.63 for the default overshoot.
    case Ease::InBack: return t * t * ((a + 1.0f) * t - a);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((a + 1.0f) * u + a) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = a * 1.525f;
      const float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
    }
    case Ease::InElastic: return InElastic(t, a, p);
    case Ease::OutElastic: return OutElastic(t, a, p);
    case Ease::InOutElastic: return InOutElastic(t, a, p);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace Kestrune::Engine
