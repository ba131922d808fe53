/*
 * Checks when the wooden blocks knock and that none gets lost. Collisions made by hand are passed
 * straight to a block, which gives exact control over speed and order, and real falls then show
 * that the physics leads to the same sounds. The recorded sounds and buzzes are cleared once the
 * house has settled, so each test counts just what it caused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/woodenblocks/CubettoDiLegno.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class WoodenBlocksTest : public Testing::ToyTest {
 protected:
  // A block the test sets down on the floor by hand, well away from the others.
  Engine::Rigidbody2D* lone(const char* name) {
    // The old turn and speed are cleared along with the move, so the block falls straight down
    // from rest.
    auto* body = Find<Engine::Rigidbody2D>(name);
    body->SetPosition({-1.6f, 1.5f});
    body->SetRotation(0.0f);
    body->SetVelocity({0.0f, 0.0f});
    return body;
  }
};

TEST_F(WoodenBlocksTest, EachBlockKnocksThroughItsOwnSoundsInTurn) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenBlocks"));
  Seconds(1.0f);  // the house settles
  sounds.clear();
  vibrations.clear();

  // The firm touch has speed 3 and the soft one exactly 2, so a touch at 2 must still be silent.
  // Six firm touches in all give six sounds and six buzzes of 15.
  Engine::Collision2D firm, soft;
  firm.relativeVelocity = {0.0f, 3.0f};
  soft.relativeVelocity = {2.0f, 0.0f};
  auto* first = Find<CubettoItem>("CubettoItem1");
  auto* second = Find<CubettoItem>("CubettoItem8");
  for (int i = 0; i < 5; ++i) first->OnCollisionEnter2D(firm);
  first->OnCollisionEnter2D(soft);
  second->OnCollisionEnter2D(firm);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Audio/WoodenBlocks/Knock1", "Audio/WoodenBlocks/Knock2",
                                              "Audio/WoodenBlocks/Knock3", "Audio/WoodenBlocks/Knock4",
                                              "Audio/WoodenBlocks/Knock1", "Audio/WoodenBlocks/Knock1"}))
      << "four in turn, then round again; a soft touch is silent; the other block starts at its own first";
  EXPECT_EQ(vibrations, std::vector<int>(6, 15));

  // Knocked over for real, the house knocks.
  lone("CubettoItem1");
  Seconds(1.5f);
  // Six sounds are already recorded by hand, so a seventh has to come from the real fall.
  EXPECT_GT(int(sounds.size()), 6);
}

TEST_F(WoodenBlocksTest, ASoftTouchIsSilentAndABlockThrownOutDropsBackIn) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenBlocks"));
  Seconds(1.0f);
  sounds.clear();
  auto* block = Find<Engine::Rigidbody2D>("CubettoItem2");
  block->SetPosition({1.0f, -3.75f});  // just above the floor: it lands slower than 2 units a second
  block->SetRotation(0.0f);
  block->SetVelocity({0.0f, 0.0f});
  Seconds(0.5f);
  EXPECT_EQ(Count("Audio/WoodenBlocks/Knock1"), 0);

  // Far below the floor; two frames later the block must be back within the view, whose half width
  // is 5 * 9 / 16 = 2.8125.
  block->SetPosition({0.0f, -30.0f});
  Frames(2);
  EXPECT_LT(std::abs(block->Position().y), 5.0f);
  EXPECT_LT(std::abs(block->Position().x), 2.8125f);
}

}  // namespace
}  // namespace Kestrune::Game
