// The desktop stand-in, driven the way the bridge drives it: calls by name, answers only on Tick.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "plugin/json/JArray.h"
#include "plugin/json/JObject.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::Sdk {
namespace {

namespace fs = std::filesystem;
using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;

// Owns one freshly made directory and deletes it with everything in it when it goes out of scope,
// so each test starts without files from an earlier one.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kestrune-sdk-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why it gets the writable buffer of pattern;
    // afterwards pattern holds the real name. If the call fails, path_ stays empty.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error_code reports a failure through ec instead of throwing, and a
    // destructor must not throw.
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The game's side of the callback interface: records everything in arrival order.
struct Recorder : INativeCallback {
  // One entry for either kind of callback: an answer has its request id and an empty name, an
  // event has its name and the id -1.
  struct Item {
    bool isEvent;
    int32_t id;
    std::string name;
    std::string content;
  };
  std::vector<Item> items;
  std::function<void(const Item&)> onItem;

  void onCallback(int32_t id, const std::string& content) override { record({false, id, {}, content}); }
  void onEvent(const std::string& name, const std::string& content) override { record({true, -1, name, content}); }
  void record(const Item& item) {
    // Stored before the hook runs, so a handler already finds its own item in the list. The item
    // passed on is the caller's object, not an element of the vector, so it stays valid if the
    // hook causes more items to be added.
    items.push_back(item);
    if (onItem) onItem(item);
  }

  // The content of the answer for id; nothing when none came.
  std::optional<std::string> Answer(int32_t id) const {
    // The first match wins, so a second answer under the same id would go unnoticed here. Tests
    // that reuse ids clear items between runs, and Order() shows duplicates.
    for (const Item& item : items)
      if (!item.isEvent && item.id == id) return item.content;
    return std::nullopt;
  }
  JObjectPtr AnswerObject(int32_t id) const {
    const auto content = Answer(id);
    // Null when no answer came, so callers assert the pointer before they look inside.
    return content ? JObject::OptParse(*content, nullptr) : nullptr;
  }
  int Count(const std::string& event) const {
    int n = 0;
    // The condition is a bool and adds 1 for a matching event, 0 for everything else.
    for (const Item& item : items) n += item.isEvent && item.name == event;
    return n;
  }
  std::optional<std::string> Event(const std::string& event) const {
    for (const Item& item : items)
      if (item.isEvent && item.name == event) return item.content;
    return std::nullopt;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> order;
    // Events appear by name and answers by their id as text, so one list can check the sequence of
    // both kinds, such as "Ad.Start" followed by "10".
    for (const Item& item : items) order.push_back(item.isEvent ? item.name : std::to_string(item.id));
    return order;
  }
};

class DesktopSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Paths::SetDataDir(temp.Path() / "data");
    sdk = std::make_unique<DesktopSdk>();
    sdk->SetAnalyticsLogFile(temp.Path() / "state" / "analytics.log");
    // Counts exits instead of ending the process, which would take the test run down with it.
    sdk->SetExitHandler([this] { ++exits; });
    sdk->Call("setCallback", {recorder});
  }

  void Call(const std::string& method, NativeArgs args) { sdk->Call(method, args); }
  // The default step is about one frame at 60 frames per second. Tests pass larger steps to let
  // seconds go by in a single call.
  void Tick(float seconds = 0.016f) { sdk->Tick(seconds); }
  // A call followed by the frame that hands its answers over.
  void CallAndTick(const std::string& method, NativeArgs args) {
    Call(method, std::move(args));
    Tick();
  }

  // Builds the product text that the purchase calls take. In these tests type 0 is a product that
  // is used up and type 1 is one that stays owned.
  std::string ProductText(const std::string& storeId, int type) const {
    auto product = std::make_shared<JObject>();
    product->Add("id", 1);
    product->Add("name", "Remove Ads");
    product->Add("desc", "No more ads");
    product->Add("storeID", storeId);
    product->Add("usPrice", 2.99);
    product->Add("cnPrice", 18.0);
    product->Add("type", type);
    product->Add("ext", nullptr);
    return product->ToString();
  }

  TempDir temp;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::unique_ptr<DesktopSdk> sdk;
  int exits = 0;
};

