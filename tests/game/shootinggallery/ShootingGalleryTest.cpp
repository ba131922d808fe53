// The shooting gallery through its scene: the waves over time, the reticle dragged far past the edge, and
// a target met by the reticle or left alone.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/scene/GameObject.h"
#include "game/shootinggallery/ShootingGame_Manager.h"

namespace Kestrune::Game::Testing {
namespace {

class ShootingGalleryTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("ShootingGallery", 8));
    ASSERT_NE(ShootingGame_Manager::Inst(), nullptr);
    // The reticle waits in a corner no target reaches.
    m().objReticle->transform().SetPosition(m().screenBoundsMin);
  }
  static ShootingGame_Manager& m() { return *ShootingGame_Manager::Inst(); }
  static glm::vec3 Reticle() { return m().objReticle->transform().Position(); }
};

// Time adds up over the steps: one target at 0.75 s, two at 0.9 s, still two at 2.35 s and three
// at 2.5 s. This brackets the arrivals at 0.8 s and 2.4 s.
TEST_F(ShootingGalleryTest, TheViewCornersBoundAWaveOfThreeTargetsComingAtZeroPointEightAndTwoPointFour) {
  EXPECT_NEAR(m().screenBoundsMin.x, -540.0f, 1.0f);
  EXPECT_NEAR(m().screenBoundsMin.y, -960.0f, 1.0f);
  EXPECT_NEAR(m().screenBoundsMax.x, 540.0f, 1.0f);
  EXPECT_NEAR(m().screenBoundsMax.y, 960.0f, 1.0f);
  EXPECT_EQ(m().targetList.size(), 1u);
  Seconds(0.75f);
  EXPECT_EQ(m().targetList.size(), 1u);
  Seconds(0.15f);
  EXPECT_EQ(m().targetList.size(), 2u);
  Seconds(1.45f);
  EXPECT_EQ(m().targetList.size(), 2u);
  Seconds(0.15f);
  ASSERT_EQ(m().targetList.size(), 3u);
  for (const auto& target : m().targetList) {
    const glm::vec3 p = target->transform().Position();
    EXPECT_GT(p.x, m().screenBoundsMin.x);
    EXPECT_LT(p.x, m().screenBoundsMax.x);
    // Only the height is narrowed further, by bottomSpace and topSpace; sideways the view's edges
    // are the limit.
    EXPECT_GT(p.y, m().screenBoundsMin.y + m().bottomSpace);
    EXPECT_LT(p.y, m().screenBoundsMax.y - m().topSpace);
  }
}

TEST_F(ShootingGalleryTest, TheReticleFollowsTheFingersMovementAndStaysInTheView) {
  m().objReticle->transform().SetPosition({0.0f, -200.0f, 0.0f});
  // The finger moves by (100, 150), so the reticle goes from (0, -200) to (100, -50). It doesn't
  // jump to the finger, which stays down for the moves below.
  Drag({540.0f, 600.0f}, {640.0f, 750.0f}, 10, true);
  EXPECT_NEAR(Reticle().x, 100.0f, 2.0f);
  EXPECT_NEAR(Reticle().y, -50.0f, 2.0f);
  // This adds (435, 1165), which would put the reticle at (535, 1115), so its height must be held
  // at 960.
  Move({1075.0f, 1915.0f});
  Frames(2);
  Move({1075.0f, 1915.0f});
  Frames(2);
  Up();
  Frames(1);
  EXPECT_LE(Reticle().x, m().screenBoundsMax.x);
  EXPECT_LE(Reticle().y, m().screenBoundsMax.y);
  // One drag covers (-995, -1795) and, from about (535, 960), only reaches (-460, -835). The
  // second one pushes past the corner, where the reticle must stop.
  Drag({1000.0f, 1800.0f}, {5.0f, 5.0f}, 10);
  Drag({1000.0f, 1800.0f}, {5.0f, 5.0f}, 10);
  EXPECT_FLOAT_EQ(Reticle().x, m().screenBoundsMin.x);
  EXPECT_FLOAT_EQ(Reticle().y, m().screenBoundsMin.y);
}

TEST_F(ShootingGalleryTest, ATargetTheReticleTouchesScoresOnceAndHidesHalfASecondLater) {
  ASSERT_EQ(m().targetList.size(), 1u);
  ShootingGame_Target& target = *m().targetList.front();
  m().objReticle->transform().SetPosition(target.transform().Position() + glm::vec3(20.0f, 10.0f, 0.0f));
  Seconds(0.1f);
  EXPECT_TRUE(target.isCollision);
  EXPECT_EQ(m().count, 1);
  EXPECT_EQ(Count("Audio/ShootingGallery/Shot"), 1);
  EXPECT_EQ(target.transform().ChildCount(), 2);  // the ring and the mark
  // The reticle still lies on the target, yet the score stays at 1. The target is visible 0.4 s
  // after the reticle was placed and hidden at 0.6 s, either side of the half second.
  Seconds(0.3f);
  EXPECT_EQ(m().count, 1);
  EXPECT_TRUE(target.gameObject().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(target.gameObject().ActiveSelf());
}

TEST_F(ShootingGalleryTest, AnUntouchedTargetVanishesAfterFiveSecondsAndGoesAtTheNextWave) {
  ASSERT_EQ(m().targetList.size(), 1u);
  // A Ref turns false once its object is destroyed, so it can be asked again after the wave has
  // gone.
  const Engine::Ref<ShootingGame_Target> first = m().targetList.front();
  Seconds(4.8f);
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  Seconds(0.3f);
  // At 5.1 s the target is hidden but not yet destroyed, and this must hold before the next line
  // reads it.
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->gameObject().ActiveSelf());
  Seconds(5.0f);  // the second wave has come and gone
  EXPECT_FALSE(first);
  for (const auto& target : m().targetList) EXPECT_TRUE(target);
  EXPECT_EQ(m().count, 0);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
