/*
 * Follows the two offer windows from opening to leaving: what a video that is missing, closed
 * early or watched to the end grants, and what happens to the floating ad and the dim. The tests
 * press the windows' buttons and steer the outcome through the mode of the desktop SDK, then read
 * the result from the player, the tips, the ad slots and the shared dim. Launch puts a new SDK in
 * Auto mode, so a test that needs another mode sets it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WindowsTestKit.h"
#include "client/ModLevel.h"
#include "client/ModPlayer.h"
#include "plugin/util/Utility.h"
#include "sdk/AdSimulator.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/windows/Window_FreeTry.h"
#include "ui/windows/Window_QuietPack.h"

namespace Kestrune::GameUI::Testing {
namespace {

using GameClient::LevelInfo;
using GameClient::LevelType;

class OfferTest : public WindowsTest {
 protected:
  Window_FreeTry& OpenFreeTry() { return Show<Window_FreeTry>(WindowEnum::FreeTry, Msg_Window_FreeTry{}); }
  bool FloatShown() const { return desktop->Ads().Placed(Sdk::AdKind::Float).has_value(); }
  // A dim that has not been created yet counts as not dimmed.
  bool Dimmed() const { return Component_AlphaBG::Inst() && Component_AlphaBG::Inst()->IsOpen(); }
  bool FreeTryTime() const { return client().Player->IsFreeTryTime(); }
  // Compares the whole text, so callers pass the localized string and not its key.
  bool HasTip(const std::string& text) const {
    const auto tips = Tips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
};

TEST_F(OfferTest, WithoutAVideoTheFreeTryShowsTheTipAndStays) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  desktop->SetMode(Sdk::SdkMode::Deny);
  auto& offer = OpenFreeTry();
  Press(offer, "Content/Center/BtnAd");
  EXPECT_TRUE(HasTip(Plugin::Util::Utility::Kit_Local("Ad is not Ready")));
  // Launch cleared the records at its end, so an empty list means that the press asked for no
  // video.
  EXPECT_TRUE(sdk->Sent("showVideoAds").empty());
  EXPECT_TRUE(IsOpen(WindowEnum::FreeTry));
  EXPECT_TRUE(Dimmed());
  EXPECT_FALSE(FreeTryTime());
}

TEST_F(OfferTest, AVideoClosedEarlyGrantsNothing) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // In this mode the test itself ends the video: it is still playing after the press and goes away
  // through Close, one second in.
  desktop->SetMode(Sdk::SdkMode::Normal);
  auto& offer = OpenFreeTry();
  Press(offer, "Content/Center/BtnAd");
  ASSERT_TRUE(desktop->Ads().FullScreen().has_value()) << "the video plays";
  Seconds(1.0f);
  desktop->Ads().Close();
  Frames(3);
  EXPECT_FALSE(desktop->Ads().FullScreen().has_value());
  EXPECT_TRUE(IsOpen(WindowEnum::FreeTry));
  EXPECT_TRUE(Dimmed());
  EXPECT_FALSE(FreeTryTime());
  // The end time is still zero, so no free time was even started.
  EXPECT_EQ(client().Player->FreeTryEndTime, 0);
}

TEST_F(OfferTest, AWatchedVideoClosesTheWindowAndOpensEveryToyForTenMinutes) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto& offer = OpenFreeTry();
  Press(offer, "Content/Center/BtnAd");
  // In Auto mode the video needs no help from the test; 20 frames give it one second of game time
  // to finish and close the window.
  ASSERT_TRUE(FramesUntil([&] { return !IsOpen(WindowEnum::FreeTry); }, 20));
  EXPECT_TRUE(FreeTryTime());
  // Launch overrides the clock with a fixed time, so the end can be compared exactly: 600 seconds
  // are the ten minutes.
  EXPECT_EQ(client().Player->FreeTryEndTime, Plugin::Util::Utility::Stamp_NowDateTime() + 600);
  EXPECT_TRUE(HasTip(Plugin::Util::Utility::Kit_Local("Have Fun")));
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(FloatShown());
  const auto all = client().Level->GetAllLevels();
  // While the free time runs, the list of all levels must contain the quiet ones too.
  for (LevelInfo* quiet : client().Level->GetLevelsByType(LevelType::Quiet))
    EXPECT_NE(std::find(all.begin(), all.end(), quiet), all.end()) << quiet->Data.SceneName << " is in the draw";
}

// Both offers show a floating ad while open; it must not stay behind over the level list.
TEST_F(OfferTest, LeavingEitherOfferHidesItsFloatingAdAndTheDim) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (const WindowEnum id : {WindowEnum::QuietPack, WindowEnum::FreeTry}) {
    SCOPED_TRACE(int(id));
    auto& offer = *Windows().ShowWindow(id, {}, Framework::UILayer::Bottom);
    Frames(2);
    ASSERT_TRUE(FloatShown());
    // Both offers use the same placement name, the free try included.
    EXPECT_EQ(desktop->Ads().Placed(Sdk::AdKind::Float)->placement, "QuietPack");
    EXPECT_TRUE(Dimmed());
    Press(offer, "Content/BtnBack");
    EXPECT_FALSE(IsOpen(id));
    EXPECT_FALSE(FloatShown());
    EXPECT_FALSE(Dimmed());
  }
}

TEST_F(OfferTest, ThePackLeadsToTheFreeTryWithItsLevel) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Takes the last entry of the level table, so the test does not depend on a particular level id.
  LevelInfo* level = client().Level->GetLevel(client().Level->LevelDatas.rbegin()->first);
  ASSERT_NE(level, nullptr);
  auto& pack = Show<Window_QuietPack>(WindowEnum::QuietPack, Msg_Window_QuietPack{level});
  Press(pack, "Content/BtnFreeTry");
  EXPECT_FALSE(IsOpen(WindowEnum::QuietPack));
  ASSERT_TRUE(IsOpen(WindowEnum::FreeTry));
  auto& offer = *Get<Window_FreeTry>(WindowEnum::FreeTry);
  EXPECT_EQ(offer.Msg.info, level);
  EXPECT_TRUE(Dimmed());
  // There is one shared dim, and it moves under the window that is open now.
  EXPECT_EQ(Component_AlphaBG::Inst()->transform().Parent(), &offer.transform());
  EXPECT_TRUE(FloatShown());

  // Opened again without a message, it keeps the level it had.
  Press(offer, "Content/BtnBack");
  // The reference taken before closing is still used below, so this also relies on the window
  // object being kept and reused when it opens again.
  Show<Window_FreeTry>(WindowEnum::FreeTry);
  EXPECT_EQ(offer.Msg.info, level);
}

// Each strip moves left at one speed and jumps back by a whole number of its repeating tiles: sampled every
// second, a strip is always 280 further left than before, or that much less 5600.
TEST_F(OfferTest, ThePackStripsScrollOnWithoutASeam) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto& pack = Show<Window_QuietPack>(WindowEnum::QuietPack);
  const Engine::Transform* strips[] = {pack.Find<Engine::Transform>("Content/Center/1"),
                                       pack.Find<Engine::Transform>("Content/Center/2")};
  ASSERT_TRUE(strips[0] && strips[1]);
  float last[2] = {strips[0]->LocalPosition().x, strips[1]->LocalPosition().x};
  int jumps[2] = {0, 0};
  // At 280 a second a strip needs 20 seconds for 5600, so 22 seconds hold at least one jump for
  // both strips, wherever they start.
  for (int second = 0; second < 22; ++second) {
    Seconds(1.0f);
    for (int i = 0; i < 2; ++i) {
      const float x = strips[i]->LocalPosition().x;
      const float step = x - last[i];
      // The strips move left, so a step to the right can only be a jump. A second with a jump
      // gives -280 + 5600 = 5320, and taking 5600 off again leaves the same -280 as an ordinary
      // second.
      if (step > 0.0f) ++jumps[i];
      EXPECT_NEAR(step > 0.0f ? step - 5600.0f : step, -280.0f, 1.0f) << "strip " << i + 1 << " at " << second;
      // The unit of slack on both ends allows for rounding in the summed frame steps.
      EXPECT_GE(x, Window_QuietPack::StripEndX - 1.0f);
      EXPECT_LE(x, Window_QuietPack::StripRestartX + 1.0f);
      EXPECT_EQ(strips[i]->LocalPosition().y, 0.0f);
      last[i] = x;
    }
  }
  EXPECT_GE(jumps[0], 1);
  EXPECT_GE(jumps[1], 1);
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
