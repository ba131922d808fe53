/*
 * Checks maze carving on the grid alone, then plays the Maze scene with the ball placed and thrown
 * by hand. The scene tests set the tilt to zero, so the ball's motion comes from the positions and
 * velocities they give it, and then watch the sounds, the buzzes and the ball's return to its
 * start at (-1.96, 3.52).
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/maze/Labirinto.h"
#include "game/maze/MazeGrid.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

TEST(MazeGridRules, EveryCarvedMazeReachesEveryCellByOnePath) {
  for (const uint64_t seed : {1u, 2u, 77u}) {
    const MazeGrid grid = MazeGrid::Carve(7, 13, seed);
    EXPECT_EQ(grid.Reachable(), 7 * 13) << "seed " << seed;
    // Cells count only their east and south openings, so a passage between two cells counts once.
    // Reaching all 91 cells with 90 passages leaves no room for a loop.
    int open = 0;
    for (int r = 0; r < grid.rows; ++r)
      for (int c = 0; c < grid.cols; ++c) open += (c + 1 < grid.cols && !grid.EastWall(c, r)) + (r + 1 < grid.rows && !grid.SouthWall(c, r));
    EXPECT_EQ(open, 7 * 13 - 1) << "a tree: one opening fewer than cells, so no loops";
  }
  EXPECT_NE(MazeGrid::Carve(7, 13, 1).east, MazeGrid::Carve(7, 13, 2).east);
}

class MazeTest : public Testing::ToyTest {
 protected:
  int shownMazes() {
    int shown = 0;
    for (int i = 0; i < 4; ++i) shown += Find("Labirinto" + std::to_string(i))->ActiveSelf();
    return shown;
  }
};

TEST_F(MazeTest, ReachingTheTargetResetsTheBallAndDrawsAMaze) {
  ASSERT_NO_FATAL_FAILURE(Open("Maze"));
  Tilt({0.0f, 0.0f});
  Labirinto* maze = Labirinto::Inst();
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(shownMazes(), 1);
  auto* ball = Find<Engine::Rigidbody2D>("LabirintoBall");
  const glm::vec2 target(Find("Target")->transform().Position());

  std::set<int> seen{maze->Current()};
  for (int win = 1; win <= 8; ++win) {
    ball->SetPosition(target);
    ball->SetVelocity({6.0f, -6.0f});  // rushing through, and still caught
    // The count must equal the win number, so a win counted twice at once fails here just as a
    // missed one does.
    ASSERT_TRUE(FramesUntil([&] { return Count("Audio/Maze/Win") == win; }, 5));
    EXPECT_NEAR(ball->Position().x, -1.96f, 0.2f);
    EXPECT_NEAR(ball->Position().y, 3.52f, 0.2f);
    EXPECT_EQ(shownMazes(), 1);
    seen.insert(maze->Current());
    Frames(3);
  }
  // The check leaves room for repeats: eight wins need only bring one maze other than the first.
  EXPECT_GT(seen.size(), 1u) << "a new maze is drawn at random";
  EXPECT_EQ(int(vibrations.size()), Count("Audio/Maze/Hit")) << "only wall knocks buzz, wins do not";
}

TEST_F(MazeTest, AHardKnockTicksAndBuzzesAndAShakenOutBallStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(Open("Maze"));
  Tilt({0.0f, 0.0f});
  auto* ball = Find<Engine::Rigidbody2D>("LabirintoBall");
  ball->SetVelocity({0.0f, 8.0f});  // into the top wall above the start
  Seconds(0.3f);
  EXPECT_GE(Count("Audio/Maze/Hit"), 1);
  ASSERT_FALSE(vibrations.empty());
  EXPECT_EQ(vibrations.front(), 15);

  ball->SetPosition({0.0f, 20.0f});
  Frames(2);
  EXPECT_NEAR(ball->Position().x, -1.96f, 1e-3f);
  EXPECT_NEAR(ball->Position().y, 3.52f, 1e-3f);
}

}  // namespace
}  // namespace Kestrune::Game
