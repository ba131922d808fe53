// The "Block2048" scene on a headless App with a fixed 1/60 s step: fingers dragged over the board, keys,
// the undo button behind a (recorded) video, the game-over panel, the sounds and a long random session.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "game/block2048/BlockItemManager.h"
#include "game/ToyTestKit.h"

namespace Kestrune::Game {
namespace {

using Engine::App;
using Engine::Color;
using Values = BlockBoard::Values;

// Rows as seen on screen, top row first, turned into [x][y].
Values rows(const std::array<std::array<int32_t, 4>, 4>& top) {
  Values v{};
  // Board y counts up from the bottom, so screen row 3 becomes y = 0. The 128 in kLastMove, at
  // top[2][3], lands in v[3][1].
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) v[size_t(x)][size_t(y)] = top[size_t(3 - y)][size_t(x)];
  return v;
}

// Full, and stuck: no empty cell and no equal neighbours.
const Values kStuck = rows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}});
// One merge on the bottom row away from stuck, whichever tile then fills the one empty cell.
const Values kLastMove = rows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 128}, {8, 8, 32, 64}}});

// The board is driven in two ways: by pointer and key events where the gesture matters, and by
// calling SetBoard and Swipe on the manager where only the rules do. Either way, the tiles can
// then be compared with the board's values.
class Block2048Test : public Testing::ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Block2048", 2048));
    manager = BlockItemManager::Instance();
    ASSERT_NE(manager, nullptr);
    HoldVideos();  // the undo's video waits for Finish
  }

  // Down at `from` (a screen pixel, y up), through each point in turn (a frame each), then up.
  void DragPixels(glm::vec2 from, const std::vector<glm::vec2>& path) {
    // Press, moves and release each get a frame of their own, so the toy handles them one after
    // another instead of all in one update.
    Down(CanvasOfScreen(from));
    Frames();
    for (glm::vec2 point : path) {
      Move(CanvasOfScreen(point));
      Frames();
    }
    Up();
    Frames();
  }

  glm::vec2 CentreOf(const char* path) {
    // The path must name an object with a RectTransform in the open scene, because Find's result
    // is dereferenced directly. The centre is in screen pixels with y up, as DragPixels expects.
    const Engine::Rect r = Engine::UI::ScreenRectOf(*Find<Engine::UI::RectTransform>(path));
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  glm::vec2 BoardCentre() { return CentreOf("Canvas/Content/Board"); }
  Engine::UI::Button& UndoButton() { return *Find<Engine::UI::Button>("Canvas/Content/BtnUndo"); }

  void Finish(bool watched) { FinishVideo(watched ? Testing::Video::Watched : Testing::Video::Refused); }

  // Numbered tiles on show (tiles still sliding into a merge count until they vanish).
  int ShownTiles() const {
    int count = 0;
    // The sixteen wells are BlockItem_2048 components too, with value 0, so testing the value
    // leaves them out: the starting board has 18 components but counts 2.
    for (BlockItem_2048* tile : manager->grid->gameObject().GetComponentsInChildren<BlockItem_2048>())
      count += tile->Value() != 0;
    return count;
  }
  // Every cell's tile shows the board's value, and empty cells have none.
  ::testing::AssertionResult TilesFollowTheBoard() const {
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y) {
        const int32_t value = manager->Board().blockValues[size_t(x)][size_t(y)];
        const BlockItem_2048* tile = manager->TileAt({x, y});
        // An empty cell must have no tile; a filled one needs a tile that exists, holds the same
        // value and is active. The null test comes before Value() so that a missing tile is
        // reported as a failure instead of being dereferenced.
        if (value == 0 ? tile != nullptr : (!tile || tile->Value() != value || !tile->gameObject().ActiveInHierarchy()))
          return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") holds " << value << " but shows "
                                               << (tile ? tile->Value() : 0);
      }
    return ::testing::AssertionSuccess();
  }

  BlockItemManager* manager = nullptr;
};

