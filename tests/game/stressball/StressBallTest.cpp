// The stress ball: a colour of its list at start, and a press that squeezes it with a sound and a buzz.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ToyTestKit.h"
#include "engine/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/stressball/StressBall.h"

namespace Kestrune::Game {
namespace {

class StressBallTest : public Testing::ToyTest {};

TEST_F(StressBallTest, APressSquashesTheBallWithASqueezeAndABuzzAndItSpringsBack) {
  ASSERT_NO_FATAL_FAILURE(Open("StressBall", 7));
  auto* ball = Find<StressBall>("Body");
  ASSERT_NE(ball, nullptr);
  const Engine::Color color = ball->Mesh.front()->material->color;
  EXPECT_NE(std::find(ball->Colors.begin(), ball->Colors.end(), color), ball->Colors.end());

  Down(CanvasOf(Find("Body")->transform().Position()));
  Frames(5);
  EXPECT_LT(ball->Body->LocalScale().y, 0.85f) << "squashed";
  EXPECT_GT(ball->Body->LocalScale().x, 1.1f);
  Up();
  Seconds(1.0f);
  EXPECT_NEAR(ball->Body->LocalScale().y, 1.0f, 0.02f);
  EXPECT_EQ(Count("Audio/StressBall/Squeeze"), 1);
  EXPECT_EQ(vibrations, std::vector<int>{15});
}

}  // namespace
}  // namespace Kestrune::Game
