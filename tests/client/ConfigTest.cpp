/*
 * Checks how ModConfig settles its settings from layers: the resource given to SetConfig, then
 * native values, then remote ones, with later layers taking precedence. An update to a layer
 * resolves the public fields again and raises change events, and remote values also end up in what
 * ToJson writes. InitInfo works the other way round, combining a saved section with the resource.
 * These rules are tested on a bare ModConfig or one inside ConfigFixture; the last test runs a
 * real client through PreLoad to check the shipped resource.
 */
#include <map>
#include <string>

#include "ClientTestKit.h"
#include "client/ModConfig.h"
#include "engine/core/Log.h"
#include "framework/ResourceLoader.h"

namespace Kestrune::GameClient::Testing {
namespace {

using Plugin::Json::JObjectPtr;

// A configuration module on its own, with a stand-in for the SDK's remote-config answers.
struct ConfigFixture {
  // Both lambdas capture this, so a fixture must stay where it was built: a copy or move would
  // leave its config calling into the old object. A key missing from answers gives nullopt, not an
  // empty text, which is a separate case. Registering a second handler under one name replaces the
  // first.
  ConfigFixture() {
    config.SetNativeAccess({[this](const std::string& key) -> std::optional<std::string> {
                              const auto it = answers.find(key);
                              return it == answers.end() ? std::nullopt : std::optional(it->second);
                            },
                            [this](const std::string& name, std::function<void(const JObjectPtr&)> handler) {
                              events[name] = std::move(handler);
                            }});
  }
  ModConfig config;
  std::map<std::string, std::string> answers;
  std::map<std::string, std::function<void(const JObjectPtr&)>> events;
};

TEST(ConfigTest, RemoteValuesWinOverNativeOnesWhichWinOverTheResource) {
  ConfigFixture f;
  ModConfig& config = f.config;
  config.SetConfig(JObject::Parse(R"({"is_time":45,"is_level":5,"offer_refresh_day":2})"));
  // Null brings no remote values, yet the call still resolves the fields; the last step of this
  // test relies on that to pick up a changed SDK answer.
  config.UpdateByServer(nullptr);
  EXPECT_EQ(config.is_time, 45);
  EXPECT_EQ(config.offer_refresh_day, 2);

  config.UpdateByNative(JObject::Parse(R"({"is_level":7,"is_time":50})"));
  EXPECT_EQ(config.is_level, 7);
  EXPECT_EQ(config.is_time, 50);

  config.InitData({});
  // Stops here if no handler was registered, because events[...] would otherwise create an empty
  // std::function and calling it would throw.
  ASSERT_TRUE(f.events.count("Config.Update"));
  f.events["Config.Update"](JObject::Parse(R"({"is_time":60})"));
  EXPECT_EQ(config.is_time, 60);
  // The remote update named only is_time, so is_level falls through to the native 7, not the
  // resource's 5.
  EXPECT_EQ(config.is_level, 7);

  // The SDK's own answer is asked on every resolution and stored into the remote layer.
  f.answers["is_time"] = "90";
  config.UpdateByServer(nullptr);
  EXPECT_EQ(config.is_time, 90);
  // The remote layer keeps the answer as the text it came in, while the is_time field holds the
  // number 90.
  EXPECT_EQ((*config.ServerConfig)["is_time"]->OptString(), "90");
  EXPECT_EQ(config["offer_refresh_day"]->OptInt(0), 2);
  // An unknown key gives an object that reports IsNone, not a null pointer, so the result can be
  // dereferenced without a check.
  EXPECT_TRUE(config["NoSuchKey"]->IsNone());
}

TEST(ConfigTest, TextAnswersAreParsedAndUnreadableOnesKeepTheField) {
  struct Case {
    const char* key;
    const char* answer;
    // The fields differ in type, so each row reads its own and converts it to int, which lets one
    // comparison serve bools and numbers.
    std::function<int(const ModConfig&)> field;
    int expected;
  };
  // No resource is set here, so a kept field shows its built-in default: "twelve" leaves is_level
  // at 3 and the empty answer leaves is_sleep_time at 30. "FALSE" turns IAPEnable off from its
  // default of true, whatever the letter case.
  const Case cases[] = {
      {"IAPEnable", "yes", [](const ModConfig& c) { return int(c.IAPEnable); }, 1},
      {"IAPEnable", "FALSE", [](const ModConfig& c) { return int(c.IAPEnable); }, 0},
      {"FloatAdEnable", "True", [](const ModConfig& c) { return int(c.FloatAdEnable); }, 1},
      {"is_level", "12", [](const ModConfig& c) { return c.is_level; }, 12},
      {"is_level", "twelve", [](const ModConfig& c) { return c.is_level; }, 3},
      {"is_sleep_time", "", [](const ModConfig& c) { return c.is_sleep_time; }, 30},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " = " + test.answer);
    // A new fixture for each row keeps one row's answer and resolved fields out of the next.
    ConfigFixture f;
    f.answers[test.key] = test.answer;
    f.config.UpdateByServer(nullptr);
    EXPECT_EQ(test.field(f.config), test.expected);
  }
}

TEST(ConfigTest, ListenersHearWhichLayerChanged) {
  ModConfig config;
  std::string heard;
  config.OnChange.Add([&heard] { heard += "change "; });
  config.OnChangeByNative.Add([&heard] { heard += "native "; });
  config.OnChangeByServer.Add([&heard] { heard += "server "; });
  config.UpdateByNative(nullptr);
  config.UpdateByNative(JObject::Parse(R"({"a":1})"));
  config.UpdateByServer(nullptr);
  config.UpdateByServer(JObject::Parse(R"({"b":1})"));
  // One shared string checks order as well as number: over four updates OnChange is heard four
  // times, the native and server listeners once each, and each of those is followed directly by an
  // OnChange.
  EXPECT_EQ(heard, "change native change change server change ");
}

TEST(ConfigTest, TheSavedStateHoldsTheSixKeysAndEveryRemoteValue) {
  ModConfig config;
  config.SetConfig(JObject::Parse(R"({"LogEnable":true,"FixedLanguage":41,"is_time":45})"));
  config.UpdateByServer(JObject::Parse(R"({"is_time":60,"Promo":{"On":true}})"));
  const auto json = config.ToJson();
  // Comparing vectors makes the order count too: the six fixed keys come first, even those the
  // resource never set, then the remote keys. A nested value such as Promo stays an object and can
  // be read by a dotted path.
  EXPECT_EQ(json->Keys(), (std::vector<std::string>{"LogEnable", "ShowFPS", "IsVibrationOn", "FixedLanguage",
                                                    "IAPEnable", "IAAEnable", "is_time", "Promo"}));
  EXPECT_TRUE((*json)["LogEnable"]->OptBool(false));
  EXPECT_EQ((*json)["FixedLanguage"]->OptInt(0), 41);
  EXPECT_EQ(json->Get("Promo.On")->OptBool(false), true);
}

TEST(ConfigTest, AHugeRemoteConfigurationIsCappedBeforeItReachesTheSave) {
  ModConfig config;
  config.SetConfig(JObject::Parse("{}"));
  auto remote = std::make_shared<JObject>();
  remote->Set("is_time", 60);
  // One byte over the limit for a single value, so this entry is dropped. The fillers below are
  // each 100 bytes under it, so only the limit on the total can hold them back.
  remote->Set("Huge", std::string(ModConfig::MaxRemoteValueBytes + 1, 'x'));
  for (int i = 0; i < 20; ++i) remote->Set("Filler" + std::to_string(i), std::string(ModConfig::MaxRemoteValueBytes - 100, 'y'));
  Engine::Log::Capture log;
  config.UpdateByServer(remote);
  EXPECT_EQ(config.is_time, 60);
  EXPECT_TRUE((*config.ServerConfig)["Huge"]->IsNone());
  // The extra 1024 bytes leave room for the fixed keys, which are written besides the remote
  // values.
  EXPECT_LE(config.ToJson()->ToString().size(), ModConfig::MaxRemoteConfigBytes + 1024);
  EXPECT_TRUE(log.Contains("[ModConfig] The remote value Huge"));
}

TEST(ConfigTest, SavedStateMergesUnderTheResource) {
  ModConfig config;
  config.SetConfig(JObject::Parse(R"({"is_time":45})"));
  // Each saved key tests a different outcome: IsVibrationOn is absent from the resource and
  // survives, is_time conflicts and loses its 99, and Extra matches no key of the resource but
  // stays readable.
  const auto document = JObject::Parse(R"({"ModConfig":{"IsVibrationOn":false,"is_time":99,"Extra":1}})");
  config.InitInfo(document, {});
  EXPECT_FALSE(config.IsVibrationOn());
  EXPECT_EQ(config.is_time, 45);  // the resource wins
  EXPECT_EQ(config["Extra"]->OptInt(0), 1);
  EXPECT_EQ(document->Get("ModConfig.is_time")->OptInt(0), 45);  // merged in place
}

TEST(ConfigTest, AMissingResourceLeavesTheDefaultsButVersion) {
  ModConfig config;
  // A null resource is accepted: the version fields read as empty and 0, while the other settings
  // checked here keep usable defaults.
  config.SetConfig(nullptr);
  EXPECT_EQ(config.Version, "");
  EXPECT_EQ(config.VersionCode, 0);
  EXPECT_EQ(config.FixedLanguage, 43);
  EXPECT_EQ(config.is_time, 30);
  EXPECT_TRUE(config.IAPEnable);
  EXPECT_TRUE(config.IsVibrationOn());
}

TEST(ConfigTest, OnlyWebAndMailAddressesMayBeOpened) {
  // The rows fix these rules: the scheme is matched without regard to case and must come first,
  // something must follow it, a web address needs a host (three slashes leave it empty), and
  // spaces or line breaks are refused. A mail address may carry a subject but not an attach
  // parameter.
  const std::pair<const char*, bool> cases[] = {
      {"https://kestrune.com/terms", true},
      {"HTTP://kestrune.com/privacy", true},
      {"mailto:support@kestrune.com?subject=Hi", true},
      {"https://", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"kestrune.com", false},
      {"", false},
      {"https://kestrune.com/a b", false},
      {"https://kestrune.com/\n--option", false},
      {"-https://kestrune.com", false},
      {"http:///etc/passwd", false},
      {"mailto:a@b?attach=/etc/shadow", false},
  };
  for (const auto& [url, openable] : cases) EXPECT_EQ(ModConfig::IsOpenableUrl(url), openable) << url;
}

// Uses the ClientTest fixture because its SetUp points the asset folder at the shipped files,
// which both the direct load and PreLoad read.
TEST_F(ClientTest, TheShippedConfigurationLoadsAndLeavesThePlayersSwitchesAlone) {
  const auto text = Framework::ResourceLoader::Load("Client/Config");
  ASSERT_TRUE(text);
  const auto config = JObject::Parse(*text);
  ASSERT_TRUE(config);
  // Resource keys win over saved ones: the player's own switch must not be among them.
  EXPECT_TRUE((*config)["IsVibrationOn"]->IsNone());
  for (const char* key : {"TERMS_URL", "PRIVACY_URL"}) {
    const auto url = (*config)[key];
    // A link may be left out of the resource; the checks on the loaded client below still require
    // the resulting field to be openable.
    EXPECT_TRUE(url->IsNone() || ModConfig::IsOpenableUrl(url->OptString())) << key;
  }
  Client& c = NewClient();
  c.PreLoad();
  EXPECT_FALSE(c.Config->Version.empty());
  EXPECT_GT(c.Config->VersionCode, 0);
  EXPECT_TRUE(ModConfig::IsOpenableUrl(c.Config->TermsURL));
  EXPECT_TRUE(ModConfig::IsOpenableUrl(c.Config->PrivacyURL));
  // EmailURL holds the bare address, so the scheme is added before the check.
  EXPECT_TRUE(ModConfig::IsOpenableUrl("mailto:" + c.Config->EmailURL));
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
