// When an interstitial may interrupt the player, on a clock the tests move: the time since the last ad, the
// toys played, new-player protection, the return from the background, the one-shot block and the fallback
// native ad.
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModConfig.h"
#include "client/ModPlayer.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

using PacingTest = ServicesTest;
using Plugin::Util::Utility::Stamp_NowDateTime;

// Sets the inputs of the pacing decision by hand (the last ad's time, the toy count, the clock),
// triggers a break or a return from the background, and reads the verdict from the recorded SDK
// requests. Breaks with a true second argument ask for an interstitial here, those with false for
// a native ad. Records are cleared after the setup so that only the step under test counts. The
// static ModAd calls act on the running client, so StartClient comes first.
TEST_F(PacingTest, ABreakShowsAnAdOnceIsTimeHasPassedOrAfterEnoughToys) {
  struct Case {
    int seconds;  // since the ad module loaded
    int toys;
    bool ad;
  };
  // Either limit is enough alone: 29 s with 2 toys misses both by one, 30 s passes with no toy,
  // and 3 toys pass after only 5 s.
  for (const Case test : {Case{5, 0, false}, Case{29, 2, false}, Case{30, 0, true}, Case{5, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << test.seconds << " s, " << test.toys << " toys");
    Client& c = StartClient();
    c.Ad->LastShowInterAdsTime = Stamp_NowDateTime();
    SetNow(Now().AddSeconds(test.seconds));
    c.Player->PlayGameCount = test.toys;
    sdk->records.clear();
    ModAd::TryShowInter("Main", false);
    EXPECT_EQ(sdk->Sent("showNativeAds").size(), test.ad ? 1u : 0u);
  }
}

TEST_F(PacingTest, AFinishedInterstitialStartsTheToyCountAgainButANativeAdDoesNot) {
  Client& c = StartClient();
  c.Player->PlayGameCount = 3;
  ModAd::TryShowInter("Main", false);
  Frames(3);
  ASSERT_EQ(sdk->Sent("showNativeAds").size(), 1u);
  // The count left at 3 is also what lets the interstitial below through, as hardly any time has
  // passed since the start.
  EXPECT_EQ(c.Player->PlayGameCount, 3);

  ModAd::TryShowInter("Game", true);  // a toy's game screen begins
  Frames(3);
  const auto inter = sdk->Sent("showInterAds");
  ASSERT_EQ(inter.size(), 1u);
  EXPECT_EQ(inter[0].Str(0), "Game");
  EXPECT_EQ(Ui("window"), std::vector<std::string>{"window 2001"}) << "the toy waits paused behind the ad";
  EXPECT_EQ(c.Player->PlayGameCount, 0);
  EXPECT_EQ(c.Ad->InterDailyFinishCount, 1);
  const auto floating = sdk->Sent("showFloatAds");
  ASSERT_EQ(floating.size(), 1u);
  EXPECT_EQ(floating[0].Str(0), "GamePause");
  EXPECT_FALSE(ModAd::HasPendingInter());
}

TEST_F(PacingTest, NewPlayersAreSparedUntilTheirSecondToyAndNeverBecomeNewAgain) {
  Client& first = StartClient();
  first.Config->UpdateByServer(JObject::Parse(R"({"is_safe_level":2,"is_safe_time":600})"));
  SetNow(Now().AddSeconds(300));  // is_time has long passed
  // One toy is below the level of 2 and 300 s is inside the 600 s, so the player is still new. The
  // second toy ends that with half the time left.
  first.Player->PlayGameCount = 1;
  EXPECT_TRUE(first.Player->IsNewPlayer());
  EXPECT_FALSE(first.Ad->CanShowInter("Game", false));

  first.Player->PlayGameCount = 2;
  EXPECT_FALSE(first.Player->IsNewPlayer());
  EXPECT_TRUE(first.Ad->CanShowInter("Game", false));
  first.OnApplicationQuit();
  EXPECT_FALSE(ReadObject(MainFile())->Get("ModPlayer.IsNewPlayer")->OptBool(true));

  Client& second = StartClient();
  EXPECT_EQ(second.Config->is_safe_level, 2);
  // The toy count starts at 0 again, which is below the saved level of 2, so only the stored
  // IsNewPlayer flag can keep this player from being new.
  EXPECT_EQ(second.Player->PlayGameCount, 0);
  EXPECT_FALSE(second.Player->IsNewPlayer());
}

TEST_F(PacingTest, NewPlayerProtectionEndsWithItsTime) {
  Client& c = StartClient();
  c.Config->is_safe_level = 2;
  c.Config->is_safe_time = 600;
  c.Player->OpenGameTime = Stamp_NowDateTime();
  SetNow(Now().AddSeconds(599));
  EXPECT_TRUE(c.Player->IsNewPlayer());
  SetNow(Now().AddSeconds(1));
  EXPECT_FALSE(c.Player->IsNewPlayer());
  // At 600 s the player stopped being new. A limit of 6000 would put the same moment back inside
  // the protected time, so the answer must come from a remembered state and not from the times
  // alone.
  c.Config->is_safe_time = 6000;
  EXPECT_FALSE(c.Player->IsNewPlayer()) << "once not new, never new again";
}

TEST_F(PacingTest, ComingBackAfterLongEnoughInTheBackgroundAsksForTheResumeInterstitial) {
  struct Case {
    int sinceLastAd;  // seconds between the last ad and going to the background
    int away;         // seconds in the background
    bool ad;
  };
  // Both conditions must hold. 29 s away is one too few; 30 s is enough when the ad was 10 s
  // before leaving, but not when it was only 2 s before, although 32 s have then passed since that
  // ad.
  for (const Case test : {Case{10, 29, false}, Case{10, 30, true}, Case{2, 30, false}}) {
    SCOPED_TRACE(::testing::Message() << test.sinceLastAd << " s after the ad, " << test.away << " s away");
    Client& c = StartClient();
    c.Ad->LastShowInterAdsTime = Stamp_NowDateTime();
    SetNow(Now().AddSeconds(test.sinceLastAd));
    c.OnApplicationPause(true);
    SetNow(Now().AddSeconds(test.away));
    sdk->records.clear();
    c.OnApplicationPause(false);
    const auto inter = sdk->Sent("showInterAds");
    ASSERT_EQ(inter.size(), test.ad ? 1u : 0u);
    if (test.ad) {
      EXPECT_EQ(inter[0].Str(0), "AppResume");
    }
    // Holds in all three cases: a pause and return must not leave a block behind that would
    // swallow the next break.
    EXPECT_FALSE(c.Ad->IsBlockInterAd);
  }
}

TEST_F(PacingTest, AWatchedVideoRefusesExactlyOneInterstitialCheck) {
  struct Case {
    const char* name;
    bool videoLeavesTheApp;
  };
  for (const Case test : {Case{"the video sends the app away", true}, Case{"the video stays in the app", false}}) {
    SCOPED_TRACE(test.name);
    Client& c = StartClient();
    c.Ad->ShowVideo("UnLock");
    Frames(3);
    SetNow(Now().AddSeconds(10));
    // Three toys satisfy the pacing rule, so a refusal below can only come from the block the
    // video left.
    c.Player->PlayGameCount = 3;
    sdk->records.clear();
    if (test.videoLeavesTheApp) {
      c.OnApplicationPause(true);
      // 40 s is past the 30 s that normally bring the resume interstitial, so silence on return is
      // the block's doing.
      SetNow(Now().AddSeconds(40));
      c.OnApplicationPause(false);
      EXPECT_TRUE(sdk->Sent("showInterAds").empty()) << "the return used the block up";
    } else {
      ModAd::TryShowInter("Game", true);
      EXPECT_TRUE(sdk->Sent("showInterAds").empty()) << "the break used the block up";
    }
    // The same call that was refused in the second case now passes: the toy count is still 3,
    // because no interstitial has finished in between.
    ModAd::TryShowInter("Game", true);
    EXPECT_EQ(sdk->Sent("showInterAds").size(), 1u) << "the next break is free again";
    Frames(3);
  }
}

TEST_F(PacingTest, ARefusedInterstitialFallsBackToANativeAdUnlessThePauseWindowOpensFirst) {
  for (const bool pauseWindow : {false, true}) {
    SCOPED_TRACE(pauseWindow ? "the pause window opens" : "nothing happens");
    Client& c = StartClient();
    sdk->records.clear();
    c.Player->PlayGameCount = 3;
    desktop->SetMode(Sdk::SdkMode::Normal);
    desktop->Ads().ShowVideo("Other", {});  // a full-screen ad is up: the stand-in refuses the next one
    ModAd::TryShowInter("Game", true);
    Frames(3);
    // After the refusal the request stays pending; this is the state that later turns into the
    // native ad.
    EXPECT_TRUE(ModAd::HasPendingInter());
    EXPECT_TRUE(Ui("window").empty()) << "no pause window for an ad that never showed";
    // The call the pause window makes: it drops the pending request, so the wait below ends
    // without a native ad.
    if (pauseWindow) ModAd::StopShowInter();

    // The two waits enclose the fallback delay: nothing by 29 s, the native ad by 30.5 s.
    Seconds(29.0f);
    EXPECT_TRUE(sdk->Sent("showNativeAds").empty());
    Seconds(1.5f);
    const auto native = sdk->Sent("showNativeAds");
    ASSERT_EQ(native.size(), pauseWindow ? 0u : 1u);
    if (!pauseWindow) {
      EXPECT_EQ(native[0].Str(0), "Game");
      EXPECT_EQ(native[0].Str(1), "0|0|1|1") << "the whole screen";
    }
    EXPECT_FALSE(ModAd::HasPendingInter());
    // The video is closed and the mode put back because the next round uses the same desktop
    // object.
    desktop->Ads().Close();
    desktop->SetMode(Sdk::SdkMode::Auto);
  }
}

TEST_F(PacingTest, WithAdsRemovedABreakAsksForNothingAndLeavesNoFallback) {
  Client& c = StartClient();
  c.Ad->RemoveAd(false);
  SetNow(Now().AddSeconds(120));
  // Five toys and 120 s meet both pacing limits, so only the removed ads can explain the silence.
  c.Player->PlayGameCount = 5;
  sdk->records.clear();
  ModAd::TryShowInter("Game", true);
  ModAd::TryShowInter("Main", false);
  // Longer than the fallback delay of about 30 s, so a pending request left behind would have
  // shown its native ad by now.
  Seconds(40.0f);
  EXPECT_TRUE(sdk->Sent("showInterAds").empty());
  EXPECT_TRUE(sdk->Sent("showNativeAds").empty());
  EXPECT_FALSE(ModAd::HasPendingInter());
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
