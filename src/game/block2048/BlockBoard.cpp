/*
 * Plays a 2048 board as plain values. Move packs each line through moveBlock and mergeBlock, then
 * adds a random tile, and these steps append to operations as they go. The finished list and the
 * score before it go into history_, from which Undo rebuilds the previous board by walking the
 * list backward. A view follows the same list, so it has to hold each value change in order.
 */
#include "game/block2048/BlockBoard.h"

#include <algorithm>
#include <random>

#include "engine/core/Random.h"

namespace Kestrune::Game {
namespace {

constexpr int N = BlockBoard::GRID_SIZE;

// The i-th cell of a line, counted from the edge its tiles move toward: one scan serves all four sides.
Cell cellOf(MoveDirection direction, int line, int i) {
  switch (direction) {
    case MoveDirection::Left: return {i, line};
    case MoveDirection::Right: return {N - 1 - i, line};
    case MoveDirection::Down: return {line, i};
    case MoveDirection::Up: return {line, N - 1 - i};
  }
  return {i, line};
}

double draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine::Random::Engine()); }

}  // namespace

void BlockBoard::Clear() {
  blockValues = {};
  currentScore = 0;
  lastScore = 0;
  isUndo = false;
  operations.clear();
  history_.Clear();
}

std::optional<Cell> BlockBoard::RandomNumber(bool record) {
  // One draw picks the value and a second the cell, so a full board still uses up one draw.
  const int32_t value = draw() < 0.7 ? 2 : 4;
  std::vector<Cell> empty;
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y)
      if (at({x, y}) == 0) empty.push_back({x, y});
  if (empty.empty()) return std::nullopt;
  // min: a draw that rounds up to 1.0 must still name a cell.
  const size_t index = std::min(size_t(draw() * double(empty.size())), empty.size() - 1);
  const Cell cell = empty[index];
  at(cell) = value;
  if (record) operations.push_back({{cell.x, cell.y}, OperationType::create, {}});
  return cell;
}

bool BlockBoard::CanMove(MoveDirection direction) const {
  // One cell ahead is enough: in 0 0 2 0 the tile at i = 2 has an empty cell ahead, and equal
  // tiles with a gap between them count through that gap.
  for (int line = 0; line < N; ++line)
    for (int i = 1; i < N; ++i) {
      const int32_t value = Value(cellOf(direction, line, i));
      const int32_t ahead = Value(cellOf(direction, line, i - 1));
      if (value != 0 && (ahead == 0 || ahead == value)) return true;
    }
  return false;
}

bool BlockBoard::Move(MoveDirection direction) {
  if (!CanMove(direction)) return false;
  // Saved before the merges below add to currentScore; Undo returns to this score.
  lastScore = currentScore;
  operations.clear();
  bool changed = false;
  for (int line = 0; line < N; ++line) {
    // The slot is where the next tile lands or merges; a merged tile pushes it on, so it merges only once.
    int slot = 0;
    // Here slot is below i, so the target is never the tile's own cell. 2 2 4 4 becomes 4 8: the
    // pair of 2s merges and slot goes to 1, the first 4 slides there without advancing slot, and
    // the second 4 merges into it.
    for (int i = 1; i < N; ++i) {
      const Cell from = cellOf(direction, line, i);
      if (at(from) == 0) continue;
      const Cell target = cellOf(direction, line, slot);
      if (at(target) == 0) {
        moveBlock(from, target);
      } else if (at(target) == at(from)) {
        mergeBlock(from, target);
        ++slot;
      } else {
        ++slot;
        if (slot == i) continue;
        moveBlock(from, cellOf(direction, line, slot));
      }
      changed = true;
    }
  }
  if (changed) {
    // Comes before the push, so the stored step includes the new tile and an undo removes it.
    RandomNumber(true);
    history_.Push({operations, lastScore});
  }
  return changed;
}

bool BlockBoard::IsFinished() const {
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) {
      const int32_t value = Value({x, y});
      if (value == 0) return false;
      // Right and upper neighbours suffice: each adjacent pair is met from its left or lower cell.
      if (x + 1 < N && Value({x + 1, y}) == value) return false;
      if (y + 1 < N && Value({x, y + 1}) == value) return false;
    }
  return true;
}

std::vector<Operation> BlockBoard::Undo() {
  std::optional<Step> step = history_.Pop();
  if (!step) return {};
  // Each step needs the board as the step left it. A merge of 2 and 2 unwinds as upgrade (4 back
  // to 2), move (that 2 returns to its cell), destory (the other 2 reappears).
  for (auto it = step->operations.rbegin(); it != step->operations.rend(); ++it) {
    const Cell cell{it->Position[0], it->Position[1]};
    switch (it->Type) {
      case OperationType::create: at(cell) = 0; break;
      case OperationType::destory:
      case OperationType::upgrade: at(cell) = it->TargetPosition[0]; break;
      case OperationType::move: {
        const Cell to{it->TargetPosition[0], it->TargetPosition[1]};
        at(cell) = at(to);
        at(to) = 0;
        break;
      }
    }
  }
  operations.clear();
  isUndo = false;
  currentScore = step->scoreBefore;
  return std::move(step->operations);
}

void BlockBoard::moveBlock(Cell from, Cell to) {
  at(to) = at(from);
  at(from) = 0;
  operations.push_back({{from.x, from.y}, OperationType::move, {to.x, to.y}});
  isUndo = true;
}

void BlockBoard::mergeBlock(Cell from, Cell to) {
  const int32_t value = at(from);
  at(from) = 0;
  at(to) = value * 2;
  currentScore += value * 2;
  operations.push_back({{to.x, to.y}, OperationType::destory, {value}});
  operations.push_back({{from.x, from.y}, OperationType::move, {to.x, to.y}});
  operations.push_back({{to.x, to.y}, OperationType::upgrade, {value}});
  isUndo = true;
}

}  // namespace Kestrune::Game
