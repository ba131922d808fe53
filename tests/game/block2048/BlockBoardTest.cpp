// The board's rules on their own: moves in every direction, the undo record, spawning and the end of the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/block2048/BlockBoard.h"

namespace Kestrune::Game {
namespace {

using Line = std::array<int32_t, BlockBoard::GRID_SIZE>;

// Puts `line` on row or column 1, read from the edge the tiles move toward.
void putLine(BlockBoard& board, MoveDirection direction, const Line& line) {
  // The index i counts from the edge the tiles move toward, and far is its mirror: with four
  // cells, i = 0 gives far = 3. The first index of blockValues is x and the second y, with y = 0
  // at the bottom, so Left and Down use i while Right and Up use far.
  for (int i = 0; i < BlockBoard::GRID_SIZE; ++i) {
    const int far = BlockBoard::GRID_SIZE - 1 - i;
    switch (direction) {
      case MoveDirection::Left: board.blockValues[size_t(i)][1] = line[size_t(i)]; break;
      case MoveDirection::Right: board.blockValues[size_t(far)][1] = line[size_t(i)]; break;
      case MoveDirection::Down: board.blockValues[1][size_t(i)] = line[size_t(i)]; break;
      case MoveDirection::Up: board.blockValues[1][size_t(far)] = line[size_t(i)]; break;
    }
  }
}

// The inverse of putLine, with the same mapping from direction to cells. Element 0 is the cell at
// the target edge, so one expected result serves all four directions.
Line readLine(const BlockBoard& board, MoveDirection direction) {
  Line line{};
  for (int i = 0; i < BlockBoard::GRID_SIZE; ++i) {
    const int far = BlockBoard::GRID_SIZE - 1 - i;
    switch (direction) {
      case MoveDirection::Left: line[size_t(i)] = board.blockValues[size_t(i)][1]; break;
      case MoveDirection::Right: line[size_t(i)] = board.blockValues[size_t(far)][1]; break;
      case MoveDirection::Down: line[size_t(i)] = board.blockValues[1][size_t(i)]; break;
      case MoveDirection::Up: line[size_t(i)] = board.blockValues[1][size_t(far)]; break;
    }
  }
  return line;
}

// An empty cell holds 0, so counting the nonzero values counts the tiles.
int tileCount(const BlockBoard& board) {
  int count = 0;
  for (const auto& column : board.blockValues)
    for (int32_t value : column) count += value != 0;
  return count;
}

// Both lines are read from the edge the tiles move toward. The score is the sum of the merged
// values: {2, 2, 4, 4} makes a 4 and an 8, which gives 12.
struct MoveCase {
  Line before;
  Line after;
  int32_t score;
};

// Every case in every direction: the same line laid along the side the tiles move toward.
TEST(BlockBoardTest, LinesSlideAndMergeOnceTowardEachSide) {
  const MoveCase cases[] = {
      {{2, 2, 2, 2}, {4, 4, 0, 0}, 8},
      {{2, 0, 2, 2}, {4, 2, 0, 0}, 4},  // the merged 4 does not take the last 2
      {{4, 2, 2, 0}, {4, 4, 0, 0}, 4},
      {{0, 0, 0, 2}, {2, 0, 0, 0}, 0},
      {{4, 4, 8, 0}, {8, 8, 0, 0}, 8},
      {{2, 4, 2, 4}, {2, 4, 2, 4}, 0},  // nothing moves
      {{8, 0, 0, 8}, {16, 0, 0, 0}, 16},
      {{2, 2, 4, 4}, {4, 8, 0, 0}, 12},
  };
  for (MoveDirection direction : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down})
    for (const MoveCase& c : cases) {
      // A fresh board for each case keeps the score at its starting value and leaves no tiles from
      // the case before.
      BlockBoard board;
      putLine(board, direction, c.before);
      // Move must report true exactly when the line changes. {2, 4, 2, 4} stays as it is, so false
      // is expected and there is no new tile to look for.
      const bool moves = c.before != c.after;
      SCOPED_TRACE(::testing::Message() << "direction " << int(direction) << ", line " << c.before[0] << ","
                                        << c.before[1] << "," << c.before[2] << "," << c.before[3]);
      ASSERT_EQ(board.Move(direction), moves);
      EXPECT_EQ(board.currentScore, c.score);
      if (moves) {
        // The new tile may land on the line itself: look past it.
        ASSERT_EQ(board.operations.back().Type, OperationType::create);
        // The last record tells where the new tile went. Emptying that cell leaves just the tiles
        // that slid or merged, so the comparison below does not depend on chance.
        const auto [x, y] = board.operations.back().Position;
        board.blockValues[size_t(x)][size_t(y)] = 0;
      }
      EXPECT_EQ(readLine(board, direction), c.after);
      // readLine sees one row or column, so the whole board is counted too. This catches a tile
      // that ended up outside the line.
      int expectedTiles = 0;
      for (int32_t v : c.after) expectedTiles += v != 0;
      EXPECT_EQ(tileCount(board), expectedTiles) << "nothing but the line and its new tile";
    }
}

TEST(BlockBoardTest, MergeRecordsDestroyMoveUpgradeThenTheNewTile) {
  Engine::Random::Seed(7);
  BlockBoard board;
  board.blockValues[0][0] = 2;
  board.blockValues[1][0] = 2;
  ASSERT_TRUE(board.Move(MoveDirection::Left));
  ASSERT_EQ(board.operations.size(), 4u);
  // The tile at (1, 0) slides onto the one at (0, 0). The third field depends on the type: a value
  // for destory and upgrade, the target cell for move. The upgrade carries 2, the value before the
  // merge, not the resulting 4.
  EXPECT_EQ(board.operations[0], (Operation{{0, 0}, OperationType::destory, {2}}));
  EXPECT_EQ(board.operations[1], (Operation{{1, 0}, OperationType::move, {0, 0}}));
  EXPECT_EQ(board.operations[2], (Operation{{0, 0}, OperationType::upgrade, {2}}));
  EXPECT_EQ(board.operations[3].Type, OperationType::create);
  EXPECT_TRUE(board.isUndo);
}

TEST(BlockBoardTest, UndoRestoresValuesAndScoreOnceAndRemovesTheNewTile) {
  Engine::Random::Seed(11);
  BlockBoard board;
  // The two 4s share row 3 with a gap between them and merge into an 8, so the score goes from 20
  // to 28. The 2 slides along row 0. With the new tile that makes three tiles.
  board.blockValues[0][3] = 4;
  board.blockValues[2][3] = 4;
  board.blockValues[3][0] = 2;
  board.currentScore = 20;
  const BlockBoard::Values before = board.blockValues;

  ASSERT_TRUE(board.Move(MoveDirection::Left));
  EXPECT_EQ(board.currentScore, 28);
  EXPECT_EQ(tileCount(board), 3);

  EXPECT_FALSE(board.Undo().empty());
  EXPECT_EQ(board.blockValues, before);
  EXPECT_EQ(board.currentScore, 20);
  // Undo uses up the record: isUndo drops to false, and a second call returns an empty list and
  // leaves the board alone.
  EXPECT_FALSE(board.isUndo);
  EXPECT_TRUE(board.Undo().empty()) << "only once";
  EXPECT_EQ(board.blockValues, before);
}

TEST(BlockBoardTest, MoveThatChangesNothingKeepsTheRecordAndAddsNoTile) {
  BlockBoard board;
  // The 2 and the 4 are stacked in the left bottom corner. They already touch the left side and
  // the floor and are unequal, so neither Left nor Down can change anything.
  board.blockValues[0][0] = 2;
  board.blockValues[0][1] = 4;
  board.currentScore = 12;
  // The score, flag and operations are set by hand to values a real move would replace. A Move
  // that touched the record before finding out that nothing moves would show up here.
  board.lastScore = 8;
  board.isUndo = true;
  board.operations = {{{1, 0}, OperationType::move, {0, 0}}, {{2, 2}, OperationType::create, {}}};
  const BlockBoard before = board;

  EXPECT_FALSE(board.Move(MoveDirection::Left));
  EXPECT_FALSE(board.Move(MoveDirection::Down));
  EXPECT_EQ(board.blockValues, before.blockValues);
  EXPECT_EQ(board.operations, before.operations);
  EXPECT_EQ(board.lastScore, 8);
  EXPECT_TRUE(board.isUndo);
}

TEST(BlockBoardTest, SpawnIsTwoOrFourInAnEmptyCellAndNothingWhenFull) {
  Engine::Random::Seed(5);
  BlockBoard board;
  for (int i = 0; i < 16; ++i) {
    const auto cell = board.RandomNumber(false);
    // The result must be checked before it is dereferenced, since a full board yields no cell.
    ASSERT_TRUE(cell);
    const int32_t value = board.Value(*cell);
    EXPECT_TRUE(value == 2 || value == 4);
  }
  EXPECT_EQ(tileCount(board), 16) << "each went to a cell still empty";
  EXPECT_FALSE(board.RandomNumber(true));
  EXPECT_TRUE(board.operations.empty());

  int twos = 0;
  for (int i = 0; i < 2000; ++i) {
    // Clearing before each draw guarantees a free cell, so the result can be dereferenced
    // directly. With 2000 draws the standard deviation of the share is about 0.01, so 0.04 leaves
    // room for roughly four of them.
    board.Clear();
    twos += board.Value(*board.RandomNumber(false)) == 2;
  }
  EXPECT_NEAR(twos / 2000.0, 0.7, 0.04) << "seven in ten new tiles are 2s";
}

TEST(BlockBoardTest, BoardIsFinishedOnlyWhenFullWithoutEqualNeighbours) {
  BlockBoard board;
  // A checkerboard: cells with an odd x + y hold 2, the others 4, so no two neighbours are equal
  // and no cell is free.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) board.blockValues[size_t(x)][size_t(y)] = (x + y) % 2 ? 2 : 4;
  EXPECT_TRUE(board.IsFinished());
  for (MoveDirection d : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down})
    EXPECT_FALSE(board.CanMove(d));

  board.blockValues[3][3] = 2;  // equal to its lower neighbour
  EXPECT_FALSE(board.IsFinished());
  // The 8 matches no neighbour, so the free cell at (0, 3) alone must keep the game open.
  board.blockValues[3][3] = 8;
  board.blockValues[0][3] = 0;
  EXPECT_FALSE(board.IsFinished());
}

}  // namespace
}  // namespace Kestrune::Game