TEST_F(Block2048Test, StartsWithTwoTilesOnSixteenWellsAndNothingToUndo) {
  EXPECT_EQ(ShownTiles(), 2);
  EXPECT_EQ(manager->grid->gameObject().GetComponentsInChildren<BlockItem_2048>().size(), 18u);
  EXPECT_TRUE(TilesFollowTheBoard());
  EXPECT_EQ(manager->Board().currentScore, 0);
  EXPECT_FALSE(UndoButton().Interactable());
  EXPECT_FALSE(manager->IsGameOverShown());
  EXPECT_TRUE(sounds.empty()) << "the first two tiles come without a pop";
}

// One tile in the middle: where it goes tells the direction.
TEST_F(Block2048Test, DragsAndArrowKeysMoveTheBoardOncePerGesture) {
  // A row uses either a path or a key: key 0 means the gesture is dragged. landed is where a lone
  // 2 that starts in cell (1, 2) has to end up.
  struct Case {
    const char* what;
    std::vector<glm::vec2> path;  // screen pixels from the board's centre
    SDL_Keycode key;
    std::optional<Cell> landed;   // none: nothing moved
  };
  // The short drag covers 40 pixels and must not count as a swipe, while the other drags reach at
  // least 90. The long one turns down after going right; a second move in the same gesture would
  // take the tile from (3, 2) to (3, 0).
  const Case cases[] = {
      {"short drag", {{10, 0}, {20, 0}, {40, 0}}, 0, std::nullopt},
      {"drag right", {{30, 0}, {60, 0}, {90, 0}}, 0, Cell{3, 2}},
      {"drag left", {{-30, 0}, {-60, 0}, {-90, 0}}, 0, Cell{0, 2}},
      {"drag up", {{0, 30}, {5, 60}, {10, 90}}, 0, Cell{1, 3}},
      {"drag down", {{0, -30}, {-5, -60}, {-10, -90}}, 0, Cell{1, 0}},
      {"long drag right, then down", {{40, 0}, {80, 0}, {160, 0}, {160, -200}, {160, -400}}, 0, Cell{3, 2}},
      {"key left", {}, SDLK_LEFT, Cell{0, 2}},
      {"key up", {}, SDLK_UP, Cell{1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values one{};
    one[1][2] = 2;
    manager->SetBoard(one);
    if (c.key) {
      PressKey(c.key);
      Frames(2);
    } else {
      std::vector<glm::vec2> path;
      for (glm::vec2 step : c.path) path.push_back(BoardCentre() + step);
      DragPixels(BoardCentre(), path);
    }
    if (!c.landed) {
      EXPECT_EQ(manager->Board().blockValues, one);
      EXPECT_FALSE(manager->Board().isUndo);
      continue;
    }
    EXPECT_EQ(manager->Board().blockValues[size_t(c.landed->x)][size_t(c.landed->y)], 2);
    ASSERT_EQ(manager->Board().operations.size(), 2u) << "one slide and one new tile";
    EXPECT_EQ(ShownTiles(), 2);
    EXPECT_TRUE(TilesFollowTheBoard());
  }
}

// |dx| = |dy| exactly cannot be typed with fingers through SDL's normalised coordinates: the events go
// straight to the board's handler.
TEST_F(Block2048Test, ExactlyDiagonalSwipeMovesVertically) {
  // The tile starts in (1, 2), so staying at x = 1 and reaching y = 3 or y = 0 proves the vertical
  // choice. A horizontal move would end at x = 0 or x = 3 with y still 2.
  const struct {
    glm::vec2 delta;
    Cell landed;
  } cases[] = {{{60, 60}, {1, 3}}, {{-60, 60}, {1, 3}}, {{60, -60}, {1, 0}}, {{-60, -60}, {1, 0}}};
  for (const auto& c : cases) {
    Values one{};
    one[1][2] = 2;
    manager->SetBoard(one);
    Engine::PointerEvent event;
    event.type = Engine::PointerEventType::BeginDrag;
    // These whole numbers are exact in float, so adding the delta gives differences of exactly 60
    // on both axes, with no rounding to break the tie.
    event.position = {200, 300};
    manager->OnBeginDrag(event);
    event.type = Engine::PointerEventType::Drag;
    event.position += c.delta;
    manager->OnDrag(event);
    EXPECT_EQ(manager->Board().blockValues[size_t(c.landed.x)][size_t(c.landed.y)], 2)
        << c.delta.x << ", " << c.delta.y;
  }
}

TEST_F(Block2048Test, UndoAfterAMergeRestoresTheBoardAndScoreAndRemovesTheNewTile) {
  const Values before = rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 2}, {2, 2, 0, 8}}});
  manager->SetBoard(before);
  // The bottom row 2 2 0 8 becomes 4 8 and scores 4, and 4 0 0 2 closes up to 4 2. With the new
  // tile that makes five tiles, as many as before the swipe, so the tile count alone could not
  // show that the undo worked.
  manager->Swipe(MoveDirection::Left);
  ASSERT_EQ(manager->Board().currentScore, 4);
  // The new tile is the last operation a swipe records, after the slides and merges, and its
  // position names the cell to look in.
  const auto spawned = manager->Board().operations.back().Position;
  // Taken before the undo, since TileAt will no longer lead to this tile afterwards. The pointer
  // stays usable because the tile is switched off for reuse, not destroyed.
  Engine::GameObject* newTile = &manager->TileAt({spawned[0], spawned[1]})->gameObject();
  Seconds(0.5f);
  EXPECT_TRUE(UndoButton().Interactable());
  EXPECT_EQ(manager->imgBtnUndo->color(), BlockItemManager::colorBtnUndoYellow);

  Tap("Canvas/Content/BtnUndo");
  ASSERT_EQ(videos, std::vector<std::string>{"BlockItem_2024"});
  Finish(false);
  EXPECT_NE(manager->Board().blockValues, before) << "an unfinished video undoes nothing";

  // The refused video has to leave the undo on offer; otherwise this tap would start no video for
  // Finish to end.
  Tap("Canvas/Content/BtnUndo");
  Finish(true);
  EXPECT_EQ(manager->Board().blockValues, before);
  EXPECT_EQ(manager->Board().currentScore, 0);
  EXPECT_FALSE(newTile->ActiveSelf()) << "the new tile went back to the pool";
  Seconds(0.5f);
  EXPECT_TRUE(TilesFollowTheBoard());
  EXPECT_EQ(ShownTiles(), 5);
  EXPECT_FALSE(UndoButton().Interactable());
  EXPECT_EQ(manager->imgBtnUndo->color(), BlockItemManager::colorBtnUndoBlack);
  EXPECT_EQ(manager->imgBtnUndoIcon->color(), BlockItemManager::colorBtnUnodoIconBlack);
}

