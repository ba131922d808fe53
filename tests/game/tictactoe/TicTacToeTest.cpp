// Tic-tac-toe played through its scene: taps on the cells, positions set up by hand where a game would take
// too long to reach them, and many fresh games to see who opens.
#include <gtest/gtest.h>

#include <string>

#include "../ToyTestKit.h"
#include "engine/ui/Image.h"
#include "game/tictactoe/Tris.h"

namespace Kestrune::Game::Testing {
namespace {

class TicTacToeTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("TicTacToe", 5));
    ASSERT_NE(Tris::Inst(), nullptr);
  }
  static Tris& tris() { return *Tris::Inst(); }
  static TrisItem& cell(int i) { return *tris().Grids[size_t(i)]; }
  void TapCell(int i) { Tap(CanvasOf(cell(i).gameObject())); }
  // A position on the board: 'X', 'O' or '.' per cell, row by row.
  static void Lay(const std::string& board) {
    for (int i = 0; i < 9; ++i) {
      cell(i).Clear();
      if (board[size_t(i)] == 'X') cell(i).X->gameObject().SetActive(true);
      if (board[size_t(i)] == 'O') cell(i).O->gameObject().SetActive(true);
    }
  }
  static int Marks(bool player) {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += cell(i).IsOwnedBy(player) ? 1 : 0;
    return n;
  }
  static int ShownLines() {
    int n = 0;
    for (const auto& line : tris().Lines) n += line->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(TicTacToeTest, ThePlayerOpensTheFirstGameAndTheComputerAnswersAfterTheFade) {
  EXPECT_EQ(Marks(true) + Marks(false), 0);
  TapCell(4);
  EXPECT_TRUE(cell(4).IsOwnedBy(true));
  EXPECT_TRUE(tris().isSteping);
  Seconds(0.6f);  // the cross has faded in; the ring is on its way
  EXPECT_EQ(Marks(false), 1);
  EXPECT_FALSE(cell(4).IsOwnedBy(false));
  Seconds(0.6f);
  EXPECT_FALSE(tris().isSteping);
  EXPECT_EQ(Count("Audio/TicTacToe/Step1") + Count("Audio/TicTacToe/Step2"), 2);
}

TEST_F(TicTacToeTest, TapsOnAnOwnedCellOrWhileAMarkFadesInAreIgnored) {
  TapCell(0);
  TapCell(8);  // the cross in cell 0 is still fading in
  EXPECT_FALSE(cell(8).IsOwned() && cell(8).IsOwnedBy(true));
  Seconds(1.2f);
  ASSERT_EQ(Marks(true), 1);
  ASSERT_EQ(Marks(false), 1);
  const size_t soundsBefore = sounds.size();
  TapCell(0);  // the player's own
  for (int i = 0; i < 9; ++i)
    if (cell(i).IsOwnedBy(false)) TapCell(i);  // the computer's
  Seconds(0.6f);
  EXPECT_EQ(Marks(true), 1);
  EXPECT_EQ(Marks(false), 1);
  EXPECT_EQ(sounds.size(), soundsBefore);
}

TEST_F(TicTacToeTest, AFullLineShowsInTheWinnersColourThenANewGameStarts) {
  Lay("XX."
      "OO."
      "...");
  TapCell(2);
  Seconds(0.55f);
  ASSERT_TRUE(tris().Lines[0]->gameObject().ActiveSelf());
  EXPECT_EQ(ShownLines(), 1);
  Seconds(0.4f);  // the line fading in
  const Engine::Color shown = tris().Lines[0]->Line->color();
  EXPECT_NEAR(shown.r, tris().XColor.r, 1e-3f);
  EXPECT_NEAR(shown.g, tris().XColor.g, 1e-3f);
  EXPECT_GT(shown.a, 0.7f);
  EXPECT_EQ(Count("Audio/TicTacToe/XWin"), 1);
  Seconds(0.2f);
  EXPECT_EQ(ShownLines(), 0);
  EXPECT_EQ(Marks(true), 0);
  EXPECT_LE(Marks(false), 1);  // the computer may have opened the new game
}

TEST_F(TicTacToeTest, TheComputersLineWinsWithItsOwnSound) {
  Lay("OO."
      "XXO"
      "XO.");
  TapCell(8);  // no line for the player: the computer's only cell left is 2
  Seconds(1.1f);
  EXPECT_TRUE(cell(2).IsOwnedBy(false));
  EXPECT_EQ(Count("Audio/TicTacToe/OWin"), 1);
  EXPECT_TRUE(tris().Lines[0]->gameObject().ActiveSelf());
}

TEST_F(TicTacToeTest, ABoardFillingMoveWithoutALineIsADrawAndANewGameStartsAtOnce) {
  Lay("XOX"
      "XOO"
      "OX.");
  TapCell(8);
  Seconds(0.55f);
  EXPECT_EQ(Count("Audio/TicTacToe/Draw"), 1);
  EXPECT_EQ(ShownLines(), 0);
  EXPECT_EQ(Marks(true), 0);
  EXPECT_LE(Marks(false), 1);
}

TEST_F(TicTacToeTest, TheComputerOpensAboutHalfOfTheLaterGames) {
  int opened = 0;
  for (int game = 0; game < 200; ++game) {
    tris().StartTris(true);
    opened += Marks(false);
  }
  EXPECT_GT(opened, 70);
  EXPECT_LT(opened, 130);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
