/*
 * Checks the ball's stretched mesh on its own, then plays the ball through its scene with presses,
 * pulls and releases. The mesh test calls BuildFan directly and needs no scene. The scene tests
 * press the middle of the canvas and let frames pass between touches, so that press, pull and
 * release are handled one after another. They read the pull from the image, the stretched state
 * from the ball and the flight from the body, which is simulated only between a shot and the
 * return home.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/stretchyball/StretchBall.h"
#include "game/stretchyball/StretchImage.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

TEST(StretchImageMesh, AtRestACircleAndPulledTheNearSideFollows) {
  const glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  // Eight slices are 45 degrees apart: point 0 is the hub, point 1 lies at angle 0, point 5 at 180
  // degrees, and point 9 closes the circle on point 1. A size of 200 gives a radius of 100.
  const auto round = StretchImage::BuildFan({200.0f, 200.0f}, {0.5f, 0.5f}, uv, 8, {0.0f, 0.0f});
  ASSERT_EQ(round.size(), 10u) << "hub, eight slices and the closing point";
  EXPECT_EQ(round[0].position, glm::vec2(0.0f));
  EXPECT_EQ(round[0].uv, glm::vec2(0.5f));
  for (std::size_t i = 1; i < round.size(); ++i) EXPECT_NEAR(glm::length(round[i].position), 100.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(round[1].position, round.back().position), 0.0f, 1e-3f);
  EXPECT_NEAR(round[1].uv.x, 1.0f, 1e-5f) << "the rim at angle 0 samples the picture's right edge";

  const auto pulled = StretchImage::BuildFan({200.0f, 200.0f}, {0.5f, 0.5f}, uv, 8, {300.0f, 0.0f});
  EXPECT_EQ(pulled[0].position, glm::vec2(150.0f, 0.0f)) << "the hub goes half way";
  // The rim point facing the pull moves by 300 / 1.5 = 200, from x = 100 to x = 300.
  EXPECT_NEAR(pulled[1].position.x, 100.0f + 300.0f / 1.5f, 1e-3f) << "the facing rim follows fully";
  EXPECT_NEAR(pulled[5].position.x, -100.0f, 1e-3f) << "the far rim stays";
  EXPECT_EQ(pulled[1].uv, round[1].uv) << "the picture stretches with the rim";
}

class StretchyBallTest : public Testing::ToyTest {
 protected:
  static constexpr glm::vec2 kMiddle{540.0f, 960.0f};
  // The helpers look the object up by name at each call, so they need an open scene and keep no
  // pointer from an earlier one.
  StretchBall* ball() { return Find<StretchBall>("StretchBall"); }
  Engine::Rigidbody2D* body() { return Find<Engine::Rigidbody2D>("StretchBall"); }
  glm::vec2 deform() { return Find<StretchImage>("StretchBall")->DeformPos(); }
};

TEST_F(StretchyBallTest, AShortPullSpringsBackWithoutMovingTheBall) {
  ASSERT_NO_FATAL_FAILURE(Open("StretchyBall"));
  Down(kMiddle);
  Frames(1);
  Move(kMiddle + glm::vec2(200.0f, 0.0f));
  Frames(2);
  EXPECT_NEAR(deform().x, 200.0f, 1.0f);
  EXPECT_FALSE(ball()->Stretched());
  Up();
  Frames(2);
  EXPECT_EQ(deform(), glm::vec2(0.0f));
  // A body that isn't simulated shows that the release didn't shoot the ball.
  EXPECT_FALSE(body()->Simulated());
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(glm::vec2(ball()->transform().LocalPosition())), 0.0f, 1e-3f);
  EXPECT_EQ(Count("Audio/StretchyBall/Scream"), 0);
}

TEST_F(StretchyBallTest, ALongPullScreamsOnceAndShootsTheBallAgainstThePull) {
  ASSERT_NO_FATAL_FAILURE(Open("StretchyBall"));
  Down(kMiddle);
  Frames(1);
  // This pull is about 427 long and counts as stretched, while the 200 of the short pull doesn't.
  Move(kMiddle + glm::vec2(-150.0f, -400.0f));
  Frames(20);
  EXPECT_TRUE(ball()->Stretched());
  EXPECT_EQ(Count("Audio/StretchyBall/Scream"), 1) << "not started again while it plays";
  // About 141 long, so the stretched state ends, and the next long pull must scream again.
  Move(kMiddle + glm::vec2(-100.0f, -100.0f));  // eased back: quiet and round again
  Frames(2);
  EXPECT_FALSE(ball()->Stretched());
  Move(kMiddle + glm::vec2(-150.0f, -400.0f));
  Frames(2);
  EXPECT_EQ(Count("Audio/StretchyBall/Scream"), 2);
  Up();
  Frames(3);
  EXPECT_TRUE(body()->Simulated());
  const glm::vec2 v = body()->Velocity();
  EXPECT_GT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f) << "shot up and right, against the pull";
  // The pull's sides have the ratio 400 / 150, about 2.67, and a shot straight against it keeps
  // that ratio. The factor 2 leaves room for what a few frames of flight change.
  EXPECT_GT(v.y, 2.0f * v.x);
}

TEST_F(StretchyBallTest, TheFourthBounceBringsTheBallHome) {
  ASSERT_NO_FATAL_FAILURE(Open("StretchyBall"));
  Down(kMiddle);
  Frames(1);
  Move(kMiddle + glm::vec2(-420.0f, -260.0f));
  Frames(2);
  Up();
  Frames(2);
  ASSERT_TRUE(body()->Simulated());
  // The flight is over when the body leaves the simulation; 600 frames are the limit, so a ball
  // that never comes home fails here.
  ASSERT_TRUE(FramesUntil([&] { return !body()->Simulated(); }, 600));
  const char* squishes[] = {"Audio/StretchyBall/Squish1", "Audio/StretchyBall/Squish2",
                            "Audio/StretchyBall/Squish3", "Audio/StretchyBall/Squish4"};
  for (const char* squish : squishes) EXPECT_EQ(Count(squish), 1) << squish;
  // The bounce count must be back at zero, or the next shot would come home too early.
  EXPECT_EQ(ball()->CollisionTimes(), 0);
  EXPECT_FALSE(ball()->Stretched());
  Seconds(0.6f);
  EXPECT_NEAR(glm::length(glm::vec2(ball()->transform().LocalPosition())), 0.0f, 1.0f) << "back in the middle";
}

TEST_F(StretchyBallTest, AShotThatDiesDownOrFliesOffComesHomeToo) {
  ASSERT_NO_FATAL_FAILURE(Open("StretchyBall"));
  // Both rounds share one scene, so the second also shows that the ball can be pulled and shot
  // again after coming home.
  for (const bool flyOff : {false, true}) {
    Down(kMiddle);
    Frames(1);
    Move(kMiddle + glm::vec2(0.0f, -400.0f));
    Frames(2);
    Up();
    Frames(2);
    ASSERT_TRUE(body()->Simulated());
    // Both cases cut the flight short, so the ball must come home without waiting for its fourth
    // bounce.
    if (flyOff)
      body()->SetPosition({3000.0f, 0.0f});
    else
      body()->SetVelocity({0.0f, 0.0f});
    ASSERT_TRUE(FramesUntil([&] { return !body()->Simulated(); }, 60)) << (flyOff ? "flown off" : "at rest");
    Seconds(0.6f);
    EXPECT_NEAR(glm::length(glm::vec2(ball()->transform().LocalPosition())), 0.0f, 1.0f);
  }
}

}  // namespace
}  // namespace Kestrune::Game