TEST_F(Block2048Test, SwipeThatMovesNothingAddsNoTileAndKeepsTheUndo) {
  manager->SetBoard(kLastMove);
  // The bottom row 8 8 32 64 becomes 16 32 64 with the new tile in (3, 0). Its neighbours are 64
  // and 128, so a new 2 or 4 finds no partner there.
  manager->Swipe(MoveDirection::Left);  // stuck now, whatever the new tile is
  Seconds(0.5f);
  const Values stuck = manager->Board().blockValues;
  // Counted once the real move has settled, so a pop caused by one of the blocked swipes would
  // show up as a difference.
  const int pops = Count(manager->ac_pop);

  for (MoveDirection d : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down})
    manager->Swipe(d);
  Seconds(0.5f);
  EXPECT_EQ(manager->Board().blockValues, stuck);
  EXPECT_EQ(ShownTiles(), 16);
  EXPECT_EQ(Count(manager->ac_pop), pops);
  EXPECT_TRUE(UndoButton().Interactable());
  // This skips the button but still waits for the video, so the board goes back only at Finish.
  manager->UseUndoProp();
  Finish(true);
  EXPECT_EQ(manager->Board().blockValues, kLastMove) << "the record of the real move was kept";
}

TEST_F(Block2048Test, StuckBoardShowsGameOverAfterAWaitAndRestartBeginsAfresh) {
  manager->SetBoard(kStuck);
  Engine::GameObject& panel = *Find("Canvas/Content/Board/GameOver");
  manager->Swipe(MoveDirection::Left);
  // The waits add up from the blocked swipe: at 0.5 s the 600 ms delay is still running, at 0.7 s
  // the panel has just begun to fade in, and at 1.1 s the fade is over.
  Seconds(0.5f);
  EXPECT_FALSE(panel.ActiveSelf()) << "600 ms before it shows";
  Seconds(0.2f);
  ASSERT_TRUE(panel.ActiveSelf());
  EXPECT_LT(manager->GameOver->Alpha(), 1.0f) << "fading in";
  manager->Swipe(MoveDirection::Up);  // swipes still reach the board, and change nothing
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(manager->GameOver->Alpha(), 1.0f);

  Tap("Canvas/Content/Board/GameOver/BtnRestart");
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(manager->Board().currentScore, 0);
  Seconds(0.5f);
  EXPECT_EQ(ShownTiles(), 2);
  EXPECT_TRUE(TilesFollowTheBoard());
}

