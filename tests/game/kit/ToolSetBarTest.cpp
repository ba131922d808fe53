// The tool-set bar: stored records of every shape made to fit the bar, the bar as a player meets it (choice
// remembered, locked entries behind a video, an unlock that also chooses), a video that ends after the toy
// was left, and an unlock written to the save at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/Client.h"
#include "client/ModGame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/ToolSetBar.h"
#include "game/ToyKit.h"
#include "game/ToyScene.h"
#include "game/ToyTestKit.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JsonReader.h"

namespace Kestrune::Game {
namespace {

using GameClient::ToolSetInfo;

GameClient::ToolSetInfo recordOf(const std::string& json) {
  return ToolSetInfo(std::dynamic_pointer_cast<Plugin::Json::JObject>(Plugin::Json::JsonReader::ReadWhole(json)));
}

TEST(ToolSetRecordTest, AStoredRecordIsMadeToFitItsBar) {
  struct Case {
    const char* what;
    ToolSetKind kind;
    int count;  // entries of the bar
    std::string stored;
    std::vector<int32_t> adList;
    int32_t index;
  };
  const Case cases[] = {
      {"lighters never opened", ToolSetKind::Lighter, 7, "{}", {1, -1, -1, -1, -1, -1, -1}, 0},
      {"an empty list is never opened", ToolSetKind::Shaver, 3, R"({"adList":"","index":2})", {1, -1, -1}, 0},
      {"saws and chicken defaults", ToolSetKind::Chicken, 5, "{}", {1, -1, -1, -1, -1}, 0},
      {"x-ray: one per picture", ToolSetKind::Xray, 4, "{}", {1, -1, -1, -1}, 0},
      {"toilet: one per tool", ToolSetKind::CloseTool, 6, "{}", {1, -1, -1, -1, -1, -1}, 0},
      {"second chosen, third locked", ToolSetKind::Shaver, 3, R"({"adList":"1,1,-1","index":1})", {1, 1, -1}, 1},
      {"a piece that is no number", ToolSetKind::Shaver, 3, R"({"adList":"1,x,1","index":2})", {1, -1, 1}, 2},
      {"too few: padded locked", ToolSetKind::ElectricSaw, 3, R"({"adList":"1,1","index":1})", {1, 1, -1}, 1},
      {"too many: kept, index past the bar", ToolSetKind::Shaver, 3, R"({"adList":"1,1,1,1,1","index":4})",
       {1, 1, 1, 1, 1}, 0},
      {"the first always open", ToolSetKind::Shaver, 3, R"({"adList":"-1,1,-1","index":0})", {1, 1, -1}, 0},
      {"index on a locked entry", ToolSetKind::Chicken, 5, R"({"adList":"1,1,-1,-1,-1","index":3})",
       {1, 1, -1, -1, -1}, 0},
      {"negative index", ToolSetKind::Shaver, 3, R"({"adList":"1,1,1","index":-2})", {1, 1, 1}, 0},
      {"toilet keeps its unused index", ToolSetKind::CloseTool, 3, R"({"adList":"1,-1,1","index":9})",
       {1, -1, 1}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolSetInfo record = recordOf(c.stored);
    FitToolSetRecord(record, c.kind, c.count);
    EXPECT_EQ(record.adList, c.adList);
    EXPECT_EQ(record.index, c.index);
  }
}

// ---- [The bar in a scene] ----

// A bare scene with a lighter bar of four entries, showing the variant it is told.
std::vector<int> shownVariants;

void buildBarScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas");
  ToolSetBar::Build(toy.content->transform(),
                    {ToolSetKind::Lighter,
                     {"Image/Common/IconStar", "Image/Common/IconHeart", "Image/Common/IconLeaf", "Image/Common/IconNote"},
                     [](int index) { shownVariants.push_back(index); }});
}
const bool registered = Engine::SceneRegistry::Add("KitToolSetBar", &buildBarScene);

class ToolSetBarTest : public Testing::ToyTest {
 protected:
  void OpenBar(const std::string& stored) {
    ToolSetRecord(ToolSetKind::Lighter) = recordOf(stored);
    shownVariants.clear();
    ASSERT_NO_FATAL_FAILURE(Open("KitToolSetBar"));
    ASSERT_NE(Bar(), nullptr);
  }
  ToolSetBar* Bar() const { return Find<ToolSetBar>("ToolSetBar"); }
  bool IsOn(int i) const { return Bar()->Entry(i)->Toggle()->IsOn() && Bar()->Entry(i)->objOn->ActiveSelf(); }
  bool Badged(int i) const { return Bar()->Entry(i)->objAd->ActiveSelf(); }
  void TapEntry(int i) { Tap(CanvasOf(Bar()->Entry(i)->gameObject())); }
  const ToolSetInfo& Record() const { return ToolSetRecord(ToolSetKind::Lighter); }
  // Videos wait for the test to end them.
  void HoldVideos() {
    SetVideoAnswer([this](const std::string& placement, VideoFinish finish) {
      videos.push_back(placement);
      pending = std::move(finish);
    });
  }
  void TearDown() override { SetVideoAnswer(VideoAnswer{}); }

