// Water lilies: the finger pushes them, one pushed far off screen comes back to its place as a new lily,
// and hard bumps sound.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ToyTestKit.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/waterlilies/Ninfee.h"

namespace Kestrune::Game {
namespace {

class WaterLiliesTest : public Testing::ToyTest {};

// The drag stays left of where the lily began: it starts 1.6 units to the side and stops 0.2 short
// of the old centre. A gain in x of more than 0.3 must therefore come from the push.
TEST_F(WaterLiliesTest, TheFingerPushesALily) {
  ASSERT_NO_FATAL_FAILURE(Open("WaterLilies"));
  Seconds(0.6f);
  auto* lily = Find<NinfeeItem>("Lily5");
  ASSERT_NE(lily, nullptr);
  const glm::vec3 start = lily->transform().Position();
  DragWorld(start + glm::vec3(-1.6f, 0.0f, 0.0f), start + glm::vec3(-0.2f, 0.0f, 0.0f), 12);
  Seconds(0.2f);
  EXPECT_GT(lily->transform().Position().x, start.x + 0.3f);
  EXPECT_EQ(lily->Resets, 1) << "pushed, not lost";
}

TEST_F(WaterLiliesTest, ALilyPushedOffScreenComesBackAtItsPlace) {
  ASSERT_NO_FATAL_FAILURE(Open("WaterLilies", 5));
  Seconds(0.6f);
  Ninfee* pond = Ninfee::Inst();
  ASSERT_NE(pond, nullptr);
  EXPECT_NEAR(pond->BorderY, 5.0f, 1e-4f);
  // The view is 9:16, so a half height of 5 gives a half width of 5 * 9 / 16 = 2.8125.
  EXPECT_NEAR(pond->BorderX, 5.0f * 9.0f / 16.0f, 1e-3f);
  auto* lily = Find<NinfeeItem>("Lily0");
  ASSERT_NE(lily, nullptr);
  const glm::vec3 home = lily->originPos;
  // Read before the throw, because the count already includes earlier placings; the wait below
  // looks for one more.
  const int resets = lily->Resets;
  lily->rbNinfea->SetVelocity({-30.0f, 0.0f});
  ASSERT_TRUE(FramesUntil([&] { return lily->Resets > resets; }, 300));
  // Checked as soon as the count rises, before the water or a neighbour can move the lily from its
  // place.
  EXPECT_LT(glm::distance(lily->transform().Position(), home), 1e-3f);
  Seconds(0.7f);
  const float size = lily->transform().LocalScale().x;
  EXPECT_GE(size, 1.2f - 1e-3f);
  EXPECT_LE(size, 1.8f + 1e-3f);
  EXPECT_LT(glm::distance(lily->transform().Position(), home), 0.05f) << "asleep: it stays put";
}

TEST_F(WaterLiliesTest, OnlyAHardBumpSoundsAndBuzzes) {
  ASSERT_NO_FATAL_FAILURE(Open("WaterLilies"));
  Seconds(0.6f);
  auto* a = Find<NinfeeItem>("Lily3");
  auto* b = Find<NinfeeItem>("Lily5");
  ASSERT_TRUE(a && b);
  const glm::vec3 toward = b->transform().Position() - a->transform().Position();
  // Normalising first makes the speed 8 whatever the gap between the two lilies.
  a->rbNinfea->SetVelocity(glm::normalize(glm::vec2(toward)) * 8.0f);
  Seconds(1.0f);
  EXPECT_GE(Count("Audio/WaterLilies/Bump"), 1);
  // Equal counts tie one buzz to each bump sound.
  EXPECT_EQ(int(vibrations.size()), Count("Audio/WaterLilies/Bump"));
}

}  // namespace
}  // namespace Kestrune::Game