// The best score outlives a new game, leaving the toy and a new process reading the same data folder.
TEST_F(Block2048Test, BestScoreIsKeptAcrossRestartsVisitsAndProcesses) {
  // Capturing this makes the lambda read the manager member at each call, so it follows the
  // pointer when a reload replaces it.
  auto bestShown = [this] { return manager->txtBestLabel->GetText(); };
  manager->SetBoard(kLastMove);
  manager->Swipe(MoveDirection::Left);  // 8 + 8
  ASSERT_EQ(manager->Board().currentScore, 16);
  manager->GameReStart();
  EXPECT_EQ(manager->BestScore(), 16);
  EXPECT_EQ(bestShown(), "16");

  const std::filesystem::path dir = Engine::Paths::DataDir();
  for (bool newProcess : {false, true}) {
    SCOPED_TRACE(newProcess ? "new process" : "new visit");
    if (newProcess) {  // forget what this process holds in memory
      Engine::Paths::SetDataDir(dir / "elsewhere");
      // The answer is thrown away. The lookup is there to make PlayerPrefs turn to the other
      // folder and drop the values it holds, so that the next read after switching back has to
      // come from the files in dir.
      Engine::PlayerPrefs::HasKey("");
      Engine::Paths::SetDataDir(dir);
    }
    // The old manager goes away with its scene, so its pointer must not be used after this. Frames
    // have to pass before Instance() is asked for the new one.
    Engine::SceneManager::LoadScene("Block2048");
    Frames(3);
    manager = BlockItemManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->BestScore(), 16);
    EXPECT_EQ(bestShown(), "16");
    EXPECT_EQ(manager->txtScoreLabel->GetText(), "0");
  }
  // This merge scores 2 + 2 = 4, below the stored 16.
  manager->SetBoard(rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 0}}}));
  manager->Swipe(MoveDirection::Left);  // a lower score leaves the best alone
  EXPECT_EQ(manager->BestScore(), 16);
  EXPECT_EQ(bestShown(), "16");
}

TEST_F(Block2048Test, UndoHidesTheGameOverPanelAndStopsOneOnItsWay) {
  Engine::GameObject& panel = *Find("Canvas/Content/Board/GameOver");
  // An undo at 0.3 s falls inside the 600 ms wait, so the pending panel has to be cancelled. At
  // 1.2 s the panel is already up and has to be hidden.
  for (float waitBeforeUndo : {0.3f, 1.2f}) {
    SCOPED_TRACE(waitBeforeUndo);
    manager->SetBoard(kLastMove);
    manager->Swipe(MoveDirection::Left);
    ASSERT_TRUE(manager->Board().IsFinished());
    Seconds(waitBeforeUndo);
    manager->UseUndoProp();
    Finish(true);
    EXPECT_FALSE(panel.ActiveSelf());
    // For the early undo this brings the total to 1.3 s, well past the 600 ms, so a panel that was
    // not cancelled would be showing by now.
    Seconds(1.0f);
    EXPECT_FALSE(panel.ActiveSelf()) << "the board can move again";
    EXPECT_EQ(manager->Board().blockValues, kLastMove);
  }
}