TEST_F(DesktopSdkTest, AnswersArriveOnlyOnTheMainLoopAndHandlerCallsWaitForTheNextTick) {
  Call("init", {int32_t(1)});
  EXPECT_TRUE(recorder->items.empty());

  // The handler runs in the middle of the first Tick, while answer 1 is being delivered. Its
  // signOut queues answer 2, which must not join the hand-over in progress; otherwise a handler
  // that keeps making calls could keep one Tick busy without end.
  recorder->onItem = [this](const Recorder::Item& item) {
    if (!item.isEvent && item.id == 1) sdk->Call("signOut", {int32_t(2)});
  };
  Tick();
  ASSERT_TRUE(recorder->Answer(1));
  EXPECT_FALSE(recorder->Answer(2)) << "queued by a handler during the hand-over";
  Tick();
  EXPECT_TRUE(recorder->Answer(2));
}

TEST_F(DesktopSdkTest, InitAnswersTheNativeConfigurationAndTheSplashEndsShortlyAfter) {
  CallAndTick("init", {int32_t(4)});
  const JObjectPtr answer = recorder->AnswerObject(4);
  ASSERT_TRUE(answer);
  const JObjectPtr config = (*answer)["Config"]->GetObject();
  ASSERT_TRUE(config);
  // The fallback given to OptBool is the opposite of the expected value, so a missing key fails
  // the test instead of passing by accident. The other OptBool checks work the same way.
  EXPECT_TRUE((*config)["IAPEnable"]->OptBool(false));
  EXPECT_FALSE((*config)["LeaderboardEnable"]->OptBool(true));

  ASSERT_TRUE(sdk->Ads().FullScreen());
  EXPECT_EQ(sdk->Ads().FullScreen()->kind, AdKind::Splash);
  // Sixty steps of 0.016 s make 0.96 s, and the splash must still be up. After the next sixty, at
  // 1.92 s, it must have ended and been announced exactly once.
  for (int i = 0; i < 60; ++i) Tick(0.016f);  // about a second
  EXPECT_EQ(recorder->Count("Ad.Splash"), 0);
  for (int i = 0; i < 60; ++i) Tick(0.016f);
  EXPECT_EQ(recorder->Count("Ad.Splash"), 1);
  EXPECT_FALSE(sdk->Ads().FullScreen());
}

TEST_F(DesktopSdkTest, AutoSplashStillWaitsAFewFramesSoTheGameHearsIt) {
  sdk->SetMode(SdkMode::Auto);
  Call("init", {int32_t(1)});
  // Two frames of a full second each leave the splash up and the third ends it. The wait is
  // therefore counted in frames: two seconds of time alone would have been enough to end the
  // splash in the normal mode.
  Tick(1.0f);
  Tick(1.0f);
  EXPECT_EQ(recorder->Count("Ad.Splash"), 0);
  Tick(1.0f);
  EXPECT_EQ(recorder->Count("Ad.Splash"), 1);
}

TEST_F(DesktopSdkTest, DenyModeAnswersInitEmptyAndShowsNoSplash) {
  sdk->SetMode(SdkMode::Deny);
  CallAndTick("init", {int32_t(1)});
  EXPECT_EQ(recorder->Answer(1), "");
  // Ten seconds is far longer than the splash lasts in the normal mode, so a late one would show
  // up here.
  for (int i = 0; i < 10; ++i) Tick(1.0f);
  EXPECT_EQ(recorder->Count("Ad.Splash"), 0);
}

