// Easing curves: they map a tween's progress t in [0, 1] to the fraction of its change that is applied.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot on the way.
#pragma once

#include <functional>

namespace Kestrune::Engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// A curve of one's own: progress in, fraction out.
using EaseCurve = std::function<float(float)>;

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticAmplitude = 1.0f;
inline constexpr float kElasticPeriod = 0.3f;

// The parameters an ease uses when none are given: the overshoot of Back, the amplitude and period of
// Elastic (0 for the others, which take none).
float DefaultEaseParameter(Ease ease);
float DefaultEasePeriod(Ease ease);

float EvaluateEase(Ease ease, float t);
// overshootOrAmplitude: how far Back overshoots, or how high Elastic swings (below 1 counts as 1);
// period: the length of one Elastic swing as a fraction of the tween. Ignored by the other eases.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period);

}  // namespace Kestrune::Engine