TEST_F(Block2048Test, RecordSoundAndEffectComeBackInEveryGameAndMergesBuzz) {
  const Values pair = rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 0}}});
  const auto records = [&] { return Count(manager->ac_newMerge); };
  // Searching from the grid's parent covers effects beside the grid as well as inside it. One that
  // has gone back to the pool drops out of the count.
  const auto effects = [&] {
    return manager->grid->transform().Parent()->gameObject().GetComponentsInChildren<Engine::ParticleSystem>().size();
  };

  manager->SetBoard(pair);
  manager->Swipe(MoveDirection::Left);
  EXPECT_EQ(records(), 1) << "the first 4 of the game";
  EXPECT_GT(effects(), 0u);
  EXPECT_EQ(vibrations, std::vector<int>{10});
  Seconds(1.2f);
  EXPECT_EQ(effects(), 0u) << "the effect went back to the pool by itself";

  // Setting a board does not start a new game, so the 4 made above still stands as the record and
  // this merge plays the ordinary sound. GameReStart below is what clears the record.
  manager->SetBoard(pair);
  manager->Swipe(MoveDirection::Left);
  EXPECT_EQ(records(), 1) << "a second 4 is no record";
  EXPECT_EQ(Count(manager->ac_merge), 1);

  manager->GameReStart();
  manager->SetBoard(pair);
  manager->Swipe(MoveDirection::Left);
  EXPECT_EQ(records(), 2) << "a new game, a new record";
  // Three merges give three buzzes, whether or not they set a record.
  EXPECT_EQ(vibrations.size(), 3u);
}

TEST(BlockItemColours, TilesPastTheTableHaveTheirOwnColoursUnderReadableWhiteNumbers) {
  // Converts an sRGB channel to linear light, which the weighted luminance sum below needs.
  const auto linear = [](float s) { return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f); };
  std::vector<Color> seen;
  // Covers the 17 powers of two from 2 to 131072, comparing each colour with those before it.
  for (int32_t value = 2; value <= 131072; value *= 2) {
    const Color c = BlockItem_2048::BackgroundColor(value);
    for (const Color& other : seen) EXPECT_GT(glm::distance(glm::vec3(c), glm::vec3(other)), 0.08f) << value;
    seen.push_back(c);
    const float luminance = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    if (value > 4096) {
      // White has luminance 1, hence 1 + 0.05 on top. A ratio of 4.5 allows a background luminance
      // of at most about 0.183.
      EXPECT_GE(1.05f / (luminance + 0.05f), 4.5f) << "contrast of the white number on " << value;
    }
  }
  EXPECT_EQ(BlockItem_2048::BackgroundColor(262144), BlockItem_2048::BackgroundColor(131072));
}

