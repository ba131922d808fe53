// The dice tray: faces read from a die's turn, shakes that roll (and those that do not), the sum and the
// counters after the last die, dice thrown out of the tray, and walls fitted only to a flat view.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../ToyTestKit.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Log.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/DiceCollider.h"
#include "game/dice/Dices.h"

namespace Kestrune::Game {
namespace {

glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

TEST(DiceRules, FaceUpFollowsTheLocalAxisNearestWorldUp) {
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const struct {
    glm::quat rotation;
    int face;
  } cases[] = {
      {glm::quat(1, 0, 0, 0), 1},      {turn(180.0f, x), 6},  {turn(90.0f, z), 2},  {turn(-90.0f, z), 5},
      {turn(-90.0f, x), 3},            {turn(90.0f, x), 4},   {turn(20.0f, x), 1},   // tipped but still flat enough
      {turn(45.0f, z), 0},                                                            // on an edge: no face
      {turn(70.0f, y) * turn(90.0f, z), 2},                                           // spun about up: same face
  };
  for (const auto& c : cases) EXPECT_EQ(Dice::GetDiceCount(c.rotation), c.face);
}

class DiceTest : public Testing::ToyTest {
 protected:
  Dices* Open(uint64_t seed = 1) {
    ToyTest::Open("Dice", seed);
    return Dices::Inst();
  }
  bool AllInTray(const Dices& dices) {
    for (const auto& die : dices.diceList)
      if (!die || !die->InTray()) return false;
    return true;
  }
  std::string TextOf(const Engine::Ref<Engine::UI::Text>& text) { return text ? text->GetText() : ""; }
};

TEST_F(DiceTest, AShakeRollsEveryDieAndTheTotalShowsAfterTheLast) {
  Dices* dices = Open();
  ASSERT_NE(dices, nullptr);
  ASSERT_EQ(dices->diceList.size(), 3u);
  int target = 0;
  for (const auto& die : dices->diceList) target += die->GetDiceCount();
  EXPECT_EQ(dices->TargetNum(), target);
  EXPECT_EQ(TextOf(dices->txtRolledTimes), "Try: 0");
  EXPECT_FALSE(dices->txtSum->gameObject().ActiveSelf());

  Shake();
  Frames(2);
  EXPECT_TRUE(dices->AnyRolling());
  EXPECT_EQ(dices->RolledTimes(), 1);
  EXPECT_FALSE(Find("ShakeHint")->ActiveSelf()) << "the hint goes once a roll starts";
  // More shaking while they roll starts nothing.
  Seconds(0.5f);
  Shake();
  Frames(2);
  EXPECT_EQ(dices->RolledTimes(), 1);

  // Until the last die settles the sum stays hidden.
  ASSERT_TRUE(FramesUntil([&] {
    int rolling = 0;
    for (const auto& die : dices->diceList) rolling += die->IsRolling ? 1 : 0;
    if (rolling > 0) {
      EXPECT_FALSE(dices->txtSum->gameObject().ActiveSelf());
    }
    return rolling == 0;
  }, 900));
  Frames(1);
  int faces = 0;
  for (const auto& die : dices->diceList) {
    EXPECT_GE(die->GetDiceCount(), 1);
    faces += die->GetDiceCount();
  }
  EXPECT_EQ(dices->Sum(), faces);
  EXPECT_TRUE(dices->txtSum->gameObject().ActiveSelf());
  EXPECT_EQ(TextOf(dices->txtSum), std::to_string(faces));
  EXPECT_EQ(TextOf(dices->txtRolledTimes), "Try: 1");
  EXPECT_EQ(Count("Audio/Reward/Applause"), faces == target ? 1 : 0);
  EXPECT_EQ(TextOf(dices->txtSuccessTimes), faces == target ? "Win: 1" : "Win: 0");
  EXPECT_GT(Count("Audio/Dice/Rattle"), 0);
  // It grows, then shrinks away again.
  Seconds(2.0f);
  EXPECT_FALSE(dices->txtSum->gameObject().ActiveSelf());
}

TEST_F(DiceTest, ManySeededRollsAllEndWithEveryDieInTheTray) {
  // Each roll is a few seconds of play: a handful of seeded ones keeps the test short.
  for (uint64_t seed : {3u}) {
    Dices* dices = Open(seed);
    ASSERT_NE(dices, nullptr);
    for (int roll = 1; roll <= 10; ++roll) {
      dices->Roll();
      ASSERT_TRUE(FramesUntil([&] { return !dices->AnyRolling(); }, 1200)) << "seed " << seed << " roll " << roll;
      EXPECT_TRUE(AllInTray(*dices)) << "seed " << seed << " roll " << roll;
      // On the felt: below the wooden end the counter cards sit on, above the screen's bottom edge.
      for (const auto& die : dices->diceList) {
        EXPECT_LT(die->transform().Position().z, 3.1f - 0.3f) << "seed " << seed << " roll " << roll;
        EXPECT_GT(die->transform().Position().z, -4.85f + 0.3f) << "seed " << seed << " roll " << roll;
      }
      EXPECT_EQ(dices->RolledTimes(), roll);
    }
  }
}

TEST_F(DiceTest, ADieThrownOutOfTheTrayIsPutBackAndTheRollStillEnds) {
  Dices* dices = Open();
  ASSERT_NE(dices, nullptr);
  dices->Roll();
  Seconds(0.3f);
  Dice& lost = *dices->diceList[0];
  lost.transform().SetPosition({30.0f, 1.0f, 0.0f});  // beyond the walls, as a tunnelling throw leaves it
  ASSERT_TRUE(FramesUntil([&] { return !dices->AnyRolling(); }, 1200));
  EXPECT_TRUE(AllInTray(*dices));
  EXPECT_TRUE(dices->txtSum->gameObject().ActiveSelf());
  // The next shake rolls again.
  Seconds(2.0f);
  dices->Roll();
  EXPECT_EQ(dices->RolledTimes(), 2);
}

TEST_F(DiceTest, WallsAreFittedOnlyToAFlatView) {
  ASSERT_NE(Open(), nullptr);
  auto* walls = Find<DiceCollider>("Walls");
  ASSERT_NE(walls, nullptr);
  // Fitted: the left and right walls stand just outside the view's edges.
  Engine::GameObject* left = Find("WallLeft");
  ASSERT_NE(left, nullptr);
  EXPECT_LT(left->transform().Position().x, -2.8f);

  auto* eye = Engine::CameraComponent::Main();
  ASSERT_NE(eye, nullptr);
  eye->camera.projection = Engine::CameraProjection::Perspective;
  left->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Engine::Log::Capture log;
  EXPECT_FALSE(walls->Fit());
  EXPECT_TRUE(log.Contains("DiceCollider"));
  EXPECT_EQ(left->transform().Position().x, 0.0f) << "nothing fitted";
}

}  // namespace
}  // namespace Kestrune::Game
