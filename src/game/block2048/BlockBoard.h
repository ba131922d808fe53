// The rules of the 2048 board without any scene: the cell values, the score, sliding and merging toward a
// side, the random new tile, the end of the game and the one-step undo record. BlockItemManager shows it;
// tests and the benchmark play it directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/UndoHistory.h"
#include "game/block2048/Operation.h"

namespace Kestrune::Game {

enum class MoveDirection { Up, Down, Left, Right };

struct Cell {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Cell&) const = default;
};

class BlockBoard {
 public:
  static constexpr int GRID_SIZE = 4;
  // Indexed [x][y]: x from the left, y from the bottom; 0 is an empty cell.
  using Values = std::array<std::array<int32_t, GRID_SIZE>, GRID_SIZE>;

  Values blockValues{};
  int32_t currentScore = 0;
  int32_t lastScore = 0;  // the score before the recorded move
  bool isUndo = false;    // an undoable move is recorded
  std::vector<Operation> operations;  // the record of the last move, in the order it happened

  // An empty board at score 0 with nothing to undo.
  void Clear();

  // A 2 (70 %) or a 4 in a random empty cell, drawn from the engine's random source; nothing on a full
  // board. `record` adds it to the move's record.
  std::optional<Cell> RandomNumber(bool record);

  // Some tile has an empty cell or an equal tile beside it on that side.
  bool CanMove(MoveDirection direction) const;
  // Slides and merges every line toward `direction` and adds a new tile. False when nothing can move: the
  // board and the previous record stay as they were.
  bool Move(MoveDirection direction);
  // No empty cell and no cell equal to its right or upper neighbour.
  bool IsFinished() const;
  int32_t Value(Cell cell) const { return blockValues[size_t(cell.x)][size_t(cell.y)]; }

  // Takes the last move back (once) and returns its operations (in recorded order) so a view can follow;
  // empty, changing nothing, when there is none to take back.
  std::vector<Operation> Undo();
  bool CanUndo() const { return history_.CanUndo(); }

 private:
  struct Step {
    std::vector<Operation> operations;
    int32_t scoreBefore = 0;
  };
  UndoHistory<Step> history_{1};  // only the last move can be taken back

  void moveBlock(Cell from, Cell to);
  void mergeBlock(Cell from, Cell to);
  int32_t& at(Cell cell) { return blockValues[size_t(cell.x)][size_t(cell.y)]; }
};

}  // namespace Kestrune::Game
