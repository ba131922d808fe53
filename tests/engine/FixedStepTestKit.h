// What the particle, animator and gesture tests share: a runtime stepping exactly 1/64 s per frame (a binary
// fraction, so times and counts add up without rounding) and a colour comparison.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Runtime.h"

namespace Kestrune::Engine::Testing {

inline constexpr float kStep = 1.0f / 64.0f;

inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
  for (int i = 0; i < 4; ++i)
    if (!(std::abs(actual[i] - expected[i]) <= tolerance))
      return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") is not (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

class FixedStepTest : public ::testing::Test {
 protected:
  FixedStepTest() { runtime.SetFixedTimeStep(kStep); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }

  Runtime runtime;
};

}  // namespace Kestrune::Engine::Testing
