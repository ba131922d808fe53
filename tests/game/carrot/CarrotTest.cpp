// Carrot cutting: every stroke cuts one slice, fast taps restart the stroke without two moves fighting
// over the knife, the carrot changes with one slice left, and taps during the change do nothing.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/carrot/Carota.h"

namespace Kestrune::Game {
namespace {

class CarrotTest : public Testing::ToyTest {
 protected:
  int Cut(const CarotaItem& carrot) {
    int cut = 0;
    for (const auto& clip : carrot.Clips) cut += clip && !clip->IsKinematic() ? 1 : 0;
    return cut;
  }
  const glm::vec2 kBoard{540.0f, 700.0f};
};

TEST_F(CarrotTest, FiveFastTapsCutFiveSlicesWithOneStrokeAtATime) {
  ASSERT_NO_FATAL_FAILURE(Open("CarrotCutting"));
  Carota* carota = Carota::Inst();
  ASSERT_NE(carota, nullptr);
  ASSERT_TRUE(carota->CurrentCarota);
  CarotaItem& carrot = *carota->CurrentCarota;
  EXPECT_EQ(Cut(carrot), 0);
  for (int tap = 0; tap < 4; ++tap) {
    Tap(kBoard);
    Frames(4);  // well inside the 0.2 s stroke
  }
  Tap(kBoard);
  // The last stroke goes down alone: no return move left over from the one completed fights it.
  float last = carota->Coltello->Position().y;
  for (int i = 0; i < 8; ++i) {
    Frames();
    const float y = carota->Coltello->Position().y;
    EXPECT_LE(y, last + 1e-4f) << "frame " << i;
    last = y;
  }
  Seconds(0.6f);
  EXPECT_EQ(Cut(carrot), 5);
  EXPECT_EQ(carota->ClipCount, 5);
  EXPECT_EQ(Count("Audio/Carrot/Cut"), 5);
  EXPECT_NEAR(carota->Coltello->Position().y, 1.95f, 1e-3f) << "back up after the last stroke";
  EXPECT_NEAR(carota->Plane->Position().z, carota->PlaneZ[5], 1e-3f);
}

TEST_F(CarrotTest, TheCarrotChangesWithOneSliceLeftAndTapsDuringTheChangeAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(Open("CarrotCutting"));
  Carota* carota = Carota::Inst();
  ASSERT_NE(carota, nullptr);
  CarotaItem* first = carota->CurrentCarota.get();
  const int slices = int(first->Clips.size());
  for (int tap = 0; tap < slices - 1; ++tap) {
    Tap(kBoard);
    Seconds(0.45f);
    if (tap < slices - 2) {
      EXPECT_EQ(carota->CurrentCarota.get(), first);
    }
  }
  EXPECT_EQ(Cut(*first), slices - 1) << "the top slice stays on the carrot";
  EXPECT_TRUE(carota->isAddCarotaing);
  EXPECT_NE(carota->CurrentCarota.get(), first);
  EXPECT_EQ(carota->Count, 1);
  EXPECT_EQ(carota->tmCount->GetText(), "1");
  const int cuts = Count("Audio/Carrot/Cut");
  Tap(kBoard);  // during the change
  Seconds(0.2f);
  EXPECT_EQ(Count("Audio/Carrot/Cut"), cuts);
  Seconds(0.5f);
  EXPECT_FALSE(carota->isAddCarotaing);
  EXPECT_EQ(Cut(*carota->CurrentCarota), 0);
  EXPECT_EQ(carota->ClipCount, 0);
  Tap(kBoard);
  Seconds(0.45f);
  EXPECT_EQ(Cut(*carota->CurrentCarota), 1);
}

}  // namespace
}  // namespace Kestrune::Game
