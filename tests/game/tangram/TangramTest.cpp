/*
 * Drags and flings tangram pieces in their scene and reads back where they end up and what was
 * heard. One test follows a piece and its shadow through a pull; the other sets a piece's velocity
 * and position directly to control how hard it hits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class TangramTest : public Testing::ToyTest {};

TEST_F(TangramTest, ADraggedPieceSlidesTurnsAndKeepsItsShadowUnderIt) {
  ASSERT_NO_FATAL_FAILURE(Open("Tangram"));
  Engine::GameObject* piece = Find("TangramItemLargeB");
  const glm::vec3 start = piece->transform().Position();
  // Grabbed off its centre and pulled: it slides and turns on the flat table.
  DragWorld(start + glm::vec3(0.8f, -0.1f, 0.0f), start + glm::vec3(0.8f, -1.6f, 0.0f), 20);
  Seconds(1.0f);
  const glm::vec3 at = piece->transform().Position();
  EXPECT_LT(at.y, start.y - 0.5f);

  const Engine::Transform& shadow = Find("ShadowLargeB")->transform();
  EXPECT_NEAR(shadow.Position().x, at.x, 1e-4f);
  // The offset stays straight down although the piece has turned, so it doesn't rotate with it.
  EXPECT_NEAR(shadow.Position().y, at.y - 0.03f, 1e-4f);
  EXPECT_NEAR(shadow.Position().z, at.z + 5.0f, 1e-4f);
  const glm::quat a = shadow.Rotation(), b = piece->transform().Rotation();
  // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
  // too.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << "turned like the piece";
}

TEST_F(TangramTest, PiecesClickOnlyWhenTheyMeetFirmly) {
  ASSERT_NO_FATAL_FAILURE(Open("Tangram"));
  auto* square = Find<Engine::Rigidbody2D>("TangramItemSquare");
  square->SetVelocity({0.0f, 1.0f});  // a nudge into its neighbour
  Seconds(0.5f);
  EXPECT_EQ(Count("Audio/Tangram/Click"), 0);
  square->SetVelocity({0.0f, -9.0f});  // flung down onto the big triangle
  Seconds(0.5f);
  EXPECT_GE(Count("Audio/Tangram/Click"), 1);
  EXPECT_TRUE(vibrations.empty());

  square->SetPosition({0.0f, -40.0f});
  Frames(2);
  EXPECT_LT(std::abs(square->Position().y), 5.0f) << "a piece that left the table is back";
}

}  // namespace
}  // namespace Kestrune::Game
