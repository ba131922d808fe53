#include <gtest/gtest.h>

#include "game/ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class ToyAtRestTest : public Testing::ToyTest {};

// A toy nobody touches settles (pieces come to rest, hints go still) and then every frame looks like the
// last one: none is drawn. A finger on the screen draws again at once.
TEST_F(ToyAtRestTest, DrawsNothingOnceSettledAndATouchDrawsAgain) {
  struct Case {
    const char* scene;
    float settle;  // seconds until it is still
  };
  const Case cases[] = {{"Block2048", 3.0f}, {"Watermelon", 10.0f}, {"Dice", 10.0f}, {"HeartLetters", 10.0f}, {"WoodenFish", 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    DrawEvery(1);
    Seconds(c.settle);
    const int64_t settled = app->FramesDrawn();
    Seconds(1.0f);
    EXPECT_EQ(app->FramesDrawn(), settled) << "at rest, nothing new to draw";

    Drag({540.0f, 1100.0f}, {540.0f, 1500.0f}, 8);
    Frames(2);
    EXPECT_GT(app->FramesDrawn(), settled) << "a touch draws again";
  }
}

}  // namespace
}  // namespace Kestrune::Game
