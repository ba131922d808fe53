/*
 * Carves a maze by starting with every wall standing and opening one for each newly visited cell,
 * and counts by flood fill the cells joined to the first. Both walks keep their own stack, so a
 * large grid cannot exhaust the call stack. An inner wall is stored once, by the cell west or
 * north of it, and both walks look it up there.
 */
#include "game/maze/MazeGrid.h"

#include <random>
#include <utility>

namespace Kestrune::Game {

MazeGrid MazeGrid::Carve(int cols, int rows, uint64_t seed) {
  MazeGrid grid;
  grid.cols = cols;
  grid.rows = rows;
  // Each side is clamped before multiplying, since two negatives would give a positive count: -2
  // by -3 yields 0, not 6.
  const std::size_t cells = std::size_t(std::max(cols, 0) * std::max(rows, 0));
  grid.east.assign(cells, true);
  grid.south.assign(cells, true);
  if (cells == 0) return grid;

  // A depth-first walk that knocks a wall down into every unvisited neighbour.
  std::mt19937_64 random(seed);
  std::vector<bool> seen(cells, false);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = true;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    std::pair<int, int> options[4];
    int count = 0;
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nc = c + dc, nr = r + dr;
      if (nc >= 0 && nc < cols && nr >= 0 && nr < rows && !seen[std::size_t(nr * cols + nc)]) options[count++] = {nc, nr};
    }
    if (count == 0) {
      // A dead end backs up to the cell before it, which may still have unvisited neighbours.
      stack.pop_back();
      continue;
    }
    // The plain remainder keeps a seed's maze the same across standard libraries, whose
    // distributions may differ.
    const auto [nc, nr] = options[random() % uint64_t(count)];
    if (nc > c) grid.east[std::size_t(r * cols + c)] = false;
    // Going west from (3, 2) with 7 columns opens the east wall of (2, 2), index 16.
    if (nc < c) grid.east[std::size_t(r * cols + nc)] = false;
    if (nr > r) grid.south[std::size_t(r * cols + c)] = false;
    if (nr < r) grid.south[std::size_t(nr * cols + c)] = false;
    seen[std::size_t(nr * cols + nc)] = true;
    stack.push_back({nc, nr});
  }
  return grid;
}

int MazeGrid::Reachable() const {
  if (cols <= 0 || rows <= 0) return 0;
  std::vector<bool> seen(std::size_t(cols * rows), false);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = true;
  int count = 0;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    ++count;
    auto visit = [&](int nc, int nr) {
      if (seen[std::size_t(nr * cols + nc)]) return;
      // Marked when pushed, not when popped, so no cell is stacked or counted twice.
      seen[std::size_t(nr * cols + nc)] = true;
      stack.push_back({nc, nr});
    };
    if (c + 1 < cols && !EastWall(c, r)) visit(c + 1, r);
    if (c > 0 && !EastWall(c - 1, r)) visit(c - 1, r);
    if (r + 1 < rows && !SouthWall(c, r)) visit(c, r + 1);
    if (r > 0 && !SouthWall(c, r - 1)) visit(c, r - 1);
  }
  return count;
}

}  // namespace Kestrune::Game
