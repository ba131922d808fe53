// ModVesk, its bridge and the inbound paths, against a recording fake SDK and the desktop stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "client/Client.h"
#include "client/ModVesk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "sdk/NativeSdk.h"
#include "client/ModConfig.h"
#include "client/VeskBridgeReceiver.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::GameClient {
namespace {

// A running client whose ModVesk talks to a recording fake SDK.

// Records every call as "method(arg, arg, …)": texts quoted, longs with an L, the callback as <bridge>.
class RecordingSdk final : public Sdk::INativeSdk {
 public:
  struct Record {
    char kind;  // 'c' Call, 's' CallString, 'b' CallBool
    std::string method;
    Sdk::NativeArgs args;
    std::string Text() const {
      std::string out = method + "(";
      for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        // The branches go by exact type, which is what tells the two integer widths apart: an
        // int32_t 30 prints as 30, an int64_t 1700000000000 as 1700000000000L. The last branch
        // takes whatever else the variant holds, and so the callback pointer becomes <bridge>.
        std::visit(
            [&](const auto& value) {
              using T = std::decay_t<decltype(value)>;
              // Inner quotes are not escaped: the text {"a":1} prints as "{"a":1}", and the
              // expected strings below are written the same way.
              if constexpr (std::is_same_v<T, std::string>) out += "\"" + value + "\"";
              else if constexpr (std::is_same_v<T, bool>) out += value ? "true" : "false";
              else if constexpr (std::is_same_v<T, int64_t>) out += std::to_string(value) + "L";
              else if constexpr (std::is_same_v<T, int32_t>) out += std::to_string(value);
              else out += "<bridge>";
            },
            args[i]);
      }
      return out + ")";
    }
  };

  void Call(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({'c', method, args});
    // get_if gives null when the first argument is of another type, and callback then keeps its
    // old value. Otherwise the fake shares ownership, so a test can still use the interface after
    // setCallback has returned.
    if (method == "setCallback" && !args.empty())
      if (auto* cb = std::get_if<std::shared_ptr<Sdk::INativeCallback>>(&args[0])) callback = *cb;
  }
  std::optional<std::string> CallString(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({'s', method, args});
    // The key is the method, a colon and the first argument, with nothing after the colon when
    // there are no arguments, as in "getChannelName:". std::get throws if the first argument is
    // not a string. A key the test did not fill in gives nullopt.
    const auto answer = strings.find(method + ":" + (args.empty() ? "" : std::get<std::string>(args[0])));
    return answer == strings.end() ? std::nullopt : std::optional<std::string>(answer->second);
  }
  bool CallBool(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({'b', method, args});
    return ready;
  }

  // Every method called, in order, with its arguments.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Record& r : records) texts.push_back(r.Text());
    return texts;
  }

  std::vector<Record> records;
  std::shared_ptr<Sdk::INativeCallback> callback;  // what "setCallback" handed over
  std::map<std::string, std::string> strings;      // "getConfig:is_time" → answer
  bool ready = true;
};

// Tests work in two directions: they call out through vesk and read what the SDK recorded, or push
// an answer or event in and look at what the handlers saw. The two inbound accessors are public
// because the lambdas of InboundPaths() use them from outside the class.
class VeskTest : public ::testing::Test {
 public:
  // The inbound ends the SDK talks to: the callback interface it was handed and the message receiver.
  Sdk::INativeCallback& Interface() { return *sdk->callback; }
  VeskBridgeReceiver& Receiver() { return *client->gameObject().GetComponent<VeskBridgeReceiver>(); }

 protected:
  // The order counts. PreLoad sends setCallback to the SDK that is set at that moment, so the fake
  // must be in place first; otherwise sdk->callback stays empty and Interface() has nothing to
  // dereference.
  VeskTest() {
    runtime.SetFixedTimeStep(0.02f);
    ModVesk::SetNativeSdk(sdk);
    client = Engine::GameObject::Create("Client")->AddComponent<Client>();
    client->Vesk = &vesk;
    vesk.PreLoad({});
  }
  ~VeskTest() override {
    if (client) client->Vesk = nullptr;
    Engine::DestroyImmediate(&client->gameObject());
    // The SDK is set on the class, not on an instance, so without this the next test would begin
    // with this test's fake.
    ModVesk::SetNativeSdk(nullptr);
  }

