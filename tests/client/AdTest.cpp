// Ad requests against the desktop stand-in: the locked-toy video, the not-ready and not-finished tips,
// counters and impression milestones, placed ads and their corner text, removal and recovery.
#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

using AdTest = ServicesTest;

// The parameters of an ad's reports, one "event kind placement" line each.
std::vector<std::string> AdReports(const SdkRecorder& sdk) {
  // Each record carries the event name as argument 0 and its parameters as JSON text in argument
  // 1. The order of sending is kept, so tests can compare whole sequences.
  std::vector<std::string> lines;
  for (const SdkRecorder::Record& r : sdk.Sent("reportEvent")) {
    const std::string name = r.Str(0);
    // rfind with position 0 can match only at the start, which makes it a prefix test. It is
    // case-sensitive, so milestones such as "ad_native_impression_1" are left out.
    if (name.rfind("Ad_", 0) != 0) continue;
    const JObjectPtr p = JObject::OptParse(r.Str(1));
    lines.push_back(name + " " + (*p)["ad_adtype"]->OptString() + " " + (*p)["ad_reason"]->OptString());
  }
  return lines;
}

// The player taps a locked toy: its unlock asks for the "UnLock" video, the stand-in plays it to the end,
// and the unlock hears true a frame after the answer, with the game silent while the video ran.
TEST_F(AdTest, LockedToyVideoPlaysToTheEndAndUnlocksAFrameAfterTheAnswer) {
  Client& c = StartClient();
  // Drops what start-up sent, so that the indices 0 to 2 below belong to this request alone.
  sdk->records.clear();
  std::vector<std::string> road;
  // The handle is kept because the event is static and the handler refers to a local vector: it
  // has to be removed before the test ends.
  const auto hook = ModAd::OnSilence().Add([&road](bool on) { road.push_back(on ? "silent" : "sound"); });

  c.Ad->ShowVideo("UnLock", nullptr, [&road](bool ok) { road.push_back(ok ? "unlocked" : "still locked"); });
  // An assertion rather than an expectation, because the next lines index into the records.
  ASSERT_EQ(sdk->records.size(), 3u);  // Ad_View, the ready check, the show
  EXPECT_EQ(sdk->records[1].method, "isVideoAdsReady");
  EXPECT_EQ(sdk->records[1].Str(0), "UnLock");
  EXPECT_EQ(sdk->records[2].method, "showVideoAds");
  EXPECT_TRUE(c.Ad->IsBlockInterAd) << "the return from the video is no break for an interstitial";
  EXPECT_TRUE(road.empty()) << "nothing inside the request";

  Frames(1);  // the stand-in plays the video: its events arrive at once, the answers wait a frame
  EXPECT_EQ(road, (std::vector<std::string>{"silent", "sound"}));
  // The finish callback must come one frame later than the two silence events, so the frames are
  // stepped and checked one at a time.
  Frames(1);
  EXPECT_EQ(road, (std::vector<std::string>{"silent", "sound", "unlocked"}));
  Frames(5);
  EXPECT_EQ(road.size(), 3u) << "the unlock hears once";

  EXPECT_EQ(AdReports(*sdk), (std::vector<std::string>{"Ad_View Video UnLock", "Ad_Show Video UnLock",
                                                       "Ad_Finish Video UnLock"}));
  EXPECT_EQ(c.Ad->VideoFinishCount, 1);
  ModAd::OnSilence().Remove(hook);
}

TEST_F(AdTest, WithoutANetworkTheTipSaysSo) {
  Client& c = StartClient();
  // Offline and Deny both prevent the video; the two halves differ only in which reason the player
  // is told. The tips are cleared before each request so that the comparison sees one tip only.
  desktop->SetMode(Sdk::SdkMode::Offline);
  ui->clear();
  c.Ad->ShowVideo("UnLock", {}, {});
  Frames(2);
  EXPECT_EQ(*ui, std::vector<std::string>{"tip: Please check your internet connection"});
  desktop->SetMode(Sdk::SdkMode::Deny);
  ui->clear();
  c.Ad->ShowVideo("UnLock", {}, {});
  Frames(2);
  EXPECT_EQ(*ui, std::vector<std::string>{"tip: Ad is not Ready"}) << "reachable, only not ready";
}