// What each mode answers at once. "wait" = nothing yet (the player decides), "" = empty (failure),
// "{}" = any object, "true"/"false" = an object whose "Status" is that.
TEST_F(DesktopSdkTest, EachModeAnswersRequestsAsDocumented) {
  // One request and what it should answer in each mode. A call that takes several ids answers them
  // at different moments, so id picks the one to check; showVideoAds has a row for its start (1)
  // and another for its finish (2).
  struct Case {
    const char* method;
    // A function rather than a value, so every mode gets arguments built anew.
    std::function<NativeArgs()> args;
    int32_t id;
    const char* normal;
    const char* automatic;
    const char* deny;
  };
  const std::string rect = "0.1|0.2|0.8|0.3";
  const std::vector<Case> cases = {
      {"init", [] { return NativeArgs{int32_t(1)}; }, 1, "{}", "{}", ""},
      {"showVideoAds", [] { return NativeArgs{std::string("UnLock"), int32_t(1), int32_t(2), int32_t(3)}; }, 1, "{}",
       "{}", ""},
      {"showVideoAds", [] { return NativeArgs{std::string("UnLock"), int32_t(1), int32_t(2), int32_t(3)}; }, 2,
       "wait", "true", "wait"},
      {"showInterAds", [] { return NativeArgs{std::string("Main"), int32_t(1), int32_t(2), int32_t(3)}; }, 2, "wait",
       "{}", "wait"},
      {"showBannerAds", [] { return NativeArgs{std::string("Main"), int32_t(1), int32_t(2), int32_t(3)}; }, 1, "{}",
       "{}", ""},
      {"showNativeAds", [&] { return NativeArgs{std::string("Main"), rect, int32_t(1), int32_t(2), int32_t(3)}; }, 1,
       "{}", "{}", ""},
      {"purchases", [&] { return NativeArgs{ProductText("noads", 1), int32_t(1)}; }, 1, "wait", "{}", ""},
      {"signIn", [] { return NativeArgs{std::string("Google"), int32_t(1)}; }, 1, "wait", "true", "false"},
      {"signOut", [] { return NativeArgs{int32_t(1)}; }, 1, "true", "true", "false"},
      {"queryPurchases", [] { return NativeArgs{std::string(R"({"type":1})"), int32_t(1)}; }, 1, "{}", "{}", ""},
  };
  for (const SdkMode mode : {SdkMode::Normal, SdkMode::Auto, SdkMode::Deny}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.method) + " in mode " + std::to_string(int(mode)));
      recorder->items.clear();
      sdk = std::make_unique<DesktopSdk>();
      sdk->SetMode(mode);
      sdk->Call("setCallback", {recorder});
      CallAndTick(c.method, c.args());
      const std::string expected = mode == SdkMode::Normal ? c.normal : mode == SdkMode::Auto ? c.automatic : c.deny;
      const bool status = expected == "true" || expected == "false";
      const auto answer = recorder->Answer(c.id);
      // Tested first, because "wait" is not an answer text but means that nothing has arrived
      // after one Tick.
      if (expected == "wait") {
        EXPECT_FALSE(answer);
      } else if (expected == "") {
        // An optional without a value does not equal "", so a request that was not answered at all
        // fails here too.
        EXPECT_EQ(answer, "");
      } else {
        ASSERT_TRUE(answer);
        const JObjectPtr object = JObject::OptParse(*answer, nullptr);
        ASSERT_TRUE(object) << *answer;
        if (status) {
          // Both sides are optionals, so a Status that is missing or not a boolean differs from
          // true as well as from false.
          EXPECT_EQ((*object)["Status"]->GetBool(), std::optional<bool>(expected == "true"));
        }
      }
    }
    const bool ready = sdk->CallBool("isVideoAdsReady", {std::string("UnLock")});
    EXPECT_EQ(ready, mode != SdkMode::Deny);
  }
}

