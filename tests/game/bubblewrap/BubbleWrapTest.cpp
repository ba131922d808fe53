// Bubble wrap played through its scene: slides and taps on the sheet on the table, whole sheets finished
// to see which one comes next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../ToyTestKit.h"
#include "engine/scene/Transform.h"
#include "game/bubblewrap/BubbleWarp.h"

namespace Kestrune::Game::Testing {
namespace {

class BubbleWrapTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("BubbleWrap", 3));
    ASSERT_NE(BubbleWarp::Inst(), nullptr);
    Seconds(1.2f);  // the first sheet has slid in
  }
  static BubbleWarp& game() { return *BubbleWarp::Inst(); }
  static BubbleWarpGroup& sheet() { return *game().Current(); }
  static int Whole(const BubbleWarpGroup& group) {
    return int(std::count_if(group.Bubbles.begin(), group.Bubbles.end(), [](const auto& b) { return !b->isBreak; }));
  }
  // Pops all but one bubble of the current sheet by hand and taps the last one.
  void Finish() {
    BubbleWarpGroup& group = sheet();
    for (size_t i = 1; i < group.Bubbles.size(); ++i) group.Bubbles[i]->Break();
    TapWorld(group.Bubbles[0]->transform().Position());
  }
  int Pops() const {
    int pops = 0;
    for (const std::string& s : sounds) pops += s.find("Audio/BubbleWrap/Pop") == 0 ? 1 : 0;
    return pops;
  }
};

TEST_F(BubbleWrapTest, ASlideAcrossARowPopsEachBubbleOnceWithItsSoundAndABuzz) {
  const BubbleWarpGroup& group = sheet();
  const float rowY = group.Bubbles[0]->transform().Position().y;
  std::vector<const BubbleWarpItem*> row;
  for (const auto& b : group.Bubbles)
    if (std::abs(b->transform().Position().y - rowY) < 0.01f) row.push_back(b.get());
  ASSERT_GE(row.size(), 3u);

  // There and back again: the second pass finds nothing left to pop.
  Drag(CanvasOf(glm::vec3(-2.7f, rowY, 0.0f)), CanvasOf(glm::vec3(2.7f, rowY, 0.0f)), 40, true);
  Drag(CanvasOf(glm::vec3(2.7f, rowY, 0.0f)), CanvasOf(glm::vec3(-2.7f, rowY, 0.0f)), 40);
  Frames(2);
  for (const BubbleWarpItem* b : row) EXPECT_TRUE(b->isBreak);
  EXPECT_EQ(Whole(group), int(group.Bubbles.size() - row.size()));
  EXPECT_EQ(game().Count, int(row.size()));
  EXPECT_EQ(Pops(), int(row.size()));
  EXPECT_EQ(vibrations, std::vector<int>(row.size(), 15));
  EXPECT_EQ(game().tmCount->text, std::to_string(row.size()));
}

TEST_F(BubbleWrapTest, APressOffTheSheetPopsNothingAndATappedBubblePopsOnlyOnce) {
  const glm::vec3 at = sheet().Bubbles[0]->transform().Position();
  Down(CanvasOf(at + glm::vec3(0.0f, 3.5f, 0.0f)));  // above the sheet, on the count
  Up();
  Frames(1);
  EXPECT_EQ(game().Count, 0);
  Tap(CanvasOf(at));
  Tap(CanvasOf(at));
  EXPECT_EQ(game().Count, 1);
}

TEST_F(BubbleWrapTest, AFinishedSheetLeavesWithApplauseAndADifferentWholeSheetSlidesIn) {
  std::set<int> seen{game().CurrentIndex};
  for (int round = 0; round < 8; ++round) {
    BubbleWarpGroup& finished = sheet();
    const int before = game().CurrentIndex;
    const int count = game().Count;
    Finish();
    EXPECT_EQ(game().Count, count + int(finished.Bubbles.size()));
    EXPECT_NE(game().CurrentIndex, before);
    EXPECT_EQ(Count("Audio/BubbleWrap/Applause"), round + 1);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(finished.transform().Position().x, BubbleWarp::kSheetOut);
    EXPECT_FLOAT_EQ(sheet().transform().Position().x, BubbleWarp::kSheetIn);
    EXPECT_EQ(Whole(sheet()), int(sheet().Bubbles.size()));  // whole again, even when it came back
    seen.insert(game().CurrentIndex);
  }
  EXPECT_EQ(seen.size(), game().BubbleWarpGroups.size());
}

}  // namespace
}  // namespace Kestrune::Game::Testing
