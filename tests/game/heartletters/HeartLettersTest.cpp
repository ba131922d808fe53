// Heart letter search through its scene: scatters checked as they lie, and presses on letters laid out by
// hand where the test needs to know what covers what.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/scene/Transform.h"
#include "game/heartletters/Lettera.h"

namespace Kestrune::Game::Testing {
namespace {

constexpr const char* kApplause = "Audio/HeartLetters/Applause";

class HeartLettersTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("HeartLetters", 11));
    ASSERT_NE(Lettera::Inst(), nullptr);
  }
  static Lettera& game() { return *Lettera::Inst(); }
  static LetteraItem& heart() { return *game().Items[size_t(game().HeartIndex())]; }
  // Everything off the table but the heart letter, flat at the middle, and the letter after it over its
  // right half.
  void LayOut() {
    for (const auto& item : game().Items) item->transform().SetPosition({20.0f, 0.0f, item->transform().Position().z});
    LetteraItem& below = heart();
    below.transform().SetPosition({0.0f, -1.0f, below.transform().Position().z});
    below.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    LetteraItem& above = *game().Items[size_t(game().HeartIndex() + 1)];
    above.transform().SetPosition({0.45f, -1.0f, above.transform().Position().z});
    above.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    Frames(2);  // the colliders follow at the next physics step
  }
  static glm::vec3 LeftHalf() { return {-0.3f, -1.0f, 0.0f}; }
  static glm::vec3 RightHalf() { return {0.3f, -1.0f, 0.0f}; }
};

TEST_F(HeartLettersTest, EveryScatterLaysAHundredLettersWithOneHeartInTheFirstHalfAndAPulsingGoal) {
  for (int round = 0; round < 12; ++round) {
    if (round > 0) game().Scatter();
    Frames(2);
    ASSERT_EQ(game().Items.size(), 100u);
    EXPECT_GE(game().HeartIndex(), 0);
    EXPECT_LT(game().HeartIndex(), 50);
    int hearts = 0;
    for (size_t i = 0; i < game().Items.size(); ++i) {
      const LetteraItem& item = *game().Items[i];
      hearts += item.HasHeart() ? 1 : 0;
      EXPECT_EQ(item.srLettera->sortingOrder, int(i));
      EXPECT_FLOAT_EQ(item.transform().Position().z, 5.0f - 0.05f * float(i));
      EXPECT_GE(item.transform().Position().x, game().leftPosX + Lettera::kMargin);
      EXPECT_LE(item.transform().Position().y, game().topPosY - Lettera::kMargin);
    }
    EXPECT_EQ(hearts, 1);
    ASSERT_TRUE(game().ShowItem);
    EXPECT_TRUE(game().ShowItem->HasHeart());
    EXPECT_FALSE(game().ShowItem->Tappable());
  }
  const float scale = game().ShowItem->transform().LocalScale().x;
  EXPECT_GE(scale, 0.5f - 1e-4f);
  EXPECT_LE(scale, 0.55f + 1e-4f);
  int goals = 0;
  for (int i = 0; i < game().ShowPos->ChildCount(); ++i) goals += game().ShowPos->GetChild(i)->gameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(goals, 1);
}

TEST_F(HeartLettersTest, APressReachesTheLetterOnTopAndOnlyAReleaseOnTheHeartLetterWins) {
  LayOut();
  Tap(CanvasOf(RightHalf()));  // the heart letter lies under another one here
  Tap(CanvasOf(glm::vec3(game().ShowPos->Position())));  // the goal copy takes no touch
  Drag(CanvasOf(LeftHalf()), CanvasOf(glm::vec3(-2.0f, -3.5f, 0.0f)), 8);  // pressed, then left
  Frames(2);
  EXPECT_EQ(Count(kApplause), 0);

  const glm::vec3 before = heart().transform().Position();
  Tap(CanvasOf(LeftHalf()));
  Tap(CanvasOf(LeftHalf()));  // again before the new scatter: still one win
  EXPECT_EQ(Count(kApplause), 1);
  Seconds(Lettera::kNextScatter + 0.1f);
  EXPECT_NE(game().Items.front()->transform().Position(), glm::vec3(20.0f, 0.0f, 5.0f));
  EXPECT_NE(heart().transform().Position(), before);
  LayOut();
  Tap(CanvasOf(LeftHalf()));
  EXPECT_EQ(Count(kApplause), 2);
}

TEST_F(HeartLettersTest, LeavingTheMarkedHeartLetterAndComingBackBeforeTheReleaseDoesNotWin) {
  LayOut();
  Down(CanvasOf(LeftHalf()));
  Frames();
  Move(CanvasOf(glm::vec3(-2.0f, -3.5f, 0.0f)));
  Frames();
  Move(CanvasOf(LeftHalf()));
  Frames();
  Up();
  Frames(2);
  EXPECT_EQ(Count(kApplause), 0);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
