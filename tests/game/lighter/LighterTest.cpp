// The lighters played through their scene: the bar's record on a first and a later opening, the flame
// lighting about one strike in two, and a flame put out (or a lid closed) just after a lucky strike
// staying dark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToyTestKit.h"
#include "client/ModGame.h"
#include "game/ToolSetBar.h"
#include "game/lighter/Lighter.h"

namespace Kestrune::Game::Testing {
namespace {

class LighterTest : public ToyTest {
 protected:
  void OpenWith(std::vector<int32_t> adList, int index) {
    GameClient::ToolSetInfo& record = ToolSetRecord(ToolSetKind::Lighter);
    record = {};
    record.adList = std::move(adList);
    record.index = index;
    ASSERT_NO_FATAL_FAILURE(Open("Lighter", 11));
  }
  static Engine::Transform& variant(int i) { return *LighterManager::Inst()->canvasContent->GetChild(i); }
  template <typename T>
  static T& lighter(int i) {
    return *variant(i).gameObject().GetComponentInChildren<T>(true);
  }
  // Strikes until one is lucky (the flame is on its way); false if none was in 50.
  template <typename T, typename Strike>
  static bool StrikeLucky(T& l, Strike strike) {
    for (int i = 0; i < 50; ++i) {
      const int before = l.lucky;
      strike();
      if (l.lucky > before) return true;
    }
    return false;
  }
};

TEST_F(LighterTest, TheFirstOpeningStoresSevenEntriesAndShowsTheFirstLighter) {
  ASSERT_NO_FATAL_FAILURE(OpenWith({}, 0));
  EXPECT_EQ(ToolSetRecord(ToolSetKind::Lighter).adList, (std::vector<int32_t>{1, -1, -1, -1, -1, -1, -1}));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(variant(i).gameObject().ActiveSelf(), i == 0) << i;
}

TEST_F(LighterTest, AStoredChoiceReopensItsLighter) {
  ASSERT_NO_FATAL_FAILURE(OpenWith({1, 1, -1}, 1));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(variant(i).gameObject().ActiveSelf(), i == 1) << i;
  EXPECT_EQ(ToolSetRecord(ToolSetKind::Lighter).adList.size(), 7u);
  EXPECT_FALSE(LighterManager::Inst()->content->Entry(1)->IsLocked());
  EXPECT_TRUE(LighterManager::Inst()->content->Entry(2)->IsLocked());
}

TEST_F(LighterTest, TheFlintLightsAboutHalfTheStrikesAndStaysLitUntilPutOut) {
  ASSERT_NO_FATAL_FAILURE(OpenWith({}, 0));
  Lighter& flint = lighter<Lighter>(0);
  for (int i = 0; i < 200; ++i) flint.Strike();
  EXPECT_EQ(flint.strikes, 200);
  EXPECT_GT(flint.lucky, 80);
  EXPECT_LT(flint.lucky, 120);
  EXPECT_EQ(Count(flint.ad), 200);
  Seconds(0.5f);
  ASSERT_TRUE(flint.IsLit());
  EXPECT_FLOAT_EQ(flint.img_fire->color().a, 1.0f);
  Seconds(2.0f);
  EXPECT_TRUE(flint.IsLit());
  Tap("BtnFire");
  EXPECT_FALSE(flint.IsLit());
  EXPECT_FLOAT_EQ(flint.img_fire->color().a, 0.0f);
}

TEST_F(LighterTest, PuttingOutJustAfterALuckyStrikeLeavesTheFlintLighterDark) {
  ASSERT_NO_FATAL_FAILURE(OpenWith({}, 0));
  Lighter& flint = lighter<Lighter>(0);
  ASSERT_TRUE(StrikeLucky(flint, [&] { flint.Strike(); }));
  Seconds(0.1f);
  flint.PutOut();
  Seconds(0.5f);
  EXPECT_FALSE(flint.IsLit());
  EXPECT_FLOAT_EQ(flint.img_fire->color().a, 0.0f);
}

TEST_F(LighterTest, TheLidOpensAndClosesAndClosingPutsTheWheelsFlameOut) {
  ASSERT_NO_FATAL_FAILURE(OpenWith({1, 1, -1}, 1));
  LighterPlus& lidded = lighter<LighterPlus>(1);
  lidded.Lid();
  EXPECT_TRUE(lidded.isOpen);
  Seconds(0.4f);
  EXPECT_EQ(lidded.ani_2->CurrentStateName(), "fire_2On");
  ASSERT_TRUE(StrikeLucky(lidded, [&] { lidded.Wheel(); }));
  Seconds(0.5f);
  EXPECT_TRUE(lidded.IsLit());
  lidded.Lid();
  EXPECT_EQ(lidded.ani_2->CurrentStateName(), "fire_2Off");
  EXPECT_FALSE(lidded.IsLit());
  EXPECT_EQ(Count(lidded.ac_off), 0);
  Seconds(0.5f);
  EXPECT_EQ(Count(lidded.ac_off), 1) << "the click comes once the flame has faded";

  // The wheel works with the lid shut too; closing again just after a lucky turn leaves it dark.
  lidded.Lid();
  ASSERT_TRUE(StrikeLucky(lidded, [&] { lidded.Wheel(); }));
  Seconds(0.1f);
  lidded.Lid();
  Seconds(0.6f);
  EXPECT_FALSE(lidded.IsLit());
  EXPECT_FLOAT_EQ(lidded.img_fire->color().a, 0.0f);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
