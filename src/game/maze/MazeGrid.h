// A grid maze carved from a seed: every cell reachable from every other by exactly one path. The maze
// toy builds its layouts from these, so the same seed always gives the same maze.
#pragma once

#include <cstdint>
#include <vector>

namespace Kestrune::Game {

struct MazeGrid {
  int cols = 0;
  int rows = 0;
  // Per cell (row-major, row 0 at the top): is the wall on its east / south side standing?
  std::vector<bool> east, south;

  bool EastWall(int col, int row) const { return east[std::size_t(row * cols + col)]; }
  bool SouthWall(int col, int row) const { return south[std::size_t(row * cols + col)]; }
  // Cells reachable from (0, 0) without crossing a wall.
  int Reachable() const;

  static MazeGrid Carve(int cols, int rows, uint64_t seed);
};

}  // namespace Kestrune::Game