TEST_F(AdTest, AVideoThatIsNotReadyShowsATipAndOnlyTheStartHearsFalse) {
  struct Case {
    bool network;
    const char* tip;
  };
  for (const Case test : {Case{true, "tip: Ad is not Ready"}, Case{false, "tip: Please check your internet connection"}}) {
    SCOPED_TRACE(test.tip);
    Client& c = StartClient();
    desktop->SetMode(Sdk::SdkMode::Deny);
    // The mode is Deny in both passes, so the choice of tip depends on this replaced check alone.
    c.Ad->IsNetworkReachable = [&test] { return test.network; };
    ui->clear();
    sdk->records.clear();
    std::vector<std::string> heard;
    c.Ad->ShowVideo(
        "UnLock", [&heard](bool ok) { heard.push_back(ok ? "start" : "no start"); },
        [&heard](bool) { heard.push_back("finish"); });
    // Checked before any frame runs: the refusal reaches the start callback inside ShowVideo
    // itself. The frames that follow prove that neither callback is called later.
    EXPECT_EQ(heard, std::vector<std::string>{"no start"}) << "at once";
    Frames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"no start"});
    EXPECT_EQ(*ui, std::vector<std::string>{test.tip});
    EXPECT_TRUE(sdk->Sent("showVideoAds").empty());
    EXPECT_EQ(AdReports(*sdk), std::vector<std::string>{"Ad_View Video UnLock"});
    // No video was shown, so nothing is blocked, unlike after a request that really starts one.
    EXPECT_FALSE(c.Ad->IsBlockInterAd);
    desktop->SetMode(Sdk::SdkMode::Auto);
  }
}

TEST_F(AdTest, AVideoClosedEarlyPaysNothingAndTheFifthAndSixthWatchedReportImpressions) {
  Client& c = StartClient();
  // Starting from 4 places the next completed videos at 5, 6 and 7, on both sides of the last
  // milestone.
  c.Ad->VideoFinishCount = 4;
  std::vector<bool> finished;
  // Auto lets the video finish by itself, while Normal leaves it open until Close is called. The
  // single frame before Close is needed for the video to be on screen at all.
  auto watch = [&](bool toTheEnd) {
    desktop->SetMode(toTheEnd ? Sdk::SdkMode::Auto : Sdk::SdkMode::Normal);
    c.Ad->ShowVideo("ShopFree", nullptr, [&finished](bool ok) { finished.push_back(ok); });
    Frames(1);
    if (!toTheEnd) desktop->Ads().Close();  // before its countdown is over
    Frames(3);
  };

  // Moving the clock first makes closedAt later than any time stamped during start-up, so only the
  // closed video can satisfy the pacing check below.
  SetNow(Now().AddSeconds(100));
  const int64_t closedAt = Plugin::Util::Utility::Stamp_NowDateTime();
  watch(false);
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_EQ(Ui("tip:"), std::vector<std::string>{"tip: Ad video not finished"});
  // The closed video leaves the count at 4, so the three watched ones that follow take it to 7.
  EXPECT_EQ(c.Ad->VideoFinishCount, 4);
  EXPECT_GE(c.Ad->LastShowInterAdsTime, closedAt) << "a video closed early still counts as an ad for pacing";

  watch(true);
  watch(true);
  watch(true);
  EXPECT_EQ(finished, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(c.Ad->VideoFinishCount, 7);
  std::vector<std::string> milestones;
  for (const std::string& name : sdk->Events())
    if (name.rfind("ad_reward_impression_", 0) == 0) milestones.push_back(name);
  // Counts 5 and 6 each send an event and 7 sends none. The closed video sends none either, or a
  // further entry would stand in this list.
  EXPECT_EQ(milestones, (std::vector<std::string>{"ad_reward_impression_5", "ad_reward_impression_6"}));
}

TEST_F(AdTest, NativeStartAnswerCountsOnlyWhenTheAdShowedButAlwaysReportsTheImpression) {
  struct Case {
    Sdk::SdkMode mode;
    int before;
    int after;
    bool shown;
    const char* milestone;
  };
  // With Auto the count goes from 0 to 1 and the event ends in 1. With Deny the count stays at 5,
  // yet an event ending in 5 is still sent, because the report uses the current count whether or
  // not it grew.
  for (const Case test : {Case{Sdk::SdkMode::Auto, 0, 1, true, "ad_native_impression_1"},
                          Case{Sdk::SdkMode::Deny, 5, 5, false, "ad_native_impression_5"}}) {
    SCOPED_TRACE(test.milestone);
    Client& c = StartClient();
    desktop->SetMode(test.mode);
    c.Ad->NativeFinishCount = test.before;
    sdk->records.clear();
    std::vector<bool> started;
    // A real rectangle is passed because a request without one is dropped before anything is sent.
    c.Ad->ShowNative(ClientUi::Inst().TopLayerCorners(), nullptr, "Main", [&started](bool ok) { started.push_back(ok); });
    Frames(3);
    EXPECT_EQ(started, std::vector<bool>{test.shown});
    EXPECT_EQ(c.Ad->NativeFinishCount, test.after);
    const auto reports = AdReports(*sdk);
    // The Ad_Show report follows the outcome, unlike the milestone event, which is expected
    // exactly once in both passes.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "Ad_Show Native Main"), test.shown ? 1 : 0);
    const auto events = sdk->Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), test.milestone), 1);
  }
}

