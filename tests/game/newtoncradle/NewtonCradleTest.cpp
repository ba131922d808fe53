/*
 * Checks the shadow's fading rule by itself, then swings the balls of the NewtonCradle scene by
 * dragging the left one. Each scene test reads its resting values first, drags with the finger
 * held, and compares what follows with those values. One test releases the ball before watching
 * the knock, the other only after checking the shadow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/newtoncradle/Newton.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

TEST(NewtonCradleRules, TheShadowFadesPastTheCradlesEnds) {
  // Full strength up to 1.5 from the middle, then down by 1 for each 0.3: 1.65 gives 0.5, 1.8
  // gives 0, and 2.1 goes on below zero to -1.
  const struct {
    float x;
    float factor;
  } cases[] = {{0.0f, 1.0f}, {-1.5f, 1.0f}, {1.65f, 0.5f}, {-1.8f, 0.0f}, {2.1f, -1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(NewtonItem::ShadowFactor(c.x), c.factor, 1e-5f) << "x " << c.x;
}

class NewtonCradleTest : public Testing::ToyTest {};

TEST_F(NewtonCradleTest, AKnockFromTheLeftRunsThroughAndSwingsTheRightBallOut) {
  ASSERT_NO_FATAL_FAILURE(Open("NewtonCradle"));
  const float rightRest = Find("NewtonItem4")->transform().Position().x;
  const float middleRest = Find("NewtonItem2")->transform().Position().x;
  // The left ball pulled up and out along its string, then let go.
  DragWorld(Find("NewtonItem0")->transform().Position(), {-2.3f, 0.3f, 0.0f}, 30, true);
  Seconds(0.3f);
  Up();

  // One is a position and the other a distance moved either way, hence the different starting
  // values; both keep peaks that a single reading at the end would miss.
  float rightFarthest = rightRest, middleFarthest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    rightFarthest = std::max(rightFarthest, Find("NewtonItem4")->transform().Position().x);
    middleFarthest = std::max(middleFarthest, std::abs(Find("NewtonItem2")->transform().Position().x - middleRest));
  }
  EXPECT_GT(rightFarthest, rightRest + 0.4f) << "the right ball swings out";
  EXPECT_LT(middleFarthest, 0.3f) << "the middle one stays nearly still";
  EXPECT_GE(Count("Audio/NewtonCradle/Clack"), 1);
  ASSERT_FALSE(vibrations.empty());
  // all_of is true for an empty list, so the assertion before it is needed.
  EXPECT_TRUE(std::all_of(vibrations.begin(), vibrations.end(), [](int ms) { return ms == 15; }));
}

TEST_F(NewtonCradleTest, ShadowsStayOnTheFloorUnderTheirBallsAndFadeOutwards) {
  ASSERT_NO_FATAL_FAILURE(Open("NewtonCradle"));
  Engine::GameObject* ball = Find("NewtonItem0");
  auto* shadow = Find<Engine::SpriteRenderer>("Shadow0");
  const float floorY = shadow->transform().Position().y;
  EXPECT_NEAR(shadow->color.a, 0.3f, 1e-4f);
  DragWorld(ball->transform().Position(), {-2.6f, 0.6f, 0.0f}, 30, true);
  Frames(2);
  EXPECT_NEAR(shadow->transform().Position().x, ball->transform().Position().x, 0.1f) << "a frame behind at most";
  EXPECT_NEAR(shadow->transform().Position().y, floorY, 1e-4f);
  EXPECT_LT(shadow->color.a, 0.15f) << "swung out past the cradle's end, its shadow fades";
  Up();
}

}  // namespace
}  // namespace Kestrune::Game
