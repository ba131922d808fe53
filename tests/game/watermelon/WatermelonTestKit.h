// What the merge-fruit tests share on top of the toy test kit: the "Watermelon" scene with a seeded random
// source, fingers put down on the box in the board's own units and fruits placed by hand.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/ToyTestKit.h"
#include "game/watermelon/Block_Watermelon.h"
#include "game/watermelon/WatermelonManager.h"

namespace Kestrune::Game::Testing {

inline WatermelonManager* manager() { return WatermelonManager::Inst(); }
inline WatermelonManager& m() { return *manager(); }

// A fruit placed in the box without the grow, as if it had been dropped there.
inline Block_Watermelon& Place(int kind, glm::vec2 at) { return *m().CreateBlock(kind, {at, 0.0f}, false); }

inline std::vector<int> Kinds() {
  std::vector<int> kinds;
  for (const Block_Watermelon* b : m().Blocks()) kinds.push_back(b->blockType);
  return kinds;
}

class WatermelonTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Watermelon", 7));
    ASSERT_NE(manager(), nullptr);
  }

  // A point of the board's frame (where the fruits live) as a canvas point.
  glm::vec2 Kit(glm::vec2 board) const {
    return CanvasOf(m().transform().Position() + glm::vec3(board, 0.0f));
  }
  // A tap on the box at board x (inside the box, below the hand): aims and drops.
  void DropAt(float x) { Tap(Kit({x, -200.0f})); }
};

}  // namespace Kestrune::Game::Testing
