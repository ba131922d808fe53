// The power tools played through their scene: the chainsaw's start-up and running sounds, a saw's cut
// counted once per piece of wood, and the drill driving the nail home in one or several pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ToyTestKit.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "client/ModGame.h"
#include "engine/ui/Toggle.h"
#include "game/ToolSetBar.h"
#include "game/electricsaw/ElectricSawTools.h"

namespace Kestrune::Game::Testing {
namespace {

class ElectricSawTest : public ToyTest {
 protected:
  void SetUp() override {
    ToolSetRecord(ToolSetKind::ElectricSaw) = {};
    ToolSetRecord(ToolSetKind::ElectricSaw).adList = {1, 1, 1};
  }
  void Choose(int index) {
    ElectricSawManager::Inst()->content->Entry(index)->Toggle()->SetIsOn(true);
    Frames(2);
  }
  template <typename T>
  T& tool() const {
    return *Find("CanvasContent")->GetComponentInChildren<T>();
  }
  static glm::vec3 At(const Engine::Component& c) { return c.transform().Position(); }
};

TEST_F(ElectricSawTest, TheChainsawRunsOnlyAfterASecondOfItsOwnDrag) {
  ASSERT_NO_FATAL_FAILURE(Open("ElectricSaw"));
  auto& saw = tool<ElectricSaw_DianJu>();
  const glm::vec3 handle = At(saw) + glm::vec3(10.0f, 0.0f, 0.0f);
  DragWorld(handle, handle + glm::vec3(100.0f, 0.0f, 0.0f), 6, true);  // held 0.1 s
  EXPECT_EQ(saw.audioSource.Clip(), saw.ac_1);
  Seconds(0.4f);
  Up();
  Frames();
  EXPECT_FALSE(saw.audioSource.IsPlaying()) << "the start-up sound is cut off at the release";
  Seconds(0.1f);
  // A second drag soon after: the first drag's second runs out during it and must not start the loop.
  DragWorld(handle, handle + glm::vec3(50.0f, 0.0f, 0.0f), 6, true);
  Seconds(0.6f);
  EXPECT_EQ(Count(saw.ac_2), 0);
  EXPECT_FALSE(saw.audioSource.Looping());
  Seconds(0.4f);  // a second into this drag
  EXPECT_EQ(Count(saw.ac_2), 1);
  EXPECT_TRUE(saw.audioSource.Looping());
  Up();
  Frames(2);
  EXPECT_FALSE(saw.audioSource.IsPlaying());
  EXPECT_EQ(At(saw), saw.originPos) << "back home when let go";
  Seconds(1.2f);
  EXPECT_EQ(Count(saw.ac_2), 1);
}

TEST_F(ElectricSawTest, ASawCutsEachPieceOfWoodOnceAndAFreshPieceSlidesIn) {
  ASSERT_NO_FATAL_FAILURE(Open("ElectricSaw"));
  auto& saw = tool<ElectricSaw_DianJu>();
  auto& wood = tool<ElectricSaw_Wood>();
  const glm::vec3 handle = At(saw) + glm::vec3(10.0f, 0.0f, 0.0f);
  DragWorld(handle, handle + glm::vec3(400.0f, 0.0f, 0.0f), 12, true);
  Move(CanvasOf(handle));  // out of the wood and back in while it waits to leave
  Frames(6);
  Move(CanvasOf(handle + glm::vec3(400.0f, 0.0f, 0.0f)));
  Frames(6);
  Up();
  EXPECT_TRUE(wood.isTrigger);
  EXPECT_TRUE(wood.tsm_1->gameObject().GetComponent<Engine::Rigidbody2D>()->Simulated()) << "the cut piece falls";
  Seconds(1.5f);
  EXPECT_EQ(wood.count, 1);
  EXPECT_EQ(wood.textCount->GetText(), "1");
  Seconds(2.2f);  // off to the right and back in from the left
  EXPECT_FALSE(wood.isTrigger);
  EXPECT_NEAR(wood.transform().LocalPosition().x, wood.posX, 0.5f);
  EXPECT_FALSE(wood.tsm_1->gameObject().GetComponent<Engine::Rigidbody2D>()->Simulated());
  EXPECT_EQ(wood.tsm_1->LocalPosition(), wood.originPos);
  EXPECT_EQ(wood.count, 1);
}

TEST_F(ElectricSawTest, TheCircularSawSpinsWhileDraggedAndRunsDownToTwoTurns) {
  ASSERT_NO_FATAL_FAILURE(Open("ElectricSaw"));
  Choose(1);
  auto& saw = tool<ElectricSaw_DianYuanJu>();
  const glm::vec3 handle = At(saw) - glm::vec3(0.0f, 200.0f, 0.0f);
  DragWorld(handle, handle + glm::vec3(0.0f, 60.0f, 0.0f), 6, true);
  EXPECT_TRUE(saw.isDrag);
  EXPECT_NEAR(At(saw).x, saw.originPos.x, 0.01f) << "it follows the finger in y only";
  const float before = saw.tsm_1->LocalEulerAngles().z;
  Frames(3);
  EXPECT_NE(saw.tsm_1->LocalEulerAngles().z, before);
  Up();
  Frames();
  EXPECT_FALSE(saw.isDrag);
  EXPECT_EQ(Count(saw.ac_2), 1);
  Seconds(2.1f);
  EXPECT_NEAR(std::fmod(saw.tsm_1->LocalEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.5f);
}

TEST_F(ElectricSawTest, TheDrillDrivesTheNailInPushesAndCountsEachFinishOnce) {
  ASSERT_NO_FATAL_FAILURE(Open("ElectricSaw"));
  Choose(2);
  auto& drill = tool<ElectricSaw_DianZuan>();
  auto& wood = tool<ElectricSaw_WoodAndNail>();
  const glm::vec3 handle = At(drill) - glm::vec3(0.0f, 300.0f, 0.0f);
  const float nailStart = wood.tsm_2->LocalPosition().y;
  DragWorld(handle, handle + glm::vec3(0.0f, 150.0f, 0.0f), 10);
  Frames(2);
  const float pushed = wood.tsm_2->LocalPosition().y;
  const float perUnit = drill.transform().Parent()->LossyScale().y;  // canvas units per unit of travel
  EXPECT_NEAR(pushed - nailStart, 150.0f / perUnit, 3.0f) << "a short push keeps the nail where it went";
  EXPECT_EQ(wood.count, 0);
  DragWorld(handle, handle + glm::vec3(0.0f, 100.0f, 0.0f), 10);  // less far: the nail stays
  EXPECT_NEAR(wood.tsm_2->LocalPosition().y, pushed, 0.01f);
  DragWorld(handle, handle + glm::vec3(0.0f, 700.0f, 0.0f), 20, true);
  EXPECT_NEAR(drill.transform().LocalPosition().y, 400.0f, 0.01f) << "the drill stops at its limit";
  EXPECT_NEAR(wood.tsm_2->LocalPosition().y, wood.maxLimit, 0.01f);
  Up();
  Frames(2);
  EXPECT_EQ(wood.count, 1);
  wood.InvokeMove();  // a second finish while the wood is away
  EXPECT_EQ(wood.count, 1);
  Seconds(2.2f);
  EXPECT_FALSE(wood.isTrigger);
  EXPECT_NEAR(wood.tsm_2->LocalPosition().y, nailStart, 0.01f) << "a fresh nail with the fresh wood";
}

}  // namespace
}  // namespace Kestrune::Game::Testing