  // Callback answers that have come in reach their handlers during a frame, so a test that answers
  // a call must run at least one before it looks for the result. Events need none.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }

  Engine::Runtime runtime;
  std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
  ModVesk vesk;
  Client* client = nullptr;
};

using Plugin::Json::JObject;

JObjectPtr Obj(const char* text) { return JObject::OptParse(text, nullptr); }

// Every operation against the SDK method it calls and its arguments in order. {0} {1} {2} stand for the
// next callback ids the bridge hands out; -1 is a call made without a handler.
TEST_F(VeskTest, EveryCallSendsItsMethodAndArgumentsInOrder) {
  const NativeResult h = [](const JObjectPtr&) {};
  // The expected texts reuse this literal, so the keys must go out in the order written here, with
  // 2.99 and null unchanged.
  const char* product = R"({"id":5,"name":"No Ads","desc":"d","storeID":"noads","usPrice":2.99,"cnPrice":18,"type":1,"ext":null})";
  struct Case {
    std::function<void()> call;
    char kind;
    std::string expected;
  };
  // A null object goes out as "{}" and a null handler as -1. A null handler takes no id either:
  // showInterAds with its middle handler missing expects {0}, -1, {1}, not {0}, -1, {2}.
  const std::vector<Case> cases = {
      {[&] { vesk.RunFunction("LoadEnd", nullptr, nullptr); }, 'c', R"(runFunction("LoadEnd", "{}", -1))"},
      {[&] { vesk.RunFunction("Share", Obj(R"({"a":1})"), h); }, 'c', R"(runFunction("Share", "{"a":1}", {0}))"},
      {[&] { vesk.GetConfig("is_time"); }, 's', R"(getConfig("is_time"))"},
      {[&] { vesk.GetChannelName(); }, 's', "getChannelName()"},
      {[&] { vesk.Exit(); }, 'c', "exit()"},
      {[&] { vesk.Review(); }, 'c', "review()"},
      {[&] { vesk.ReportEvent("Game_Start", Obj(R"({"game_id":3})")); }, 'c',
       R"(reportEvent("Game_Start", "{"game_id":3}"))"},
      {[&] { vesk.ReportEvent("login_day2", nullptr); }, 'c', R"(reportEvent("login_day2", "{}"))"},
      {[&] { vesk.Vibrator(30, -1); }, 'c', "vibrator(30, -1)"},
      {[&] { vesk.OpenWifiSetting(); }, 'c', "openWifiSetting()"},
      {[&] { vesk.InitLeaderboard(); }, 'c', "initLeaderboard()"},
      {[&] { vesk.ShowLeaderboard("level"); }, 'c', R"(showLeaderboard("level"))"},
      {[&] { vesk.ReportLeaderboard("level", "12"); }, 'c', R"(reportLeaderboard("level", "12"))"},
      {[&] { vesk.LocalNotification("T", "M", 1700000000000, true); }, 'c',
       R"(localNotification("T", "M", 1700000000000L, true))"},
      {[&] { vesk.CleanNotification(); }, 'c', "cleanNotification()"},
      {[&] { vesk.SignIn("Apple", h); }, 'c', R"(signIn("Apple", {0}))"},
      {[&] { vesk.SignOut(h); }, 'c', "signOut({0})"},
      {[&] { vesk.GetCloudFileMetadata("u1/AllModInfo", h); }, 'c', R"(getCloudFileMetadata("u1/AllModInfo", {0}))"},
      {[&] { vesk.UploadCloudFile("u1/AllModInfo", "/data/u1/AllModInfo", Obj(R"({"Level":7})"), h); }, 'c',
       R"(uploadCloudFile("u1/AllModInfo", "/data/u1/AllModInfo", "{"Level":7}", {0}))"},
      {[&] { vesk.GetCloudFileUrl("u1/AllModInfo", h); }, 'c', R"(getCloudFileUrl("u1/AllModInfo", {0}))"},
      {[&] { vesk.DeleteCloudFile("u1/AllModInfo", h); }, 'c', R"(deleteCloudFile("u1/AllModInfo", {0}))"},
      {[&] { vesk.Purchases(Obj(product), h); }, 'c', std::string("purchases(\"") + product + "\", {0})"},
      {[&] { vesk.Consumable(Obj(product), h); }, 'c', std::string("consumable(\"") + product + "\", {0})"},
      {[&] { vesk.QueryPurchases(Obj(R"({"type":1})"), h); }, 'c', R"(queryPurchases("{"type":1}", {0}))"},
      {[&] { vesk.CheckSubscription(Obj(product), h); }, 'c',
       std::string("checkSubscription(\"") + product + "\", {0})"},
      {[&] { vesk.UpdatePrice(Obj(R"({"noads":1,"coins":0})")); }, 'c', R"(updatePrice("{"noads":1,"coins":0}"))"},
      {[&] { vesk.UpdateAdsConfig(Obj(R"({"IsRemoveAds":true})")); }, 'c',
       R"(updateAdsConfig("{"IsRemoveAds":true}"))"},
      {[&] { vesk.IsVideoAdsReady("UnLock"); }, 'b', R"(isVideoAdsReady("UnLock"))"},
      {[&] { vesk.IsInterAdsReady("Main"); }, 'b', R"(isInterAdsReady("Main"))"},
      {[&] { vesk.ShowVideoAds("UnLock", h, h, h); }, 'c', R"(showVideoAds("UnLock", {0}, {1}, {2}))"},
      {[&] { vesk.ShowInterAds("Main", h, nullptr, h); }, 'c', R"(showInterAds("Main", {0}, -1, {1}))"},
      {[&] { vesk.ShowBannerAds("Game", nullptr, nullptr, nullptr); }, 'c', R"(showBannerAds("Game", -1, -1, -1))"},
      {[&] { vesk.HideBannerAds(); }, 'c', "hideBannerAds()"},
      {[&] { vesk.ShowNativeAds("Main", "0.1|0.2|0.8|0.3", h, h, h); }, 'c',
       R"(showNativeAds("Main", "0.1|0.2|0.8|0.3", {0}, {1}, {2}))"},
      {[&] { vesk.HideNativeAds(); }, 'c', "hideNativeAds()"},
      {[&] { vesk.ShowFloatAds("GamePause", "0|0.5|1|0.25", nullptr, h, nullptr); }, 'c',
       R"(showFloatAds("GamePause", "0|0.5|1|0.25", -1, {0}, -1))"},
      {[&] { vesk.HideFloatAds(); }, 'c', "hideFloatAds()"},
      {[&] { vesk.ShowBoxAds("Main", "0|0|1|1", h, h, h); }, 'c', R"(showBoxAds("Main", "0|0|1|1", {0}, {1}, {2}))"},
      {[&] { vesk.HideBoxAds(); }, 'c', "hideBoxAds()"},
  };
  for (const Case& c : cases) {
    sdk->records.clear();
    // CallbackID() is the last id handed out, so it must be read before the call. If it is 6,
    // showVideoAds with three handlers has to send 7, 8 and 9.
    const int32_t next = vesk.Bridge()->CallbackID() + 1;
    c.call();
    const std::string expected = Engine::Format(c.expected, next, next + 1, next + 2);
    ASSERT_EQ(sdk->records.size(), 1u) << expected;
    EXPECT_EQ(sdk->records[0].Text(), expected);
    EXPECT_EQ(sdk->records[0].kind, c.kind) << expected;
  }
}