TEST_F(DesktopSdkTest, RewardedVideoCountsAsWatchedOnlyWhenItsCountdownIsOver) {
  struct Case {
    float watchedSeconds;
    bool status;
  };
  // Two seconds is short of the countdown. The second case goes 0.1 s past kVideoSeconds, so that
  // rounding in the float sum cannot decide the result.
  for (const Case c : {Case{2.0f, false}, Case{AdSimulator::kVideoSeconds + 0.1f, true}}) {
    SCOPED_TRACE(c.watchedSeconds);
    // Both cases use the ids 10 to 12, and Answer returns the first match, so the items of the
    // first case have to go.
    recorder->items.clear();
    Call("showVideoAds", {std::string("UnLock"), int32_t(10), int32_t(11), int32_t(12)});
    Tick(c.watchedSeconds);
    // The video stays on screen even after its countdown. It is Close that ends it, and Watched()
    // at that moment decides the Status of the finish answer.
    ASSERT_TRUE(sdk->Ads().FullScreen());
    EXPECT_EQ(sdk->Ads().FullScreen()->Watched(), c.status);
    sdk->Ads().Close();
    Tick();
    const JObjectPtr finish = recorder->AnswerObject(11);
    ASSERT_TRUE(finish);
    EXPECT_EQ((*finish)["Status"]->OptBool(!c.status), c.status);
    // Id 12 is the one for clicks. Nobody clicked, so it must not appear.
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"Ad.Start", "10", "11", "Ad.End"}));
  }
}

TEST_F(DesktopSdkTest, OnlyOneFullScreenAdAtATimeAndClicksAnswerOnce) {
  // All calls come before the one Tick, so the expected order is the order in which they queued
  // their answers: the interstitial starts (1), the video is refused (4), the first click counts
  // (3) and the second adds nothing, then closing gives the finish (2) and "Ad.End".
  Call("showInterAds", {std::string("Main"), int32_t(1), int32_t(2), int32_t(3)});
  Call("showVideoAds", {std::string("UnLock"), int32_t(4), int32_t(5), int32_t(6)});
  sdk->Ads().Click(AdKind::Inter);
  sdk->Ads().Click(AdKind::Inter);
  sdk->Ads().Close();
  Tick();
  EXPECT_EQ(recorder->Answer(4), "") << "the video was refused";
  EXPECT_FALSE(recorder->Answer(5));
  EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"Ad.Start", "1", "4", "3", "2", "Ad.End"}));
}

TEST_F(DesktopSdkTest, PlacedAdsStayInTheirRectangleUntilHidden) {
  // The rectangle is left|top|width|height in fractions of the screen, so "0.1|0.25|0.8|0.5"
  // starts a tenth in from the left and a quarter down from the top.
  CallAndTick("showNativeAds", {std::string("Game"), std::string("0.1|0.25|0.8|0.5"), int32_t(1), int32_t(2),
                                int32_t(3)});
  const auto& native = sdk->Ads().Placed(AdKind::Native);
  ASSERT_TRUE(native);
  EXPECT_FLOAT_EQ(native->rect.left, 0.1f);
  EXPECT_FLOAT_EQ(native->rect.top, 0.25f);
  EXPECT_FLOAT_EQ(native->rect.width, 0.8f);
  EXPECT_FLOAT_EQ(native->rect.height, 0.5f);
  // The second id is answered when the ad is hidden, so it must still be silent while the ad is
  // up.
  EXPECT_FALSE(recorder->Answer(2));
  CallAndTick("hideNativeAds", {});
  EXPECT_FALSE(sdk->Ads().Placed(AdKind::Native));
  EXPECT_EQ(recorder->Answer(2), "{}");

  // In order: empty, too few parts, no numbers, zero width, too many parts, and a part that parses
  // as a float but is not a finite number. Each must be refused with an empty start answer and
  // leave nothing placed.
  for (const char* bad : {"", "0.1|0.2|0.3", "a|b|c|d", "0|0|0|0.5", "0|0|1|1|1", "0.1|0.2|0.3|nan"}) {
    recorder->items.clear();
    CallAndTick("showFloatAds", {std::string("GamePause"), std::string(bad), int32_t(7), int32_t(8), int32_t(9)});
    EXPECT_EQ(recorder->Answer(7), "") << bad;
    EXPECT_FALSE(sdk->Ads().Placed(AdKind::Float)) << bad;
  }
}

