// The pendulum clock: taps step through the speeds (the first one picks the second), and the pendulum's
// swings and the clock's ticks both follow.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "../ToyTestKit.h"
#include "game/pendulumclock/Pendolo.h"

namespace Kestrune::Game {
namespace {

class PendulumClockTest : public Testing::ToyTest {};

TEST_F(PendulumClockTest, TapsPickFactorsOneTwoZeroAndThePendulumAndTicksFollow) {
  ASSERT_NO_FATAL_FAILURE(Open("PendulumClock"));
  auto* clock = Find<Pendolo>("PendulumClock");
  ASSERT_NE(clock, nullptr);
  ASSERT_EQ(clock->PendoloTimes.size(), 3u);
  Engine::Transform& pendulum = Find("Pendulum")->transform();
  const glm::quat before = pendulum.Rotation();
  Frames(10);
  EXPECT_NE(pendulum.Rotation(), before) << "it swings from the start";

  // How far each animation got in a second of game time: its pace. Before any tap, the scene's own.
  auto pace = [&] {
    const float hand = clock->dtHand.Elapsed(), ticks = clock->dtClock.Elapsed();
    Seconds(1.0f);
    return glm::vec2(clock->dtHand.Elapsed() - hand, clock->dtClock.Elapsed() - ticks);
  };
  glm::vec2 got = pace();
  EXPECT_NEAR(got.x, 1.0f, 0.02f);
  EXPECT_NEAR(got.y, 1.0f, 0.02f);

  for (int factor : {1, 2, 0, 1}) {
    SCOPED_TRACE(factor);
    Tap({540.0f, 700.0f});
    EXPECT_EQ(clock->clickCount, factor);
    const float scale = clock->PendoloTimes[size_t(factor)];
    got = pace();
    EXPECT_NEAR(got.x, scale, 0.04f);
    EXPECT_NEAR(got.y, scale, 0.04f);
  }
  // Every second of the clockwork ticked once, fast or slow.
  EXPECT_EQ(Count("Audio/PendulumClock/Tick"), clock->dtClock.CompletedLoops());
  EXPECT_GE(Count("Audio/PendulumClock/Tick"), 6);
}

}  // namespace
}  // namespace Kestrune::Game