// The constructor has already run PreLoad, so setCallback must be the one call on record. InitData
// then takes the first id of the fresh bridge, which is the 1 in init(1).
TEST_F(VeskTest, PreLoadHandsTheSdkTheCallbackInterfaceAndInitDataSendsInit) {
  ASSERT_EQ(sdk->Texts(), std::vector<std::string>{"setCallback(<bridge>)"});
  ASSERT_TRUE(sdk->callback);
  EXPECT_TRUE(client->gameObject().GetComponent<VeskBridgeReceiver>());
  EXPECT_TRUE(client->gameObject().GetComponent<VeskBackClick>());
  vesk.InitData({});
  EXPECT_EQ(sdk->Texts().back(), "init(1)");
}

// The two inbound paths a callback answer can take.
struct Inbound {
  const char* name;
  std::function<void(VeskTest&, int32_t id, const std::string& content)> answer;
  std::function<void(VeskTest&, const std::string& name, const std::string& content)> event;
};
// Lets one test body run over both paths. The text path packs its two values into one message, so
// id 7 with content {"a":1} travels as 7|{"a":1}, while the interface takes them apart. The list
// is a function static, built once, so the returned reference stays valid.
const std::vector<Inbound>& InboundPaths() {
  static const std::vector<Inbound> paths = {
      {"callback interface",
       [](VeskTest& t, int32_t id, const std::string& content) { t.Interface().onCallback(id, content); },
       [](VeskTest& t, const std::string& name, const std::string& content) { t.Interface().onEvent(name, content); }},
      {"text message",
       [](VeskTest& t, int32_t id, const std::string& content) {
         t.Receiver().OnSendCallback(std::to_string(id) + "|" + content);
       },
       [](VeskTest& t, const std::string& name, const std::string& content) {
         t.Receiver().OnSendEvent(name + "|" + content);
       }},
  };
  return paths;
}

