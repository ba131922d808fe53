// Nose hair plucking through its scene: pulls from a nostril short and long, plucks counted to a lost
// hair and a bare side, and a second finger that must not leave a hair hanging.
#include <gtest/gtest.h>

#include <vector>

#include "../ToyTestKit.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/nosehair/PluckNasalHair.h"

namespace Kestrune::Game::Testing {
namespace {

// Opens the scene for each test and pulls with a simulated finger. Side 0 is the left and 1 the
// right, in the helpers as in activeObjects. The manager is checked in SetUp, whose fatal failure
// skips the test body, so m() and face() use it unchecked.
class NoseHairTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("NoseHair", 3));
    ASSERT_NE(PluckNasalHairManager::Inst(), nullptr);
  }
  static PluckNasalHairManager& m() { return *PluckNasalHairManager::Inst(); }
  static PluckNasalHairAuto& face() { return *m().pluckNasalHairAuto; }
  static glm::vec3 Nostril(int side) {
    return (side == 0 ? m().polyLeft : m().polyRight)->transform().Position();
  }
  // Down in a nostril, out by `units` sideways and down, and let go unless held.
  void Pull(int side, float units, bool hold = false, int finger = 1) {
    const glm::vec3 from = Nostril(side);
    // The direction (0.6, 0.8) has length 1, so units is the real distance: 7 means 4.2 outwards
    // and 5.6 down.
    const glm::vec3 to = from + glm::vec3((side == 0 ? -0.6f : 0.6f) * units, -0.8f * units, 0.0f);
    Down(CanvasOf(from), finger);
    Frames(1);
    // Eight even steps, one frame each, let the scene see the pull grow; a pull of 7 moves 0.875
    // per frame.
    for (int i = 1; i <= 8; ++i) {
      Move(CanvasOf(from + (to - from) * (float(i) / 8.0f)), finger);
      Frames(1);
    }
    if (!hold) {
      Up(finger);
      Frames(1);
    }
  }
  static int Visible(int side) {
    int n = 0;
    for (const auto& hair : side == 0 ? face().leftRhinothrix : face().rightRhinothrix) n += hair->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(NoseHairTest, APullOfFourUnitsPlucksNothing) {
  Pull(1, 4.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(face().rightEye->ActiveSelf());
  EXPECT_FALSE(m().activeObjects[1]);
}

TEST_F(NoseHairTest, ALongerPullPlucksAHairThatFollowsTheFingerThenFallsAndGoes) {
  Pull(1, 7.0f, true);
  // Held apart from the manager's slot so the hair can be followed after release; it turns false
  // once the hair is destroyed.
  const Engine::Ref<Engine::GameObject> hair = m().activeObjects[1];
  ASSERT_TRUE(hair);
  EXPECT_EQ(Count("Audio/NoseHair/Ouch"), 1);
  EXPECT_EQ(Count("Audio/NoseHair/Pluck"), 1);
  EXPECT_TRUE(face().rightEye->ActiveSelf());
  const glm::vec3 finger = WorldOf(CanvasOf(hair->transform().Position()));
  EXPECT_NEAR(hair->transform().Position().x, finger.x, 0.3f);
  Up();
  Seconds(0.6f);
  EXPECT_FALSE(face().rightEye->ActiveSelf());
  ASSERT_TRUE(hair);
  // The finger went only 5.6 down, so more than 7 below the nostril means the hair has dropped
  // since.
  EXPECT_LT(hair->transform().Position().y, Nostril(1).y - 7.0f);  // falling
  Seconds(1.5f);
  EXPECT_FALSE(hair);
}

TEST_F(NoseHairTest, TheLeftSidesHairIsMirroredAndWatersTheLeftEye) {
  Pull(0, 7.0f, true);
  ASSERT_TRUE(m().activeObjects[0]);
  EXPECT_TRUE(m().activeObjects[0]->GetComponent<Engine::SpriteRenderer>()->flipX);
  EXPECT_TRUE(face().leftEye->ActiveSelf());
  EXPECT_FALSE(face().rightEye->ActiveSelf());
  Up();
}

TEST_F(NoseHairTest, EveryFourthPluckOnASideHidesItsLastVisibleHair) {
  const int hairs = Visible(1);
  for (int i = 0; i < 3; ++i) Pull(1, 7.0f);
  EXPECT_EQ(Visible(1), hairs);
  Pull(1, 7.0f);
  EXPECT_EQ(Visible(1), hairs - 1);
  EXPECT_FALSE(face().rightRhinothrix.back()->ActiveSelf());
  // The left side is compared with the right side's starting count, so both must begin with equal
  // numbers.
  EXPECT_EQ(Visible(0), hairs);
}

TEST_F(NoseHairTest, ABareSideCannotBePluckedUntilItGrowsBackASecondLater) {
  for (size_t i = 1; i < face().rightRhinothrix.size(); ++i) face().rightRhinothrix[i]->SetActive(false);
  // One hair left and a count one short of the quota: the next pluck bares the side without going
  // through every hair.
  face().rightCount = PluckNasalHairAuto::kPlucksPerHair - 1;
  Pull(1, 7.0f);
  ASSERT_EQ(Visible(1), 0);
  // Drops the sounds of the pluck that bared the side, so the check after the next pull sees that
  // pull alone.
  sounds.clear();
  Pull(1, 7.0f);
  EXPECT_TRUE(sounds.empty());
  Seconds(1.1f);
  EXPECT_EQ(Visible(1), int(face().rightRhinothrix.size()));
  Pull(1, 7.0f);
  EXPECT_EQ(Count("Audio/NoseHair/Pluck"), 1);
}

TEST_F(NoseHairTest, ASecondFingerNeitherPlucksNorLeavesTheFirstHairHanging) {
  Pull(1, 7.0f, true, 1);
  ASSERT_TRUE(m().activeObjects[1]);
  Pull(0, 7.0f, true, 2);
  EXPECT_FALSE(m().activeObjects[0]);
  EXPECT_EQ(Count("Audio/NoseHair/Pluck"), 1);
  Up(1);
  Frames(1);
  EXPECT_FALSE(m().activeObjects[1]);
  Up(2);
  Frames(1);
  Pull(0, 7.0f);
  // One pluck from each side: with both fingers up the left nostril works again, so the refused
  // pull left nothing blocked.
  EXPECT_EQ(Count("Audio/NoseHair/Pluck"), 2);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
