// Zen stones: the hint gives way to the first stone, a stone left hanging brings no other, a dropped one
// brings exactly one more, also when it comes to rest high on the pile, and touches knock and buzz.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/zenstones/Sassizen.h"

namespace Kestrune::Game {
namespace {

class ZenStonesTest : public Testing::ToyTest {
 protected:
  Sassizen* OpenZen() {
    Open("ZenStones");
    Sassizen* zen = Sassizen::Inst();
    if (zen) FramesUntil([zen] { return zen->Hanging() != nullptr; }, 240);
    Seconds(0.6f);  // grown
    return zen;
  }
};

TEST_F(ZenStonesTest, AStoneLeftHangingBringsNoOtherAndADroppedOneBringsOne) {
  Sassizen* zen = OpenZen();
  ASSERT_NE(zen, nullptr);
  ASSERT_NE(zen->Hanging(), nullptr);
  EXPECT_FALSE(zen->Tutorial->gameObject().ActiveSelf()) << "the hint has faded away";
  EXPECT_EQ(zen->StonesAdded(), 1);
  Seconds(3.0f);
  EXPECT_EQ(zen->StonesAdded(), 1);
  EXPECT_TRUE(zen->Hanging()->Rigidbody->IsKinematic());

  SassizenItem* first = zen->Hanging();
  TapWorld(first->transform().Position());
  EXPECT_TRUE(first->Dropped());
  EXPECT_FALSE(first->Rigidbody->IsKinematic());
  ASSERT_TRUE(FramesUntil([&] { return zen->StonesAdded() == 2; }, 400));
  EXPECT_NE(zen->Hanging(), first);
  Seconds(3.0f);
  EXPECT_EQ(zen->StonesAdded(), 2) << "each stone asks once";
  EXPECT_FALSE(vibrations.empty()) << "it buzzed when it landed";
}

TEST_F(ZenStonesTest, AStoneThatComesToRestHighStillBringsTheNext) {
  Sassizen* zen = OpenZen();
  ASSERT_NE(zen, nullptr);
  SassizenItem* stone = zen->Hanging();
  ASSERT_NE(stone, nullptr);
  // A shelf just under the hanging stone: it lands there, far above the height that asks.
  Engine::GameObject* shelf = Engine::GameObject::Create("Shelf");
  shelf->transform().SetPosition(stone->transform().Position() - glm::vec3(0.0f, 1.2f, 0.0f));
  shelf->AddComponent<Engine::BoxCollider>()->SetSize({4.0f, 0.2f, 4.0f});
  stone->Drop();
  ASSERT_TRUE(FramesUntil([&] { return zen->StonesAdded() == 2; }, 600));
  EXPECT_GT(stone->transform().Position().y, SassizenItem::kAskBelowY);
  Seconds(2.0f);
  EXPECT_EQ(zen->StonesAdded(), 2);
}

TEST_F(ZenStonesTest, HardKnocksSoundOnlyWhileTheEffectsAreQuiet) {
  Sassizen* zen = OpenZen();
  ASSERT_NE(zen, nullptr);
  for (int i = 0; i < 3; ++i) {
    SassizenItem* stone = zen->Hanging();
    ASSERT_NE(stone, nullptr);
    stone->Drop();
    ASSERT_TRUE(FramesUntil([&] { return zen->StonesAdded() == i + 2; }, 600));
    Seconds(0.6f);
  }
  Seconds(2.0f);
  int knocks = 0;
  for (const std::string& s : sounds) knocks += s.rfind("Audio/ZenStones/Knock", 0) == 0 ? 1 : 0;
  EXPECT_GE(knocks, 1);
  EXPECT_GT(int(vibrations.size()), knocks) << "every touch buzzes, only hard ones knock";
}

}  // namespace
}  // namespace Kestrune::Game
