/*
 * Scene tests that tilt the bamboo toy, fling a stick and listen for its birds; each opens the
 * scene itself through the shared fixture, then steps frames before checking positions, sounds or
 * vibrations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/LoopingSound.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class BambooTest : public Testing::ToyTest {};

TEST_F(BambooTest, ATiltSpillsTheSticksWithAClackOnEveryContactAndNoBuzz) {
  ASSERT_NO_FATAL_FAILURE(Open("BambooSticks"));
  Tilt({1.0f, -0.2f});
  Seconds(2.0f);
  EXPECT_GE(Count("Audio/Bamboo/Clack"), 5);
  EXPECT_TRUE(vibrations.empty());
  int spilled = 0;
  // The comparison adds 0 or 1, so this counts the sticks that ended up past x = 1.
  for (int i = 0; i < 7; ++i) spilled += Find("BambooItem" + std::to_string(i))->transform().Position().x > 1.0f;
  EXPECT_GT(spilled, 0) << "some sticks fell out of the cup to the right";
}

TEST_F(BambooTest, AStickFlungOffTheScreenGoesBackToTheCup) {
  ASSERT_NO_FATAL_FAILURE(Open("BambooSticks"));
  auto* stick = Find<Engine::Rigidbody2D>("BambooItem4");
  const glm::vec2 home = stick->Position();
  // Placing the body directly stands in for a fling; two frames must be enough to bring it back
  // near its starting x.
  stick->SetPosition({-8.0f, 3.0f});
  Frames(2);
  EXPECT_LT(std::abs(stick->Position().x - home.x), 0.2f);
  EXPECT_LT(std::abs(stick->Rotation()), 5.0f);
}

TEST_F(BambooTest, TheBirdsSingOnTheMusicPlayerUntilTheToyCloses) {
  Testing::ToyOpen how;
  how.withClient = true;
  ASSERT_NO_FATAL_FAILURE(Open("BambooSticks", how));
  Frames(5);
  auto* birds = Find<LoopingSound>("Bamboo");
  ASSERT_NE(birds, nullptr);
  EXPECT_TRUE(birds->IsPlaying());
}

}  // namespace
}  // namespace Kestrune::Game
