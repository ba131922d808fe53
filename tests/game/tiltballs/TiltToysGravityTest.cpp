// The six tilt and bump toys side by side: what each makes of the phone's tilt.
#include <gtest/gtest.h>

#include "engine/physics2d/Physics2D.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class TiltToysGravityTest : public Testing::ToyTest {};

TEST_F(TiltToysGravityTest, EachToyTurnsTheTiltIntoItsOwnGravity) {
  const struct {
    const char* scene;
    glm::vec2 flat;    // the phone lying flat
    glm::vec2 tilted;  // tilted to (0.6, -0.8)
  } rows[] = {
      {"TiltBalls", {0.0f, 0.0f}, {9.0f, -12.0f}},
      {"Maze", {0.0f, 0.0f}, {9.0f, -12.0f}},
      {"BambooSticks", {0.0f, -5.0f}, {6.0f, -13.0f}},
      {"WoodenBlocks", {0.0f, -15.0f}, {0.0f, -15.0f}},
      {"Tangram", {0.0f, 0.0f}, {0.0f, 0.0f}},
      {"NewtonCradle", {0.0f, -9.81f}, {0.0f, -9.81f}},
  };
  for (const auto& row : rows) {
    ASSERT_NO_FATAL_FAILURE(Open(row.scene));
    Tilt({0.0f, 0.0f});
    Frames(2);
    const glm::vec2 flat = Engine::Physics2D::Gravity();
    EXPECT_NEAR(flat.x, row.flat.x, 1e-4f) << row.scene;
    EXPECT_NEAR(flat.y, row.flat.y, 1e-4f) << row.scene;
    Tilt({0.6f, -0.8f});
    Frames(2);
    const glm::vec2 tilted = Engine::Physics2D::Gravity();
    EXPECT_NEAR(tilted.x, row.tilted.x, 1e-4f) << row.scene;
    EXPECT_NEAR(tilted.y, row.tilted.y, 1e-4f) << row.scene;
  }
}

}  // namespace
}  // namespace Kestrune::Game