TEST_F(DesktopSdkTest, BannerIsAnnouncedAndReportedThroughTheConfiguration) {
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("IsShowBannerAd")}), "0");
  CallAndTick("showBannerAds", {std::string("Main"), int32_t(1), int32_t(2), int32_t(3)});
  EXPECT_EQ(recorder->Count("Ad.Banner"), 1);
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("IsShowBannerAd")}), "1");
  const auto& banner = sdk->Ads().Placed(AdKind::Banner);
  ASSERT_TRUE(banner);
  // Placed rectangles are fractions, so the banner's height is divided by the reference height.
  // With top measured downwards, top plus height equal to 1 puts the banner against the bottom
  // edge.
  EXPECT_FLOAT_EQ(banner->rect.height, AdSimulator::kBannerHeight / AdSimulator::kReferenceHeight);
  EXPECT_FLOAT_EQ(banner->rect.top + banner->rect.height, 1.0f);

  CallAndTick("hideBannerAds", {});
  // Hiding is announced with the same event as showing, hence two in total.
  EXPECT_EQ(recorder->Count("Ad.Banner"), 2);
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("IsShowBannerAd")}), "0");
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("BannerAdHeight")}), "165");
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("FloatAdHeight")}), "450");
  // An unknown key gives no value at all, which the caller can tell apart from an empty text or
  // "0".
  EXPECT_EQ(sdk->CallString("getConfig", {std::string("is_time")}), std::nullopt);
  EXPECT_EQ(sdk->CallString("getChannelName", {}), "desktop");
}

TEST_F(DesktopSdkTest, PaidOrderIsConsumedOnceAndCancelledOneAnswersEmpty) {
  // The order dialog opens within the call and needs no Tick; only the answers wait. The whole
  // exchange below runs before a single hand-over.
  Call("purchases", {ProductText("coins", 0), int32_t(1)});
  ASSERT_TRUE(sdk->Store().Current());
  EXPECT_EQ(sdk->Store().Current()->storeId, "coins");
  EXPECT_DOUBLE_EQ(sdk->Store().Current()->usPrice, 2.99);
  sdk->Store().Pay();
  // Paying leaves one order for "coins" to consume. The first call uses it up, so the second finds
  // none and answers empty.
  Call("consumable", {ProductText("coins", 0), int32_t(2)});
  Call("consumable", {ProductText("coins", 0), int32_t(3)});
  Call("purchases", {ProductText("coins", 0), int32_t(4)});
  sdk->Store().Cancel();
  Tick();
  EXPECT_TRUE(recorder->AnswerObject(1));
  EXPECT_TRUE(recorder->AnswerObject(2));
  EXPECT_EQ(recorder->Answer(3), "");
  EXPECT_EQ(recorder->Answer(4), "");

  CallAndTick("queryPurchases", {std::string(R"({"type":0})"), int32_t(5)});
  EXPECT_EQ((*recorder->AnswerObject(5))["Result"]->OptArray()->Count(), 0) << "consumables are never owned";
}

TEST_F(DesktopSdkTest, BoughtNonConsumableIsRestoredInALaterRun) {
  // Auto mode pays at once, so the purchase needs no dialog.
  sdk->SetMode(SdkMode::Auto);
  CallAndTick("purchases", {ProductText("noads", 1), int32_t(1)});
  ASSERT_TRUE(recorder->AnswerObject(1));

  sdk = std::make_unique<DesktopSdk>();
  sdk->Call("setCallback", {recorder});
  CallAndTick("queryPurchases", {std::string(R"({"type":1})"), int32_t(2)});
  CallAndTick("queryPurchases", {std::string(R"({"type":2})"), int32_t(3)});
  EXPECT_EQ((*recorder->AnswerObject(2))["Result"]->ToString(), R"(["noads"])");
  // "noads" was bought with type 1, so asking for type 2 must give an empty list and not
  // everything that is owned.
  EXPECT_EQ((*recorder->AnswerObject(3))["Result"]->ToString(), "[]");
}

