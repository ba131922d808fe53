// One fruit as an undo snapshot keeps it: its kind and its place in the box, rounded to whole units and
// degrees (halves to even), which is all it takes to put it back.
#pragma once

#include <array>
#include <cstdint>

namespace Kestrune::Game {

struct BlockRecord_Watermelon {
  int32_t BlockType = -1;
  std::array<int32_t, 2> Pos{0, 0};  // local x, y under the box's fruit parent
  int32_t Angle = 0;                 // z rotation, degrees

  bool operator==(const BlockRecord_Watermelon&) const = default;
};

}  // namespace Kestrune::Game
