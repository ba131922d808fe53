// One recorded step of a 2048 move, kept so the move can be undone. The board records them in the order
// they happened; the scene replays them forward onto its tiles and backward for an undo.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Kestrune::Game {

enum class OperationType : int32_t { move = 1, create = 2, destory = 3, upgrade = 4 };

struct Operation {
  std::array<int32_t, 2> Position{};  // a cell (x, y)
  OperationType Type = OperationType::move;
  // move: the cell the tile went to (x, y); destory: the removed tile's value; upgrade: the value before the
  // merge; create: empty.
  std::vector<int32_t> TargetPosition;

  bool operator==(const Operation&) const = default;
};

}  // namespace Kestrune::Game
