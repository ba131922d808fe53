// The fidget spinner: the flick rules on their own, then flicks, grabs and drags through its scene.
#include <gtest/gtest.h>

#include <cmath>

#include "../ToyTestKit.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/LoopingSound.h"
#include "game/fidgetspinner/Spinner.h"

namespace Kestrune::Game::Testing {
namespace {

TEST(SpinnerRules, TheFlickSignFollowsTheQuarterOfTheReleaseAndTheWayTheFingerWent) {
  struct Case {
    glm::vec2 release, direction;
    bool negative;
  };
  const glm::vec2 centre{100.0f, 100.0f};
  const Case cases[] = {
      {{80.0f, 120.0f}, {1.0f, 0.0f}, true},     // upper left, going right: the other way
      {{80.0f, 120.0f}, {-1.0f, -1.0f}, false},
      {{100.0f, 100.0f}, {0.0f, 1.0f}, true},    // on the centre counts as upper left
      {{120.0f, 120.0f}, {0.0f, -1.0f}, true},   // upper right, going down
      {{120.0f, 120.0f}, {-1.0f, 1.0f}, false},  // upper right, going up and left
      {{80.0f, 80.0f}, {-1.0f, 0.0f}, true},     // lower left, going left
      {{80.0f, 80.0f}, {1.0f, -1.0f}, false},
      {{120.0f, 80.0f}, {0.0f, -1.0f}, true},    // lower right, going down
      {{120.0f, 80.0f}, {1.0f, 1.0f}, false},
      {{120.0f, 100.0f}, {1.0f, 1.0f}, false},   // level on the right counts as lower right
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlickIsNegative(c.release, centre, c.direction), c.negative)
        << c.release.x << "," << c.release.y << " going " << c.direction.x << "," << c.direction.y;
}

TEST(SpinnerRules, AFrameWithoutTimeGivesNoSpeedAndTheWhirrStaysBetweenSilentAndFull) {
  EXPECT_FALSE(FlickSpeed({30.0f, 40.0f}, 0.0f).has_value());
  EXPECT_FALSE(FlickSpeed({30.0f, 40.0f}, std::nanf("")).has_value());
  EXPECT_FLOAT_EQ(*FlickSpeed({30.0f, 40.0f}, 0.025f), 1.0f);
  EXPECT_FLOAT_EQ(WhirrVolume(-4.0f), 0.4f);
  EXPECT_FLOAT_EQ(WhirrVolume(250.0f), 1.0f);
  EXPECT_FLOAT_EQ(WhirrVolume(std::nanf("")), 0.0f);
}

class FidgetSpinnerTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("FidgetSpinner", 2));
    ASSERT_NE(Spinner::Inst(), nullptr);
  }
  void TearDown() override { Engine::Time::SetTimeScale(1.0f); }
  static Spinner& spinner() { return *Spinner::Inst(); }
  static glm::vec3 centre() { return spinner().trmTarget->Position(); }
  static float angle() { return spinner().trmTarget->EulerAngles().z; }

  // Holds the grip right of the centre, moves it along `way`, and lets go while still moving.
  void Flick(float way) {
    const glm::vec3 from = centre() + glm::vec3(1.2f, 0.0f, 0.0f);
    DragWorld(from, from + glm::vec3(0.0f, 0.4f * way, 0.0f), 6, true);
    Move(CanvasOf(from + glm::vec3(0.0f, 2.4f * way, 0.0f)));
    Up();
    Frames();
  }
};

TEST_F(FidgetSpinnerTest, AFastFlickSpinsLoudlyAndFadesOverTensOfSeconds) {
  Flick(1.0f);
  const float speed = spinner().Speed;
  EXPECT_GT(speed, 2.0f);  // up on the right: counter-clockwise
  EXPECT_FLOAT_EQ(spinner().Whirr()->Volume(), WhirrVolume(speed));
  const float before = angle();
  Frames(3);
  EXPECT_NE(angle(), before);
  Seconds(10.0f);
  EXPECT_GT(spinner().Speed, 0.75f * speed);
  EXPECT_LT(spinner().Speed, 0.9f * speed);
}

TEST_F(FidgetSpinnerTest, ASlowSpinComesToAFullStopInsteadOfCreepingForever) {
  spinner().Speed = 1.5f * Spinner::kStopSpeed;
  Seconds(25.0f);
  EXPECT_EQ(spinner().Speed, 0.0f);
  const float still = angle();
  Frames(10);
  EXPECT_EQ(angle(), still);
  EXPECT_EQ(spinner().Whirr()->Volume(), 0.0f);
}

TEST_F(FidgetSpinnerTest, AGrabStopsItAtOnceAndTheOppositeFlickTurnsItTheOtherWay) {
  Flick(1.0f);
  ASSERT_GT(spinner().Speed, 0.0f);
  const glm::vec3 grip = centre() + glm::vec3(0.0f, 1.2f, 0.0f);
  Down(CanvasOf(grip));
  Frames(2);
  EXPECT_EQ(spinner().Speed, 0.0f);
  EXPECT_EQ(spinner().Whirr()->Volume(), 0.0f);
  EXPECT_NEAR(std::fmod(angle() + 360.0f, 360.0f), 0.0f, 1.0f);  // its up axis points at the finger
  Up();
  Frames();

  Flick(-1.0f);
  EXPECT_LT(spinner().Speed, -2.0f);
}

TEST_F(FidgetSpinnerTest, AFlickInAPausedFrameKeepsTheSpeedFiniteAndAFingerOnTheCentreKeepsTheFacing) {
  const glm::vec3 from = centre() + glm::vec3(1.2f, 0.0f, 0.0f);
  DragWorld(from, from + glm::vec3(-0.4f, 0.9f, 0.0f), 6, true);
  const float facing = angle();
  Move(CanvasOf(centre()));  // slid onto the very centre: no way to point
  Frames(2);
  EXPECT_FLOAT_EQ(angle(), facing);
  Engine::Time::SetTimeScale(0.0f);
  Move(CanvasOf(from + glm::vec3(0.0f, 2.0f, 0.0f)));
  Up();
  Frames(2);
  EXPECT_TRUE(std::isfinite(spinner().Speed));
  EXPECT_EQ(spinner().Speed, 0.0f);
  EXPECT_GE(spinner().Whirr()->Volume(), 0.0f);
  EXPECT_LE(spinner().Whirr()->Volume(), 1.0f);
  EXPECT_TRUE(std::isfinite(angle()));
}

TEST_F(FidgetSpinnerTest, TheCapMovesTheWholeSpinnerWithTheFinger) {
  const glm::vec3 start = centre();
  DragWorld(start, start + glm::vec3(-1.0f, 1.5f, 0.0f), 30);
  const glm::vec3 moved = centre() - start;
  EXPECT_NEAR(moved.x, -1.0f, 0.1f);
  EXPECT_NEAR(moved.y, 1.5f, 0.1f);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
