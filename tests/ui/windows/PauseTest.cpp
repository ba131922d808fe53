#include <gtest/gtest.h>

#include "WindowsTestKit.h"
#include "client/Client.h"
#include "client/ModAd.h"
#include "client/ModPlayer.h"
#include "engine/scene/Time.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/windows/Window_Game.h"
#include "ui/windows/Window_GamePause.h"

namespace Kestrune::GameUI::Testing {
namespace {

using GameClient::ModAd;

class PauseTest : public WindowsTest {};

// The third toy in a row earns an interstitial: the player comes back to it frozen behind the pause window.
TEST_F(PauseTest, AnInterstitialOnEnteringAToyHoldsItUntilContinue) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  client().Ad->IsBlockInterAd = false;  // the start's first interstitial left its one-time block
  client().Player->PlayGameCount = 2;
  EnterGame();
  ASSERT_TRUE(IsOpen(WindowEnum::GamePause));
  auto& pause = *Get<Window_GamePause>(WindowEnum::GamePause);
  EXPECT_TRUE(IsOpen(WindowEnum::Game)) << "the bar stays under it";
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  Component_AlphaBG* dim = Component_AlphaBG::Inst();
  ASSERT_NE(dim, nullptr);
  EXPECT_TRUE(dim->IsOpen());
  EXPECT_EQ(dim->transform().Parent(), &pause.transform());
  EXPECT_EQ(dim->transform().SiblingIndex(), 0) << "behind the card";
  EXPECT_FLOAT_EQ(dim->props.colBG.a, 0.7f);

  Seconds(2.0f);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still held";
  Press(pause, "Content/BtnContinue");
  EXPECT_FALSE(IsOpen(WindowEnum::GamePause));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(dim->IsOpen());
  EXPECT_TRUE(IsOpen(WindowEnum::Game));
}

// The panel folds on game time: it waits behind the pause window and folds when the game goes on.
TEST_F(PauseTest, TheBarsAutomaticFoldWaitsWhileTheGameIsPaused) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  EnterGame();
  auto& bar = *Get<Window_Game>(WindowEnum::Game);
  Press(bar, "Content/Top/BtnSetting");
  Seconds(1.0f);
  auto& pause = Show<Window_GamePause>(WindowEnum::GamePause);
  Seconds(5.0f);
  EXPECT_TRUE(bar.IsSettingOpen());
  Press(pause, "Content/BtnContinue");
  Seconds(1.8f);
  EXPECT_TRUE(bar.IsSettingOpen());
  Seconds(0.4f);
  EXPECT_FALSE(bar.IsSettingOpen());
}

// A native ad waiting to fill in for an interstitial that did not start must not show over the pause
// window; continuing asks for the next break's ad.
TEST_F(PauseTest, OpeningCancelsThePendingFallbackAdAndContinueAsksForTheNext) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  desktop->SetMode(Sdk::SdkMode::Deny);  // native ads do not start…
  sdk->ready = true;                     // …though interstitials say they are ready
  client().Ad->IsBlockInterAd = false;
  client().Player->PlayGameCount = 3;
  ModAd::TryShowInter("Main", false);
  Frames(2);
  ASSERT_TRUE(ModAd::HasPendingInter());

  auto& pause = Show<Window_GamePause>(WindowEnum::GamePause);
  EXPECT_FALSE(ModAd::HasPendingInter());
  sdk->records.clear();
  Press(pause, "Content/BtnContinue");
  const auto natives = sdk->Sent("showNativeAds");
  ASSERT_EQ(natives.size(), 1u);
  EXPECT_EQ(natives[0].Str(0), "Game");
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
