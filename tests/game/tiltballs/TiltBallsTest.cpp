/*
 * Checks which sound a contact speed picks, then rolls, drags and throws the balls in their scene.
 * The rule is tested without a scene, through ClipFor. The scene tests set the tilt first, since
 * it drives the balls, and then read positions, sounds and vibrations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/tiltballs/Palle.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

TEST(TiltBallsRules, ContactSpeedPicksSilenceSoftOrHard) {
  // Both limits are exclusive: 2.0 is still silent (-1) and 4.0 still soft (0).
  const struct {
    float speed;
    int clip;
  } cases[] = {{0.0f, -1}, {2.0f, -1}, {2.01f, 0}, {4.0f, 0}, {4.01f, 1}, {30.0f, 1}};
  for (const auto& c : cases) EXPECT_EQ(PalleItem::ClipFor(c.speed), c.clip) << "speed " << c.speed;
}

class TiltBallsTest : public Testing::ToyTest {};

TEST_F(TiltBallsTest, WallsSitAtTheViewsEdgesAndATiltRollsTheBallsIntoThem) {
  ASSERT_NO_FATAL_FAILURE(Open("TiltBalls"));
  // Half the view's height is 5, so at 9:16 half its width is 2.8125.
  EXPECT_NEAR(Find("WallLeft")->transform().Position().x, -5.0f * 9.0f / 16.0f, 1e-4f);
  EXPECT_NEAR(Find("WallRight")->transform().Position().x, 5.0f * 9.0f / 16.0f, 1e-4f);

  Tilt({1.0f, 0.0f});
  Seconds(2.5f);
  EXPECT_GT(Count("Audio/TiltBalls/SoftHit") + Count("Audio/TiltBalls/HardHit"), 0);
  ASSERT_FALSE(vibrations.empty());
  EXPECT_EQ(vibrations.front(), 15);
  for (int i = 0; i < 14; ++i) {
    const glm::vec3 at = Find("Ball" + std::to_string(i))->transform().Position();
    EXPECT_GT(at.x, 0.0f) << "ball " << i << " rolled right";
  }
}

TEST_F(TiltBallsTest, AFingerDragsABallAcrossTheTray) {
  ASSERT_NO_FATAL_FAILURE(Open("TiltBalls"));
  Tilt({0.0f, 0.0f});
  // Gives the balls time to settle before the start point is read.
  Seconds(0.5f);
  Engine::GameObject* ball = Find("Ball12");
  const glm::vec3 start = ball->transform().Position();
  DragWorld(start, {0.0f, 1.5f, 0.0f}, 30, true);
  EXPECT_LT(glm::distance(glm::vec2(ball->transform().Position()), glm::vec2(0.0f, 1.5f)), 0.4f);
  Up();
}

TEST_F(TiltBallsTest, ABallKnockedOffTheTrayComesBack) {
  ASSERT_NO_FATAL_FAILURE(Open("TiltBalls"));
  Tilt({0.0f, 0.0f});
  auto* body = Find<Engine::Rigidbody2D>("Ball3");
  ASSERT_NE(body, nullptr);
  body->SetPosition({9.0f, 12.0f});
  body->SetVelocity({40.0f, 40.0f});
  Frames(3);
  const glm::vec2 at = body->Position();
  EXPECT_LT(std::abs(at.x), 2.8125f);
  EXPECT_LT(std::abs(at.y), 5.0f);
  // The return must also clear the speed, or (40, 40) would throw the ball straight out again.
  EXPECT_EQ(body->Velocity(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace Kestrune::Game
