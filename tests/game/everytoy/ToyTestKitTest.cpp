// The toy test kit itself, on the 2048 toy: points, world points and elements agree, and the rewarded
// videos answer as told both bare and with the whole game around the toy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/Client.h"
#include "engine/scene/Scene.h"
#include "game/ToyTestKit.h"
#include "game/block2048/BlockItemManager.h"

namespace Kestrune::Game::Testing {
namespace {

class ToyTestKitTest : public ToyTest {
 protected:
  BlockItemManager& Board() { return *BlockItemManager::Inst(); }
  // A move that can be undone, with its undo button lit.
  BlockBoard::Values MoveOnce() {
    BlockBoard::Values values{};
    values[0][0] = 2;
    values[1][0] = 2;
    Board().SetBoard(values);
    Board().Swipe(MoveDirection::Right);
    Seconds(0.5f);
    return values;
  }
};

TEST_F(ToyTestKitTest, CanvasPointsWorldPointsAndElementsAgree) {
  ASSERT_NO_FATAL_FAILURE(Open("Block2048", 3));
  for (const glm::vec2 p : {glm::vec2(100.0f, 200.0f), glm::vec2(540.0f, 960.0f), glm::vec2(1000.0f, 1800.0f)}) {
    const glm::vec2 back = CanvasOf(WorldOf(p));
    EXPECT_NEAR(back.x, p.x, 0.5f);
    EXPECT_NEAR(back.y, p.y, 0.5f);
  }
  // By path and by name alone, the same button.
  EXPECT_EQ(Find("Canvas/Content/BtnUndo"), Find("BtnUndo"));
  EXPECT_EQ(Find("NoSuchThing"), nullptr);
  const glm::vec2 undo = CanvasOf("BtnUndo");
  EXPECT_GT(undo.y, 0.0f);
  EXPECT_LT(undo.y, 1920.0f - 160.0f) << "below the in-game bar";
}

TEST_F(ToyTestKitTest, VideosAreWatchedRefusedOrHeldBareAndWithTheClient) {
  for (const bool withClient : {false, true}) {
    SCOPED_TRACE(withClient ? "with the client" : "bare");
    ToyOpen how;
    how.seed = 3;
    how.withClient = withClient;
    ASSERT_NO_FATAL_FAILURE(Open("Block2048", how));
    EXPECT_EQ(client() != nullptr, withClient);
    if (withClient) {
      EXPECT_NE(Find("BtnHome"), nullptr) << "the in-game bar is over the toy";
    }
    videos.clear();

    const BlockBoard::Values before = MoveOnce();
    AnswerVideos(Video::Refused);
    Tap("BtnUndo");
    Frames(3);
    EXPECT_EQ(videos, std::vector<std::string>{BlockItemManager::kUndoPlacement});
    EXPECT_NE(Board().Board().blockValues, before) << "a refused video undoes nothing";

    HoldVideos();
    Tap("BtnUndo");
    EXPECT_EQ(WaitingVideos(), 1);
    EXPECT_NE(Board().Board().blockValues, before) << "not while the video plays";
    ASSERT_NO_FATAL_FAILURE(FinishVideo(Video::Watched));
    Frames(3);
    EXPECT_EQ(WaitingVideos(), 0);
    EXPECT_EQ(Board().Board().blockValues, before) << "watched to the end: undone";

    MoveOnce();
    AnswerVideos(Video::Watched);
    Tap("BtnUndo");
    Frames(3);
    EXPECT_EQ(Board().Board().blockValues, before);
    EXPECT_EQ(videos.size(), 3u);
  }
}

}  // namespace
}  // namespace Kestrune::Game::Testing
