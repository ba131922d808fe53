/*
 * Calls EvaluateEase directly, with no tween or clock in between. One test runs through a list of
 * eases and checks their ends, another compares single points with known values, and the last
 * samples whole curves to see how far they overshoot. SCOPED_TRACE names the ease in a failure by
 * its enum number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace Kestrune::Engine {
namespace {

// The endpoint test covers just the eases listed here, so a new one has to be added by hand.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,   Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(EaseTest, EveryEaseStartsExactlyAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(int(ease));
    // Compared without a tolerance. InExpo gives 0.03125 at 0.5, which is 2 to the power -5; the
    // same formula at 0 would give 2 to the power -10 rather than 0.
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    // Times outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    for (int i = 1; i < 100; ++i) EXPECT_TRUE(std::isfinite(EvaluateEase(ease, float(i) / 100.0f)));
  }
}

TEST(EaseTest, CurvesGiveTheirValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // In-out curves join two half-size copies: InOutQuad at 0.25 is InQuad at 0.5 halved, 0.25 / 2 =
  // 0.125, and at 0.75 it is 1 - 0.125. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

// Takes the highest of 1001 evenly spaced samples, both ends included. The search starts from 0,
// so dips below zero do not show.
float Peak(Ease ease, float parameter, float period) {
  float peak = 0.0f;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(ease, float(i) / 1000.0f, parameter, period));
  return peak;
}

TEST(EaseTest, BackAndElasticOvershootByTheirParameters) {
  EXPECT_NEAR(Peak(Ease::OutBack, kBackOvershoot, 0), 1.1, 0.01);  // the classic 10 % overshoot
  EXPECT_GT(Peak(Ease::OutBack, 3.0f, 0), Peak(Ease::OutBack, kBackOvershoot, 0) + 0.1f);
  EXPECT_FLOAT_EQ(Peak(Ease::OutBack, 0.0f, 0), 1.0f);  // no overshoot: a plain cubic

  EXPECT_GT(Peak(Ease::OutElastic, 1.0f, 0.3f), 1.2f);
  EXPECT_GT(Peak(Ease::OutElastic, 2.0f, 0.3f), Peak(Ease::OutElastic, 1.0f, 0.3f) + 0.3f);
  // An amplitude below 1 counts as 1: the swing must still start from 0.
  EXPECT_FLOAT_EQ(Peak(Ease::OutElastic, 0.2f, 0.3f), Peak(Ease::OutElastic, 1.0f, 0.3f));
  // A larger amplitude must not make the curve jump at the start: just after 0 it is still close
  // to 0.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.001f, 2.0f, 0.3f), 0.0f, 0.05f);
}

}  // namespace
}  // namespace Kestrune::Engine
