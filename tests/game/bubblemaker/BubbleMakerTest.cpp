// Bubble maker played through its scene: a held finger blows one bubble a frame with the blowing sound,
// the bubbles fly on after release, a new press clears them, and no more than the cap live at once.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/scene/Transform.h"
#include "game/bubblemaker/BubbleMakerManager.h"

namespace Kestrune::Game::Testing {
namespace {

class BubbleMakerTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("BubbleMaker", 7));
    ASSERT_NE(BubbleMakerManager::Inst(), nullptr);
    Frames(2);
  }
  static BubbleMakerManager& maker() { return *BubbleMakerManager::Inst(); }
  static int InFlight() { return maker().content->ChildCount(); }
};

TEST_F(BubbleMakerTest, HeldFramesMakeAsManyBubblesThatFlyRightAndGrowAfterRelease) {
  EXPECT_EQ(InFlight(), 0);
  Down({700.0f, 900.0f});
  Frames(11);  // eleven frames held, the press frame among them
  EXPECT_EQ(InFlight(), 11);
  Up();
  Frames(1);
  const int made = InFlight();
  EXPECT_EQ(made, 11);
  EXPECT_EQ(BubbleMakerManager::Inst()->content->GetChild(0)->gameObject().ActiveSelf(), true);
  Seconds(0.4f);  // still flying after release: none is due before 0.5 s
  EXPECT_EQ(InFlight(), made);
  const Engine::Transform& first = *maker().content->GetChild(0);
  EXPECT_GT(first.Position().x, maker().objTemplate->transform().Position().x);
  EXPECT_GT(first.LocalScale().x, maker().objTemplate->transform().LocalScale().x);
  Seconds(2.3f);  // every one has arrived and is gone
  EXPECT_EQ(InFlight(), 0);
  EXPECT_FALSE(maker().objTemplate->ActiveSelf());  // the template itself never flies
}

TEST_F(BubbleMakerTest, ANewPressClearsTheBubblesInFlight) {
  Hold({700.0f, 900.0f}, 0.2f);
  ASSERT_GT(InFlight(), 5);
  Down({300.0f, 600.0f});
  Frames(1);
  EXPECT_EQ(InFlight(), 1);  // only the new press frame's bubble
  Up();
}

TEST_F(BubbleMakerTest, ALongHoldKeepsNoMoreThanTheCapAlive) {
  Down({700.0f, 900.0f});
  Frames(int(BubbleMakerManager::kMaxAlive) + 40);
  EXPECT_LE(maker().Alive(), BubbleMakerManager::kMaxAlive);
  Up();
}

}  // namespace
}  // namespace Kestrune::Game::Testing