TEST_F(DesktopSdkTest, SignInDialogOffersAccountsAndCancelFails) {
  Call("signIn", {std::string("Apple"), int32_t(1)});
  ASSERT_EQ(sdk->SignIn().Provider(), "Apple");
  ASSERT_EQ(sdk->SignIn().Accounts().size(), 2u);
  // The choice is an index from 0 while the user ids count from 1, so Choose(1) signs in
  // "desktop-Apple-2". It also closes the dialog, which lets the next signIn open its own.
  sdk->SignIn().Choose(1);
  Call("signIn", {std::string("Google"), int32_t(2)});
  sdk->SignIn().Cancel();
  Tick();
  const JObjectPtr chosen = recorder->AnswerObject(1);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE((*chosen)["Status"]->OptBool(false));
  EXPECT_EQ((*chosen)["UserID"]->OptString(), "desktop-Apple-2");
  EXPECT_EQ((*chosen)["Name"]->OptString(), "Second Player");
  EXPECT_FALSE((*recorder->AnswerObject(2))["Status"]->OptBool(true));
}

TEST_F(DesktopSdkTest, BackKeyAsksBeforeQuitting) {
  Call("exit", {});
  EXPECT_TRUE(sdk->Exit().Shown());
  // The same call opens the prompt and closes it again, so the number of calls matters: the third
  // one below opens it anew for Cancel.
  Call("exit", {});
  EXPECT_FALSE(sdk->Exit().Shown()) << "a second back closes the prompt";
  Call("exit", {});
  sdk->Exit().Cancel();
  EXPECT_EQ(exits, 0);
  Call("exit", {});
  sdk->Exit().Confirm();
  EXPECT_EQ(exits, 1);

  // Denied, the call neither prompts nor quits. The count of 2 at the end comes from Confirm and
  // from auto mode, which quits without asking.
  sdk->SetMode(SdkMode::Deny);
  Call("exit", {});
  EXPECT_FALSE(sdk->Exit().Shown());
  sdk->SetMode(SdkMode::Auto);
  Call("exit", {});
  EXPECT_EQ(exits, 2);
}

TEST_F(DesktopSdkTest, EveryAnalyticsEventIsOneJsonLine) {
  Call("reportEvent", {std::string("Game_Start"), std::string(R"({"game_id":3,"game_time":1700000000})")});
  // In the raw string \n is a JSON escape, not a line break. It has to be written to the log in
  // escaped form again, or the event would spread over two lines and the count of three would
  // fail.
  Call("reportEvent", {std::string("UserProperty"), std::string(R"({"note":"two\nlines"})")});
  Call("reportEvent", {std::string("Odd"), std::string("not json")});

  std::ifstream in(sdk->Analytics().File());
  std::vector<JObjectPtr> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(JObject::OptParse(line, nullptr));
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) ASSERT_TRUE(line);
  EXPECT_EQ((*lines[0])["Event"]->OptString(), "Game_Start");
  EXPECT_EQ((*lines[0])["Params"]->ToString(), R"({"game_id":3,"game_time":1700000000})");
  EXPECT_GT((*lines[0])["Time"]->OptLong(0), 0);
  EXPECT_EQ((*lines[1])["Event"]->OptString(), "UserProperty");
  EXPECT_EQ((*(*lines[1])["Params"])["note"]->OptString(), "two\nlines");
  // Parameters that are not JSON are kept as a plain string, so the line itself stays valid JSON.
  EXPECT_EQ((*lines[2])["Params"]->OptString(), "not json");
}

TEST(AnalyticsLogTest, DefaultFileIsInTheXdgStateFolder) {
  // Copies the value into a string, because the pointer from getenv may no longer be valid once
  // setenv or unsetenv has run.
  auto saved = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto state = saved("XDG_STATE_HOME");
  const auto home = saved("HOME");
  setenv("XDG_STATE_HOME", "/tmp/state-home", 1);
  EXPECT_EQ(AnalyticsLog::DefaultFile(), fs::path("/tmp/state-home/kestrune/analytics.log"));
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(AnalyticsLog::DefaultFile(), fs::path("/home/player/.local/state/kestrune/analytics.log"));
  // The environment belongs to the whole process, so later tests would see the changes.
  // XDG_STATE_HOME is already unset at this point and needs restoring only if it had a value.
  if (state) setenv("XDG_STATE_HOME", state->c_str(), 1);
  if (home) setenv("HOME", home->c_str(), 1);
  else unsetenv("HOME");
}

