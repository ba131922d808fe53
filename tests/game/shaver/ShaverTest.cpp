// The razors played through their scene: the switch, the tremble, the buzz restarted by every switch-on,
// and a razor shown again (another chosen on the bar and back) starting switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToyTestKit.h"
#include "client/ModGame.h"
#include "engine/ui/Toggle.h"
#include "game/ToolSetBar.h"
#include "game/shaver/Shaver.h"

namespace Kestrune::Game::Testing {
namespace {

class ShaverTest : public ToyTest {
 protected:
  void SetUp() override {
    // The record outlives the scene, so it is reset before Open. Otherwise the razor chosen in one
    // test would carry over into the next.
    ToolSetRecord(ToolSetKind::Shaver) = {};
    ToolSetRecord(ToolSetKind::Shaver).adList = {1, 1, -1};
    ASSERT_NO_FATAL_FAILURE(Open("Shaver"));
  }
  static ShaverManager& manager() { return *ShaverManager::Inst(); }
  static Shaver& razor(int i) {
    // The true lets the search find inactive objects too: a test still asks for razor 0 after
    // another choice has hidden it.
    return *manager().canvasContent->GetChild(i)->gameObject().GetComponentInChildren<Shaver>(true);
  }
  void Choose(int index) {
    manager().content->Entry(index)->Toggle()->SetIsOn(true);
    Frames(2);
  }
};

TEST_F(ShaverTest, TheSwitchBuzzesAndTremblesUntilSwitchedOffWithAClick) {
  Shaver& shaver = razor(0);
  // Taken while the razor is off, since the tremble shifts the local position.
  const glm::vec3 home = shaver.transform().LocalPosition();
  Tap("BtnSwitch");
  EXPECT_TRUE(shaver.isOpen);
  EXPECT_TRUE(shaver.sprIcon->ActiveSelf());
  EXPECT_EQ(Count(shaver.acShaver), 1);
  float furthest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Frames();
    // Keeps the largest shift of ten frames, because a single frame may happen to land close to
    // home.
    furthest = std::max(furthest, glm::length(shaver.transform().LocalPosition() - home));
  }
  EXPECT_GT(furthest, 1.0f);
  EXPECT_LE(furthest, shaver.shakeMagnitude + 0.01f);
  Tap("BtnSwitch");
  EXPECT_FALSE(shaver.isOpen);
  EXPECT_FALSE(shaver.sprIcon->ActiveSelf());
  // Compared exactly: switching off must put the razor back, not leave it at its last shift.
  EXPECT_EQ(shaver.transform().LocalPosition(), home);
  EXPECT_EQ(Count(shaver.acBtn), 1);
  Tap("BtnSwitch");  // on again: the buzz starts over
  EXPECT_EQ(Count(shaver.acShaver), 2);
}

TEST_F(ShaverTest, ARazorShownAgainStartsSwitchedOff) {
  Tap("BtnSwitch");
  ASSERT_TRUE(razor(0).isOpen);
  // Razor 0 is hidden while still switched on, which is the state that must not survive its
  // return.
  Choose(1);
  EXPECT_FALSE(razor(0).gameObject().ActiveInHierarchy());
  EXPECT_TRUE(razor(1).gameObject().ActiveInHierarchy());
  Choose(0);
  EXPECT_FALSE(razor(0).isOpen);
  EXPECT_FALSE(razor(0).sprIcon->ActiveSelf());
  EXPECT_EQ(ToolSetRecord(ToolSetKind::Shaver).index, 0);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