TEST_F(VeskTest, AnswerReachesItsHandlerOneFrameLaterAndOnlyOnce) {
  for (const Inbound& path : InboundPaths()) {
    SCOPED_TRACE(path.name);
    std::vector<JObjectPtr> results;
    vesk.SignOut([&](const JObjectPtr& result) { results.push_back(result); });
    // Read straight after the call, while the last id handed out is still the one of this handler.
    const int32_t id = vesk.Bridge()->CallbackID();
    path.answer(*this, id, R"({"Status":true})");
    EXPECT_TRUE(results.empty()) << "never inside the inbound call";
    // The second answer comes before any frame has run, so the first is accepted but not yet
    // delivered. It must be dropped rather than replace the waiting one or queue behind it.
    path.answer(*this, id, R"({"Status":false})");
    Frames(1);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_TRUE((*results[0])["Status"]->OptBool(false)) << "the first answer wins";
    Frames(3);
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST_F(VeskTest, EventsReachEveryHandlerAtOnceInRegistrationOrder) {
  for (const Inbound& path : InboundPaths()) {
    SCOPED_TRACE(path.name);
    std::vector<std::string> calls;
    path.event(*this, "Ad.Start", "");  // nobody listens yet: nothing happens
    // The plus sign marks a handler that got an object. Empty content arrives as null, so the
    // first round records the bare names.
    const auto first = vesk.RegisterEvent("Ad.Start", [&](const JObjectPtr& c) { calls.push_back(c ? "first+" : "first"); });
    const auto second = vesk.RegisterEvent("Ad.Start", [&](const JObjectPtr& c) { calls.push_back(c ? "second+" : "second"); });
    path.event(*this, "Ad.Start", "");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    vesk.RemoveEvent("Ad.Start", first);
    path.event(*this, "Ad.Start", R"({"a":1})");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second+"}));
    // Both handlers capture calls, a local of this pass, by reference. Left registered, they would
    // write to a destroyed vector when the second path sends its events.
    vesk.RemoveEvent("Ad.Start", second);
    path.event(*this, "Ad.Start", "");
    EXPECT_EQ(calls.size(), 3u);
  }
}

TEST_F(VeskTest, MessageContentIsEverythingAfterTheFirstBar) {
  struct Case {
    std::string tail;  // what follows the id in the message
    std::optional<std::string> delivered;  // the handler's object as text; nothing = null
  };
  // The first message has no bar at all and the second has one with nothing behind it; both must
  // still run the handler, with null. The fourth has bars inside its JSON, which a split at each
  // bar or at the last one would cut apart.
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {"|", std::nullopt},
      {R"(|{"Status":true})", R"({"Status":true})"},
      {R"(|{"Url":"https://x/a|b","Tag":"|"})", R"({"Url":"https://x/a|b","Tag":"|"})"},
      {"|not json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // The outer optional tells a handler that never ran from one that ran with null.
    std::optional<JObjectPtr> got;
    vesk.SignOut([&](const JObjectPtr& result) { got = result; });
    Receiver().OnSendCallback(std::to_string(vesk.Bridge()->CallbackID()) + c.tail);
    Frames(1);
    ASSERT_TRUE(got) << "the handler ran";
    EXPECT_EQ(*got ? std::optional<std::string>((*got)->ToString()) : std::nullopt, c.delivered);
  }

  std::string eventContent;
  vesk.RegisterEvent("IAP.Update", [&](const JObjectPtr& c) { eventContent = c ? c->ToString() : "null"; });
  Receiver().OnSendEvent(R"(IAP.Update|{"noads":"2|99"})");
  EXPECT_EQ(eventContent, R"({"noads":"2|99"})");
}

TEST_F(VeskTest, AnswersForIdsTheBridgeDidNotHandOutAreIgnoredAndLogged) {
  int calls = 0;
  vesk.SignOut([&](const JObjectPtr&) { ++calls; });
  // This is 1, the first id of a fresh bridge. None of the messages below names it exactly: "1x"
  // has a tail, " 1" a leading blank, 2 was not handed out and 99999999999 does not fit in 32
  // bits. Reading just the leading digits would deliver "1x|{}" to the handler.
  const int32_t id = vesk.Bridge()->CallbackID();
  Engine::Log::Capture log;
  for (const std::string& msg : {std::string("x|{}"), std::string("-1|{}"), std::to_string(id) + "x|{}",
                                 std::to_string(id + 1) + "|{}", std::string(" ") + std::to_string(id) + "|{}",
                                 std::string("99999999999|{}"), std::string()})
    Receiver().OnSendCallback(msg);
  Interface().onCallback(NoCallbackID, "{}");
  Interface().onCallback(id + 5, "{}");
  Frames(2);
  EXPECT_EQ(calls, 0);
  // No message names 0 itself, so this line can only come from a text whose id could not be read.
  // Reporting such a text as 0 cannot hit a handler, because the ids begin at 1.
  EXPECT_TRUE(log.Contains("[ModVesk] Ignored an answer for callback id 0"));
  EXPECT_TRUE(log.Contains("[ModVesk] Ignored an answer for callback id -1"));
  EXPECT_EQ(vesk.Bridge()->PendingCallbacks(), 1u) << "the real answer may still come";
}

TEST_F(VeskTest, CallWithoutHandlerSendsMinusOneAndRegistersNothing) {
  const size_t pending = vesk.Bridge()->PendingCallbacks();
  EXPECT_EQ(vesk.WrapCallback(nullptr), NoCallbackID);
  vesk.ShowBannerAds("Main", nullptr, nullptr, nullptr);
  EXPECT_EQ(vesk.Bridge()->PendingCallbacks(), pending);
  // Still 0 after four missing handlers, so they used up no number and the next two real handlers
  // get 1 and 2.
  EXPECT_EQ(vesk.Bridge()->CallbackID(), 0);
  const int32_t first = vesk.WrapCallback([](const JObjectPtr&) {});
  const int32_t second = vesk.WrapCallback([](const JObjectPtr&) {});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(VeskTest, InboundCallsWithoutABridgeAreDroppedWithAnError) {
  VeskBridgeReceiver& receiver = Receiver();
  Sdk::INativeCallback& callback = Interface();
  // Both inbound ends were fetched before, and they stay usable: the bridge is looked up through
  // the client when a call comes in, so clearing this pointer is enough to cut them off.
  client->Vesk = nullptr;
  struct Case {
    std::function<void()> call;
    const char* error;
  };
  const std::vector<Case> cases = {
      {[&] { callback.onCallback(1, "{}"); }, "[Client] Callback Bridge is null"},
      {[&] { callback.onEvent("Ad.Start", ""); }, "[Client] Event Bridge is null"},
      {[&] { receiver.OnSendCallback("1|{}"); }, "[Client] Callback Bridge is null"},
      {[&] { receiver.OnSendEvent("Ad.Start|"); }, "[Client] Event Bridge is null"},
  };
  for (const Case& c : cases) {
    Engine::Log::Capture log;
    c.call();
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
  client->Vesk = &vesk;
}

TEST_F(VeskTest, DataPhaseWaitsForTheInitAnswerAndHandsItsConfigToTheConfiguration) {
  ModConfig config;
  client->Config = &config;
  struct Case {
    const char* answer;
    int32_t nativeIsTime;  // 0 = the native layer has no "is_time"
  };
  // Only the first answer carries an object under Config. An empty answer and a Config that is a
  // plain number must leave the configuration without the key, yet still finish the phase.
  for (const Case c : {Case{R"({"Config":{"is_time":90}})", 90}, Case{"", 0}, Case{R"({"Config":5})", 0}}) {
    SCOPED_TRACE(c.answer);
    // A fresh object for each case; otherwise the 90 of the first answer would still be there when
    // the next two expect 0.
    config.NativeConfig = std::make_shared<JObject>();
    bool done = false;
    vesk.InitData([&] { done = true; });
    Interface().onCallback(vesk.Bridge()->CallbackID(), c.answer);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done) << "the data phase completes whatever the answer";
    EXPECT_EQ((*config.NativeConfig)["is_time"]->OptInt(0), c.nativeIsTime);
  }
  // config is a local and dies before the fixture's destructor tears down the client, so the
  // client must not keep pointing at it.
  client->Config = nullptr;
}

TEST_F(VeskTest, ConfigurationReachesTheSdkThroughTheBridge) {
  ModConfig config;
  client->Config = &config;
  vesk.PreLoad({});  // installs the configuration's way to the SDK
  config.InitData({});
  Interface().onEvent("Config.Update", R"({"is_time":60})");
  EXPECT_EQ(config.is_time, 60);
  // Until this entry exists the fake answers getConfig with nullopt. From here on the lookup must
  // give the text "90", although the event left is_time at 60, and the last recorded call shows
  // that the SDK was asked.
  sdk->strings["getConfig:is_time"] = "90";
  EXPECT_EQ(config["is_time"]->OptString(), "90") << "the SDK's own answer wins";
  EXPECT_EQ(sdk->Texts().back(), R"(getConfig("is_time"))");
  client->Config = nullptr;
}

TEST_F(VeskTest, BackKeyAsksTheSdkToExit) {
  auto pressEscape = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Engine::Input::HandleEvent(event);
  };
  Frames(1);  // the components start
  sdk->records.clear();
  // Each key event gets its own input frame, with BeginFrame before the event and a step after it.
  // The press and the release together must lead to one exit() call, not two.
  Engine::Input::BeginFrame(0.02f);
  pressEscape(SDL_KEYDOWN);
  Frames(1);
  Engine::Input::BeginFrame(0.02f);
  pressEscape(SDL_KEYUP);
  Frames(1);
  // Input is reached through static functions, so its state would carry over into the next test.
  Engine::Input::Reset();
  EXPECT_EQ(sdk->Texts(), std::vector<std::string>{"exit()"});
}

TEST_F(VeskTest, TrackingIsAnsweredAtOnceWithoutTheSdkAndUnsafeUrlsAreNotOpened) {
  sdk->records.clear();
  JObjectPtr answer;
  // No frame runs before the check: the module answers inside the call itself, unlike an answer
  // from the SDK, which waits a frame.
  vesk.RequestTracking([&](const JObjectPtr& result) { answer = result; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ToString(), R"({"Status":1})");
  vesk.RequestTracking(nullptr);

  Engine::Log::Capture log;
  vesk.OpenURL("file:///etc/passwd");
  EXPECT_TRUE(log.Contains("[ModVesk] Refused to open file:///etc/passwd"));
  EXPECT_TRUE(sdk->records.empty());
}

// The stand-in answers through the same paths: events at once, callback answers a frame after it sends them.
TEST_F(VeskTest, StandInAnswersReachTheGameThroughTheBridge) {
  auto desktop = std::make_shared<Sdk::DesktopSdk>();
  desktop->SetMode(Sdk::SdkMode::Auto);
  ModVesk::SetNativeSdk(desktop);
  vesk.PreLoad({});

  std::vector<std::string> seen;
  vesk.RegisterEvent("Ad.Start", [&](const JObjectPtr&) { seen.push_back("Ad.Start"); });
  vesk.RegisterEvent("Ad.End", [&](const JObjectPtr&) { seen.push_back("Ad.End"); });
  vesk.ShowVideoAds(
      "UnLock", [&](const JObjectPtr& r) { seen.push_back(r ? "start" : "start null"); },
      [&](const JObjectPtr& r) { seen.push_back(r && (*r)["Status"]->OptBool(false) ? "watched" : "not watched"); },
      nullptr);
  EXPECT_TRUE(seen.empty());
  desktop->Tick(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ad.Start", "Ad.End"}));
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ad.Start", "Ad.End", "start", "watched"}));
}

}  // namespace
}  // namespace Kestrune::GameClient