// The file behind a file:// address, percent escapes decoded.
fs::path FromFileUrl(const std::string& url) {
  std::string path;
  for (size_t i = std::string("file://").size(); i < url.size(); ++i) {
    // An escape needs two characters after the percent sign: "%20" is read as hexadecimal 20,
    // which is 32, a space. A percent sign too near the end is copied as it is.
    if (url[i] == '%' && i + 2 < url.size()) {
      path += char(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

TEST_F(DesktopSdkTest, CloudFileRoundTrip) {
  const fs::path local = temp.Path() / "AllModInfo";
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(local, "encrypted archive text"));
  const std::string name = "desktop-Google-1/AllModInfo";

  CallAndTick("getCloudFileMetadata", {name, int32_t(1)});
  CallAndTick("getCloudFileUrl", {name, int32_t(2)});
  EXPECT_EQ(recorder->Answer(1), "") << "no cloud file yet";
  EXPECT_EQ(recorder->Answer(2), "");

  CallAndTick("uploadCloudFile", {name, local.string(), std::string(R"({"Level":7})"), int32_t(3)});
  CallAndTick("getCloudFileMetadata", {name, int32_t(4)});
  CallAndTick("getCloudFileUrl", {name, int32_t(5)});
  EXPECT_TRUE((*recorder->AnswerObject(3))["Status"]->OptBool(false));
  // The metadata comes back as the very text that was given with the upload.
  EXPECT_EQ(recorder->Answer(4), R"({"Level":7})");
  const std::string url = (*recorder->AnswerObject(5))["Url"]->OptString();
  // rfind with position 0 can match only at the start, so this checks the prefix.
  ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
  EXPECT_EQ(Engine::FileUtil::ReadAllText(FromFileUrl(url)), "encrypted archive text");
  // The name contains a slash, yet the file lies directly in the cloud folder: the slash must not
  // turn into a subfolder.
  EXPECT_EQ(FromFileUrl(url).parent_path(), Engine::Paths::DataDir() / "cloud") << "one flat file name";

  CallAndTick("deleteCloudFile", {name, int32_t(6)});
  CallAndTick("getCloudFileMetadata", {name, int32_t(7)});
  EXPECT_TRUE((*recorder->AnswerObject(6))["Status"]->OptBool(false));
  EXPECT_EQ(recorder->Answer(7), "");
}

TEST_F(DesktopSdkTest, UnsafeCloudFileNamesAreRefused) {
  const fs::path local = temp.Path() / "source";
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(local, "x"));
  // The explicit length keeps the zero byte and the "b" after it; without it the string would end
  // at "a" and test an ordinary name.
  const std::vector<std::string> unsafe = {"", ".", "..", "../escape", "a/../../escape", "/etc/escape", "a//b",
                                           "a/", "..\\escape", std::string("a\nb"), std::string("a\0b", 3)};
  int32_t id = 1;
  for (const std::string& name : unsafe) {
    SCOPED_TRACE(name);
    CallAndTick("uploadCloudFile", {name, local.string(), std::string("{}"), id});
    EXPECT_FALSE((*recorder->AnswerObject(id))["Status"]->OptBool(true));
    // Each name uses two ids, one for the upload and the next for the address: 1 and 2 for the
    // first name, 3 and 4 for the second.
    CallAndTick("getCloudFileUrl", {name, ++id});
    EXPECT_EQ(recorder->Answer(id), "");
    ++id;
  }
  // Nothing was written anywhere: not beside the data folder, not in the cloud folder.
  EXPECT_FALSE(fs::exists(temp.Path() / "escape"));
  EXPECT_FALSE(fs::exists(Engine::Paths::DataDir() / "escape"));
  // The folder may or may not have been created by the refused calls; what counts is that it holds
  // no file.
  EXPECT_TRUE(!fs::exists(Engine::Paths::DataDir() / "cloud") || fs::is_empty(Engine::Paths::DataDir() / "cloud"));
  // The counterpart to the list above: dots inside a part, an at sign and a single slash between
  // parts are accepted.
  EXPECT_TRUE(CloudFiles::IsSafeName("user.1@example.com/AllModInfo"));
}

TEST_F(DesktopSdkTest, PricesComeBackAsAnEventForTheProductsItKnows) {
  auto prices = std::make_shared<JObject>();
  prices->Add("noads", "€2,99");
  sdk->SetPriceTexts(prices);
  CallAndTick("updatePrice", {std::string(R"({"noads":1,"coins":0})")});
  // Without an event the parser gets an empty text, and the assertion below stops the test before
  // update is used.
  const JObjectPtr update = JObject::OptParse(recorder->Event("IAP.Update").value_or(""), nullptr);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->Keys(), std::vector<std::string>{"noads"}) << "coins has no price text of its own";
  EXPECT_EQ((*update)["noads"]->OptString(), "€2,99");

  recorder->items.clear();
  sdk->SetMode(SdkMode::Deny);
  CallAndTick("updatePrice", {std::string(R"({"noads":1})")});
  EXPECT_EQ(recorder->Count("IAP.Update"), 0);
}

TEST_F(DesktopSdkTest, RemoteConfigurationFileIsDeliveredAfterInit) {
  const fs::path file = temp.Path() / "remote.json";
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(file, R"({"is_time":60,"IAPEnable":false})"));
  sdk->SetRemoteConfigFile(file);
  // The file is already set, but the game has not called init, so its content must be held back.
  Tick();
  EXPECT_EQ(recorder->Count("Config.Update"), 0);
  CallAndTick("init", {int32_t(1)});
  EXPECT_EQ(recorder->Event("Config.Update"), R"({"is_time":60,"IAPEnable":false})");
  EXPECT_EQ(recorder->Order().front(), "1") << "the start-up answer comes first";

  Engine::Log::Capture log;
  // Valid JSON, but an array. It must be logged and dropped, so the event count stays at the 1
  // from the first file.
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(file, "[1,2]"));
  sdk->SetRemoteConfigFile(file);
  Tick();
  EXPECT_EQ(recorder->Count("Config.Update"), 1);
  EXPECT_TRUE(log.Contains("is not a JSON object"));
}