TEST_F(AdTest, PlacedAdsSendTheirKindAndTheRectangleAsScreenFractions) {
  Client& c = StartClient();
  // The screen size is shared state, so it is remembered here and put back at the end for the
  // tests that follow.
  const int width = Engine::Input::ScreenWidth(), height = Engine::Input::ScreenHeight();
  Engine::Input::SetScreenSize(1080, 1920);
  // The lower half of the left half of the screen, in pixels of an overlay canvas.
  const RectCorners lowerLeft{glm::vec3(0, 0, 0), glm::vec3(0, 960, 0), glm::vec3(540, 960, 0), glm::vec3(540, 0, 0)};
  struct Case {
    const char* kind;
    const char* method;
    std::function<void(const std::optional<RectCorners>&)> show;
  };
  const std::vector<Case> cases = {
      {"Native", "showNativeAds", [&](const auto& rect) { c.Ad->ShowNative(rect, nullptr, "Main"); }},
      {"Float", "showFloatAds", [&](const auto& rect) { c.Ad->ShowFloat(rect, nullptr, "GamePause"); }},
      {"Box", "showBoxAds", [&](const auto& rect) { c.Ad->ShowBox(rect, nullptr, "Main"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    sdk->records.clear();
    test.show(lowerLeft);
    const auto sent = sdk->Sent(test.method);
    ASSERT_EQ(sent.size(), 1u);
    // The rectangle begins at the left edge, hence the 0; 540 of 1080 and 960 of 1920 both come to
    // 0.5. The fractions hold only for the screen size set above.
    EXPECT_EQ(sent[0].Str(1), "0|0.5|0.5|0.5");
    const JObjectPtr view = sdk->Reports("Ad_View").at(0);
    EXPECT_EQ((*view)["ad_adtype"]->OptString(), test.kind);

    // The capture must exist before the call without a rectangle, as the log line is the only
    // trace that call leaves.
    Engine::Log::Capture log;
    sdk->records.clear();
    test.show(std::nullopt);
    EXPECT_TRUE(log.Contains(std::string("[ModAd] Show") + test.kind + " Rect is NULL"));
    EXPECT_TRUE(sdk->records.empty()) << "nothing requested, nothing reported";

    // True removes ads for this run only, which is why RecoverAd(true) can undo it below and the
    // next kind starts with ads allowed.
    c.Ad->RemoveAd(true);
    sdk->records.clear();
    test.show(lowerLeft);
    EXPECT_TRUE(sdk->Sent(test.method).empty());
    c.Ad->RecoverAd(true);
  }
  Engine::Input::SetScreenSize(width, height);
}

TEST_F(AdTest, ATemporaryRecoveryBringsTheWantedBannerBackButNeverUndoesAPurchase) {
  struct Case {
    bool lasting;
    bool bannerAfter;
  };
  for (const Case test : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(test.lasting ? "bought" : "for this run");
    Client& c = StartClient();
    // The banner is asked for before the removal, so there is a wanted banner that a recovery
    // could bring back.
    c.Ad->ShowBanner("Main");
    Frames(2);
    ASSERT_TRUE(desktop->Ads().BannerShown());

    // The argument means "temporary", the opposite of lasting, hence the negation.
    c.Ad->RemoveAd(!test.lasting);
    Frames(2);
    EXPECT_FALSE(desktop->Ads().BannerShown());
    EXPECT_TRUE(desktop->AdsRemoved());
    // The fallback is the opposite of the expected value, so a missing key fails the check: the
    // flag must really be in the file, false for a temporary removal and true for a purchase.
    EXPECT_EQ(ReadObject(MainFile())->Get("ModAd.IsRemoveAd")->OptBool(!test.lasting), test.lasting);

    c.Ad->RecoverAd(true);
    Frames(2);
    EXPECT_EQ(desktop->Ads().BannerShown(), test.bannerAfter);
    EXPECT_EQ(c.Ad->IsRemoveAd(), test.lasting);
    EXPECT_EQ(desktop->AdsRemoved(), test.lasting);
  }
}

TEST_F(AdTest, SavedCountersLoadWithDefaultsForMissingKeysAndTheDailyCountStartsAgain) {
  // Written before the client starts, since the counters are read while it loads.
  // NativeFinishCount and InterDailyFinishCount are left out on purpose to show their default of
  // 0.
  WriteFile(MainFile(), Encrypted(R"({"ModAd":{"IsRemoveAd":true,"VideoFinishCount":7},"ModSystem":{"DailyGapTime":1}})"));
  Client& c = StartClient();
  EXPECT_TRUE(c.Ad->IsRemoveAd());
  EXPECT_EQ(c.Ad->VideoFinishCount, 7);
  EXPECT_EQ(c.Ad->NativeFinishCount, 0);
  EXPECT_EQ(c.Ad->InterDailyFinishCount, 0);
  EXPECT_EQ(sdk->Property("if_no_ads").at(0), "True");

  c.Ad->InterDailyFinishCount = 4;
  // Moving the clock changes nothing by itself; the count is reset only when the client runs and
  // notices the new day.
  SetNow(Now().AddDays(1));
  Seconds(3.0f);  // the system module's next day check
  EXPECT_EQ(c.Ad->InterDailyFinishCount, 0);
  // The fallback of -1 tells a missing key from a stored 0, so this proves that the reset also
  // reached the document, not just the field.
  EXPECT_EQ(c.AllModInfo->Get("ModAd.InterDailyFinishCount")->OptInt(-1), 0);
}

TEST_F(AdTest, NativeBannerAndSplashEventsReachTheEventBus) {
  Client& c = StartClient();
  EXPECT_TRUE(c.Ad->IsShowSplashAd) << "the stand-in shows a splash at start-up";
  std::vector<std::string> heard;
  // The handlers are added after start-up, so the splash shown there is not in the list; the one
  // heard comes from the event sent below.
  c.Event->AddEvent(EventEnum::BannerAdRefresh, [&heard](EventEnum, const EventArgs& args) {
    heard.push_back(std::string("banner ") + (std::any_cast<bool>(args.at(0)) ? "on" : "off"));
  });
  c.Event->AddEvent(EventEnum::SplashAdRefresh, [&heard](EventEnum, const EventArgs&) { heard.push_back("splash"); });
  c.Ad->ShowBanner("Game");
  Frames(1);
  // Goes in where the platform's events arrive. No frame runs from here to the check, so both this
  // event and the hiding of the banner must be passed on at once.
  c.Vesk->OnEvent("Ad.Splash", "");
  c.Ad->HideBanner();
  EXPECT_EQ(heard, (std::vector<std::string>{"banner on", "splash", "banner off"}));
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
