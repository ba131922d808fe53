// The toilet played through its scene: the tool bar's first opening and its video unlocks, one tool's
// little scene at a time, and every tool's scene ending with the sprite's departure, which frees the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToyTestKit.h"
#include "client/Client.h"
#include "client/ModGame.h"
#include "engine/core/Format.h"
#include "game/toilet/CloseToolManager.h"
#include "game/toilet/Closetool_ToiletManager.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JToken.h"

namespace Kestrune::Game::Testing {
namespace {

class ToiletTest : public ToyTest {
 protected:
  void SetUp() override { CloseToolManager::Record() = {}; }  // the bare scene's record lives for the process
  void OpenBare() { ASSERT_NO_FATAL_FAILURE(Open("Toilet", 3)); }
  static CloseToolManager& bar() { return *CloseToolManager::Inst(); }
  static Closetool_ToiletManager& toilet() { return *bar().closetoolToiletManager; }
  static bool Badge(int i) { return bar().Item(i)->objAd->ActiveSelf(); }
  void TapTool(int i) { Tap(CanvasOf(*bar().objList[size_t(i)])); }
  bool PlaysToTheEnd() { return FramesUntil([] { return !bar().isPlay; }, 900); }
};

TEST_F(ToiletTest, TheFirstVisitOpensOnlyTheFirstTool) {
  ASSERT_NO_FATAL_FAILURE(OpenBare());
  EXPECT_EQ(CloseToolManager::Record().adList, (std::vector<int32_t>{1, -1, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(Badge(0));
  for (int i = 1; i < 7; ++i) EXPECT_TRUE(Badge(i)) << "tool " << i;
  EXPECT_FALSE(bar().isPlay);
}

TEST_F(ToiletTest, EveryToolsSceneEndsWithTheDepartureAndFreesTheBar) {
  ASSERT_NO_FATAL_FAILURE(OpenBare());
  for (int tool = 0; tool < 7; ++tool) {
    bar().Play(tool);
    ASSERT_TRUE(bar().isPlay);
    ASSERT_TRUE(PlaysToTheEnd()) << "tool " << tool << " never freed the bar";
    EXPECT_FALSE(toilet().obj_man->ActiveSelf()) << "tool " << tool;
    EXPECT_EQ(toilet().count, 0) << "tool " << tool;
    EXPECT_NEAR(toilet().transform().LocalEulerAngles().z, 0.0f, 0.01f) << "tool " << tool;
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(toilet().items[size_t(i)]->ActiveInHierarchy()) << tool << ", " << i;
  }
  EXPECT_EQ(Count("Audio/Toilet/Squirt"), 1);
  EXPECT_EQ(Count("Audio/Toilet/Squeak"), 1);
}

TEST_F(ToiletTest, TheFirstToolBlowsThirtyBubblesEachLaterThanTheLastByAGrowingStep) {
  ASSERT_NO_FATAL_FAILURE(OpenBare());
  TapTool(0);
  ASSERT_TRUE(FramesUntil([] { return toilet().bubblesMade > 0; }, 600));
  std::vector<int64_t> madeAt{FramesRun()};
  while (toilet().bubblesMade < 30 && FramesRun() - madeAt.front() < 600) {
    const int before = toilet().bubblesMade;
    Frames();
    for (int i = before; i < toilet().bubblesMade; ++i) madeAt.push_back(FramesRun());
  }
  ASSERT_EQ(toilet().bubblesMade, 30);
  // 0.01 s more between each pair: the whole run takes 0.01 × (0 + 1 + … + 28) = 4.06 s, plus up to a
  // frame per wait, since a wait ends in the first frame after it is due.
  const double took = double(madeAt.back() - madeAt.front()) / 60.0;
  EXPECT_GE(took, 4.0);
  EXPECT_LE(took, 4.06 + 29.0 / 60.0);
  EXPECT_LE(madeAt[2] - madeAt[1], madeAt[29] - madeAt[28]);
  EXPECT_TRUE(PlaysToTheEnd());
}

TEST_F(ToiletTest, ToolsPressedDuringASceneDoNothingButALockedOneStillOffersItsVideo) {
  ASSERT_NO_FATAL_FAILURE(OpenBare());
  TapTool(0);
  ASSERT_TRUE(bar().isPlay);
  Seconds(0.2f);
  TapTool(0);  // open, but the bar is busy
  EXPECT_EQ(Count("Audio/Toilet/Squirt"), 1);
  TapTool(2);  // locked: the video is offered and its unlock kept, but the tool waits
  EXPECT_EQ(videos, std::vector<std::string>{"Toilet"});
  EXPECT_FALSE(Badge(2));
  EXPECT_EQ(CloseToolManager::Record().adList[2], 1);
  EXPECT_EQ(toilet().indexItem, 0);
  EXPECT_EQ(Count("Audio/Toilet/Plunge"), 0);
  ASSERT_TRUE(PlaysToTheEnd());
  TapTool(2);  // now it plays
  EXPECT_EQ(toilet().indexItem, 2);
  EXPECT_EQ(Count("Audio/Toilet/Plunge"), 1);
}

TEST_F(ToiletTest, ARefusedVideoLeavesTheToolLocked) {
  ASSERT_NO_FATAL_FAILURE(OpenBare());
  AnswerVideos(Video::Refused);
  TapTool(4);
  EXPECT_TRUE(Badge(4));
  EXPECT_EQ(CloseToolManager::Record().adList[4], -1);
  EXPECT_FALSE(bar().isPlay);
}

TEST_F(ToiletTest, AWatchedVideoForToolThreeUnlocksOnlyItPlaysItAndSavesTheUnlock) {
  ToyOpen how;
  how.withClient = true;
  ASSERT_NO_FATAL_FAILURE(Open("Toilet", how));
  TapTool(3);
  Frames(3);
  EXPECT_EQ(client()->Game->closeToolInfo.adList, (std::vector<int32_t>{1, -1, -1, 1, -1, -1, -1}));
  EXPECT_TRUE(bar().isPlay);
  EXPECT_EQ(toilet().indexItem, 3);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Badge(i), i != 0 && i != 3) << "tool " << i;
  // The unlock reaches the save document at once, not only at the next full save.
  EXPECT_EQ((*(*client()->AllModInfo)["ModGame"])["CloseToolInfo"]->ToString(),
            R"({"adList":"1,-1,-1,1,-1,-1,-1","index":0})");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