TEST_F(DesktopSdkTest, NotificationsAreKeptUntilCleaned) {
  Call("localNotification", {std::string("Relax"), std::string("Come back"), int64_t(1700000000000), true});
  // No Tick has run: the notification is on the list as soon as the call returns.
  ASSERT_EQ(sdk->Notifications().size(), 1u);
  EXPECT_EQ(sdk->Notifications()[0].timeMillis, 1700000000000);
  EXPECT_TRUE(sdk->Notifications()[0].repeatDaily);
  Call("cleanNotification", {});
  EXPECT_TRUE(sdk->Notifications().empty());
}

TEST_F(DesktopSdkTest, MalformedCallsAreLoggedAndAnswerNothing) {
  Engine::Log::Capture log;
  // Each call is wrong in its own way: a text where the id belongs, a number where the placement
  // name belongs with the ids left out, and a method that does not exist. None of them may throw
  // or crash.
  CallAndTick("init", {std::string("not an id")});
  CallAndTick("showVideoAds", {int32_t(5)});
  CallAndTick("noSuchMethod", {int32_t(1)});
  EXPECT_FALSE(sdk->CallBool("noSuchCheck", {}));
  EXPECT_TRUE(recorder->Answer(-1) == std::nullopt);
  EXPECT_TRUE(log.Contains("[Sdk] init: argument 0 is not an int"));
  EXPECT_TRUE(log.Contains("[Sdk] Unknown method noSuchMethod"));
  EXPECT_TRUE(log.Contains("[Sdk] Unknown boolean method noSuchCheck"));
}

}  // namespace
}  // namespace Kestrune::Sdk