  std::vector<std::string> videos;
  VideoFinish pending;
};

TEST_F(ToolSetBarTest, OpensOnTheStoredChoiceWithBadgesOnLockedEntries) {
  ASSERT_NO_FATAL_FAILURE(OpenBar(R"({"adList":"1,1,-1","index":1})"));
  EXPECT_EQ(shownVariants, std::vector<int>{1});
  EXPECT_EQ(Record().adList, (std::vector<int32_t>{1, 1, -1, -1})) << "padded to the bar";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(IsOn(i), i == 1);
    EXPECT_EQ(Bar()->Entry(i)->objOff->ActiveSelf(), i != 1);
    EXPECT_EQ(Badged(i), i >= 2);
  }
}

TEST_F(ToolSetBarTest, AChoiceIsRememberedAndALockedEntryWaitsForAWatchedVideo) {
  ASSERT_NO_FATAL_FAILURE(OpenBar(R"({"adList":"1,1,-1,-1","index":0})"));
  HoldVideos();
  TapEntry(1);
  Frames(2);
  EXPECT_TRUE(IsOn(1));
  EXPECT_FALSE(IsOn(0));
  EXPECT_EQ(Record().index, 1);
  EXPECT_TRUE(videos.empty());

  TapEntry(3);
  ASSERT_EQ(videos, std::vector<std::string>{"lighter"});
  pending(false);
  Frames(2);
  EXPECT_TRUE(Badged(3)) << "a refused video unlocks nothing";
  EXPECT_EQ(Record().adList[3], -1);
  EXPECT_TRUE(IsOn(1));

  TapEntry(3);
  ASSERT_EQ(videos.size(), 2u);
  pending(true);
  Frames(2);
  EXPECT_FALSE(Badged(3));
  EXPECT_TRUE(IsOn(3)) << "the unlock also chooses";
  EXPECT_FALSE(IsOn(1));
  EXPECT_EQ(Record().adList, (std::vector<int32_t>{1, 1, -1, 1}));
  EXPECT_EQ(Record().index, 3);
  EXPECT_EQ(shownVariants.back(), 3);
  EXPECT_TRUE(Badged(2));

  // The next visit opens on it.
  shownVariants.clear();
  ASSERT_NO_FATAL_FAILURE(Open("KitToolSetBar"));
  EXPECT_EQ(shownVariants, std::vector<int>{3});
  EXPECT_TRUE(IsOn(3));
}

// The player left while the video ran: the unlock is still theirs, and nothing of the old scene is touched.
TEST_F(ToolSetBarTest, AVideoEndingAfterTheToyWasLeftStillUnlocksAndTouchesNothingGone) {
  ASSERT_NO_FATAL_FAILURE(OpenBar("{}"));
  HoldVideos();
  TapEntry(2);
  ASSERT_TRUE(pending);
  Engine::SceneManager::LoadScene("EmptyScene");
  Frames(3);
  shownVariants.clear();
  pending(true);
  Frames(2);
  EXPECT_TRUE(shownVariants.empty());
  EXPECT_EQ(Record().adList[2], 1);
  EXPECT_EQ(Record().index, 2);
}

// With the whole game around it, an unlock reaches the save document at once, before any full save.
TEST_F(ToolSetBarTest, AnUnlockByVideoIsSavedAtOnce) {
  Testing::ToyOpen how;
  how.withClient = true;
  ASSERT_NO_FATAL_FAILURE(Open("Watermelon", how));
  ASSERT_NE(client(), nullptr);
  Engine::GameObject* canvas = Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  ToolSetBar& bar = ToolSetBar::Build(canvas->transform(),
                                      {ToolSetKind::Shaver, {"Image/Common/IconStar", "Image/Common/IconHeart"}, {}});
  Frames(2);
  ASSERT_EQ(client()->Game->shaverInfo.adList, (std::vector<int32_t>{1, -1, -1}));
  const std::string before = client()->AllModInfo->ToString();

  bar.Entry(1)->PlayVideo();  // the stand-in SDK watches every video
  ASSERT_TRUE(FramesUntil([&] { return !bar.Entry(1)->IsLocked(); }, 300));
  EXPECT_EQ((*(*client()->AllModInfo)["ModGame"])["ShaverInfo"]->ToString(), R"({"adList":"1,1,-1","index":1})")
      << "before: " << before;
}

}  // namespace
}  // namespace Kestrune::Game
