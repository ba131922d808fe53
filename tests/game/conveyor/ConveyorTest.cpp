// The conveyor: the belt's texture offset stays in [0, 1) however fast and long it runs, the parcels ride
// at the belt's own speed, and a tap on the belt drops one more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../ToyTestKit.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "game/conveyor/CutterManager.h"

namespace Kestrune::Game {
namespace {

class ConveyorTest : public Testing::ToyTest {};

TEST_F(ConveyorTest, TheOffsetWrapsIntoZeroToOneAndDrivesTheRepeatingBelt) {
  ASSERT_NO_FATAL_FAILURE(Open("Conveyor"));
  auto* belt = Find<CutterManager>("Conveyor");
  ASSERT_NE(belt, nullptr);
  ASSERT_TRUE(belt->sprConveyor && belt->sprConveyor->material);
  ASSERT_TRUE(belt->sprConveyor->sprite && belt->sprConveyor->sprite->texture);

  for (float speed : {0.5f, 7.3f, -2.2f}) {  // fast enough to wrap many times in a few frames, and backwards
    SCOPED_TRACE(speed);
    belt->scrollSpeed = speed;
    float wrapped = 0.0f;
    for (int i = 0; i < 90; ++i) {
      const float before = belt->Offset();
      Frames();
      const float now = belt->Offset();
      ASSERT_GE(now, 0.0f);
      ASSERT_LT(now, 1.0f);
      EXPECT_EQ(belt->sprConveyor->material->textureOffset, glm::vec2(0.0f, now));
      float step = now - before;
      if (step * speed < 0.0f) step += speed > 0.0f ? 1.0f : -1.0f;  // it wrapped
      wrapped += step;
    }
    EXPECT_NEAR(wrapped, speed * 90 * kStep, 1e-3f) << "the wrapping loses no movement";
  }
}

TEST_F(ConveyorTest, ParcelsRideAtTheBeltsSpeedAndATapDropsOneWithAThump) {
  ASSERT_NO_FATAL_FAILURE(Open("Conveyor", 3));
  auto* belt = Find<CutterManager>("Conveyor");
  ASSERT_NE(belt, nullptr);
  ASSERT_FALSE(belt->Parcels().empty()) << "the belt opens loaded";
  Engine::Ref<Engine::Transform> parcel = belt->Parcels().front();
  const float y = parcel->Position().y;
  Seconds(0.5f);
  ASSERT_TRUE(parcel);
  EXPECT_LT(belt->BeltVelocity(), 0.0f) << "towards the bin";
  EXPECT_NEAR(parcel->Position().y - y, belt->BeltVelocity() * 0.5f, 0.02f);
  // One texture repeat a 1/scrollSpeed seconds: the rubber and the parcels move together.
  EXPECT_NEAR(-belt->BeltVelocity(), belt->scrollSpeed * belt->tileLength, 1e-4f);

  Tap(CanvasOf(glm::vec3(0.3f, 0.0f, 0.0f)));
  EXPECT_EQ(Count("Audio/Conveyor/Drop"), 1);
  const auto& parcels = belt->Parcels();
  EXPECT_TRUE(std::any_of(parcels.begin(), parcels.end(), [](const Engine::Ref<Engine::Transform>& p) {
    return p && std::abs(p->Position().x - 0.3f) < 0.05f && std::abs(p->Position().y) < 0.1f;
  })) << "a parcel where the finger was";
}

}  // namespace
}  // namespace Kestrune::Game