// A long session of random swipes, taps and keys: nothing logs an error and the tiles always show the board.
TEST_F(Block2048Test, TenThousandFramesOfRandomPlayStayConsistent) {
  // The interval belongs to the App, not to this test, so it is set back to 1 at the end.
  App::SetRenderInterval(500);  // the picture is not under test here
  Engine::Log::Capture log;
  // The fixed seed repeats the same choices on each run, so a reported frame number can be reached
  // again.
  std::mt19937 rng(2048);
  const glm::vec2 centre = BoardCentre();
  const glm::vec2 undo = CentreOf("Canvas/Content/BtnUndo");
  const glm::vec2 restart = CentreOf("Canvas/Content/Board/GameOver/BtnRestart");
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
  int frame = 0, gamesOver = 0, undos = 0;
  bool over = false;
  const auto step = [&] {
    Frames();
    ++frame;
    // Counts only the change from hidden to shown, so a panel that stays up for many frames is one
    // game over.
    if (manager->IsGameOverShown() && !over) ++gamesOver;
    over = manager->IsGameOverShown();
    if (WaitingVideos() > 0) {
      // Counted before the video ends, so the roughly one in four that are refused are included.
      undos += manager->Board().isUndo;
      Finish(rng() % 4 != 0);
    }
    ASSERT_TRUE(TilesFollowTheBoard()) << "frame " << frame;
  };
  // An ASSERT inside step returns only from the lambda, so the loop has to look for the fatal
  // failure itself. Leaving this way still reaches the line that restores the render interval.
  while (frame < 10000 && !HasFatalFailure()) {
    const unsigned pick = rng() % 10;
    if (pick < 5) {  // a drag of random length and direction
      const float angle = float(rng() % 360) * 0.01745f;
      // Lengths run from 0 to 199 pixels, so some drags are too short to swipe, like the 40-pixel
      // one tested above.
      const float length = float(rng() % 200);
      const glm::vec2 start = centre + glm::vec2(float(rng() % 300) - 150.0f, float(rng() % 300) - 150.0f);
      Down(CanvasOfScreen(start));
      step();
      for (int i = 1; i <= 4; ++i) {
        Move(CanvasOfScreen(start + glm::vec2(std::cos(angle), std::sin(angle)) * length * float(i) / 4.0f));
        step();
      }
      Up();
    } else if (pick < 7) {
      PressKey(keys[rng() % 4]);
    } else if (pick < 9) {  // the undo button, or where the restart button shows after a game over
      // Only 7 and 8 get here: 7 taps undo and 8 the restart spot, even when no panel is up. A
      // pick of 9 matches no branch and just lets frames pass.
      const glm::vec2 at = pick == 7 ? undo : restart;
      Down(CanvasOfScreen(at));
      step();
      Up();
    }
    // The test uses the value before the decrement, so a wait of 0 runs no step, and the unsigned
    // wrap that follows is not read.
    for (unsigned wait = rng() % 8; wait-- > 0 && frame < 10000;) step();
    // Runs on each pass, so the release or key press gets a frame and the counter advances even
    // when the random wait is 0.
    step();
  }
  // Leaving out the first letter matches both "Error" and "error".
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
  EXPECT_GT(gamesOver, 1) << "the session played games to their end and started again";
  EXPECT_GT(undos, 10);
  App::SetRenderInterval(1);
}

// A game in full swing, drawn: looked at by hand (Block2048.png beside the test), checked here in a few places.
TEST_F(Block2048Test, MidGameScreenshotShowsBoardTilesAndPills) {
  manager->SetBoard(rows({{{2, 2, 4, 0}, {0, 8, 16, 32}, {4, 64, 128, 256}, {512, 1024, 2048, 4096}}}));
  manager->Swipe(MoveDirection::Left);
  Seconds(1.5f);
  const Testing::Picture shot = Shot();
  EXPECT_TRUE(Keep(shot, "Block2048"));
  // The picture's rows count down from the top while screen y counts up, so y = 0 maps to row
  // height - 1.
  const auto at = [&](glm::vec2 screen) { return shot.PixelColor(int(screen.x), shot.height - 1 - int(screen.y)); };
  const auto near = [](Color a, Color b) { return glm::distance(glm::vec3(a), glm::vec3(b)) < 0.12f; };
  // The bottom row has no gap and no equal pair, so the left swipe leaves 4096 in (3, 0).
  const BlockItem_2048* tile = manager->TileAt({3, 0});
  ASSERT_NE(tile, nullptr);
  const Engine::Rect r = Engine::UI::ScreenRectOf(*tile->gameObject().GetComponent<Engine::UI::RectTransform>());
  EXPECT_TRUE(near(at({r.x + 12, r.y + r.height * 0.5f}), BlockItem_2048::BackgroundColor(tile->Value())))
      << "the tile's edge shows its colour";
}

}  // namespace
}  // namespace Kestrune::Game
