// Knife throwing played through its scene: taps that throw, a fruit held still so a knife meets a stuck one,
// and stuck knives set up by hand to see every one of them leave.
#include <gtest/gtest.h>

#include <vector>

#include "../ToyTestKit.h"
#include "engine/scene/GameObject.h"
#include "game/knifethrowing/KnifeContent.h"

namespace Kestrune::Game::Testing {
namespace {

class KnifeThrowingTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("KnifeThrowing", 3));
    ASSERT_NE(KnifeContent::Inst(), nullptr);
  }
  static KnifeContent& content() { return *KnifeContent::Inst(); }
  static Engine::GameObject& fruit() { return *content().fruitsList[size_t(content().fruitIndex)]; }
  // The fruit stops turning and stays still, so knives land where the last one did.
  static void HoldFruit() {
    auto* spin = fruit().GetComponent<FruitKnife>();
    spin->rotationSpeed = 0.0f;
    spin->timeVal = -1000.0f;
  }
  static std::vector<Knife_ThrowingKnife*> Knives() {
    return content().gameObject().GetComponentsInChildren<Knife_ThrowingKnife>(true);
  }
  void Throw() {
    Tap({540.0f, 500.0f});
    Seconds(0.4f);
  }
};

TEST_F(KnifeThrowingTest, AThrownKnifeSticksInTheFruitScoresAndTheNextKnifeWaits) {
  Throw();
  EXPECT_EQ(content().count, 1);
  EXPECT_EQ(Count("Audio/KnifeThrowing/Thud"), 1);
  ASSERT_EQ(Knives().size(), 2u);
  Engine::Transform* holder = fruit().transform().GetChild(0);
  int stuck = 0;
  for (Knife_ThrowingKnife* knife : Knives())
    if (knife->transform().Parent() == holder) ++stuck;
  EXPECT_EQ(stuck, 1);
  ASSERT_TRUE(content().obj);
  EXPECT_FLOAT_EQ(content().obj->transform().LocalPosition().y, KnifeContent::kWaitingY);
  EXPECT_FALSE(content().isFail);
}

TEST_F(KnifeThrowingTest, AKnifeThatHitsAStuckKnifeFailsAndTheFollowingFruitComesWithTheScoreKept) {
  HoldFruit();
  Throw();
  ASSERT_EQ(content().count, 1);
  const int first = content().fruitIndex;
  Throw();  // straight into the first knife's handle
  EXPECT_EQ(Count("Audio/KnifeThrowing/Clang"), 1);
  EXPECT_EQ(content().count, 1);
  EXPECT_FALSE(fruit().ActiveSelf());
  Seconds(0.4f);
  const int next = (first + 1) % int(content().fruitsList.size());
  EXPECT_EQ(content().fruitIndex, next);
  EXPECT_TRUE(fruit().ActiveSelf());
  EXPECT_FALSE(content().isFail);
  EXPECT_EQ(Knives().size(), 1u);  // every knife of the attempt has gone; one waits for the new fruit
  Throw();
  EXPECT_EQ(content().count, 2);
}

TEST_F(KnifeThrowingTest, MoreStuckKnivesThanAnchorsAllLeave) {
  ASSERT_EQ(content().animList.size(), 8u);
  for (int i = 0; i < 12; ++i) {
    auto* knife = content().obj->GetComponent<Knife_ThrowingKnife>();
    content().obj = nullptr;
    content().OnKnifeHitFruit(*knife, fruit());
  }
  ASSERT_EQ(Knives().size(), 13u);
  content().Fail();
  Seconds(0.8f);
  EXPECT_EQ(Knives().size(), 1u);
  EXPECT_EQ(content().count, 12);
}

TEST_F(KnifeThrowingTest, AKnifeThatLeavesTheViewUntouchedFailsTheAttempt) {
  fruit().SetActive(false);  // nothing in its way
  Tap({540.0f, 500.0f});
  Seconds(1.4f);  // out of the top of the view, then the pause before the next fruit
  EXPECT_EQ(Count("Audio/KnifeThrowing/Clang"), 1);
  EXPECT_TRUE(fruit().ActiveSelf());  // the following fruit
  EXPECT_EQ(Knives().size(), 1u);
  EXPECT_TRUE(content().obj);
}

TEST_F(KnifeThrowingTest, APressOnTheInGameBarThrowsNothing) {
  Tap({540.0f, 1880.0f});
  Seconds(0.4f);
  EXPECT_EQ(content().count, 0);
  EXPECT_TRUE(content().obj);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
