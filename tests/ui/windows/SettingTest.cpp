/*
 * Checks the settings window against the three things it depends on: the start-up configuration,
 * the version data and the saved switches. Configuration is changed through Launch, because it has
 * to be in place before the game starts, while the version is written into the running client
 * before the window opens. For the switches, the tests press them, compare the look with the audio
 * players and the client's configuration, and then start the game a second time on the same data
 * folder to see what was kept.
 */
#include <gtest/gtest.h>

#include "WindowsTestKit.h"
#include "audio/AudioManager.h"
#include "client/ModConfig.h"
#include "engine/ui/Text.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/windows/Window_Game.h"
#include "ui/windows/Window_Setting.h"

namespace Kestrune::GameUI::Testing {
namespace {

class SettingTest : public WindowsTest {
 protected:
  // Asks for the state in the hierarchy, so an element under a hidden parent counts as hidden. A
  // wrong path is reported as a failure and not mistaken for a hidden element.
  bool Shown(const Framework::UIComponent& window, const char* path) const {
    const auto* object = window.Find<Engine::GameObject>(path);
    EXPECT_NE(object, nullptr) << path;
    return object && object->ActiveInHierarchy();
  }
  // The switch's look and its state agree: "On" shows exactly when it is on.
  ::testing::AssertionResult SwitchShows(const Window_Setting& window, const char* path, bool on) const {
    // Both halves are looked at, because a switch showing "On" and "Off" together, or neither,
    // must fail as well.
    const bool onShown = Shown(window, (std::string(path) + "/On").c_str());
    const bool offShown = Shown(window, (std::string(path) + "/Off").c_str());
    if (onShown == on && offShown == !on) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": On " << (onShown ? "shown" : "hidden") << ", Off "
                                         << (offShown ? "shown" : "hidden") << ", expected " << (on ? "on" : "off");
  }
};

TEST_F(SettingTest, ConfigurationDecidesWhetherVibrationAndContactShow) {
  const struct {
    bool vibration;
    bool email;
  } cases[] = {{true, true}, {false, true}, {true, false}};
  // One game start per case: Launch ends the previous App first. The lambda may capture the case
  // by reference, as Launch calls it before returning.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vibration " << c.vibration << ", e-mail " << c.email);
    ASSERT_NO_FATAL_FAILURE(Launch({.lang = "", .nativeConfig = [&](Plugin::Json::JObject& config) {
      config.Add("VibrationEnable", c.vibration);
      config.Add("EmailEnable", c.email);
    }}));
    auto& setting = Show<Window_Setting>(WindowEnum::Setting);
    EXPECT_EQ(Shown(setting, "Content/Top/TogVibration"), c.vibration);
    EXPECT_EQ(Shown(setting, "Content/Center/BtnContact"), c.email);
    EXPECT_TRUE(Shown(setting, "Content/Top/TogMusic"));
    EXPECT_TRUE(Shown(setting, "Content/Bottom/Legal"));
    Press(setting, "Content/BtnClose");

    EnterGame();
    auto* bar = Get<Window_Game>(WindowEnum::Game);
    ASSERT_NE(bar, nullptr);
    Press(*bar, "Content/Top/BtnSetting");
    Seconds(0.5f);
    // The same setting governs a second window, so hiding the switch in one place is not enough.
    EXPECT_EQ(Shown(*bar, "Content/Top/Settings/BtnVibration"), c.vibration) << "the bar's switch too";
    EXPECT_TRUE(Shown(*bar, "Content/Top/Settings/BtnVolume"));
  }
}

TEST_F(SettingTest, VersionTextIsTheLetterVTheVersionAndTheCodeInParentheses) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const struct {
    const char* version;
    int32_t code;
    const char* shown;
  } cases[] = {{nullptr, 0, "v1.0.0(1000000)"}, {"2.10.3", 2100300, "v2.10.3(2100300)"}};
  for (const auto& c : cases) {
    // The first case has no version of its own and checks what the start-up left; the second
    // overwrites it before the window opens again.
    if (c.version) {
      client().Config->Version = c.version;
      client().Config->VersionCode = c.code;
    }
    auto& setting = Show<Window_Setting>(WindowEnum::Setting);
    // Checks the property and the text component, so a value that is set but not passed on to the
    // label is found.
    EXPECT_EQ(setting.Props().txtVersion, c.shown);
    EXPECT_EQ(setting.Find<Engine::UI::Text>("Content/Bottom/Version")->GetText(), c.shown);
    Press(setting, "Content/BtnClose");
  }
}

TEST_F(SettingTest, SwitchesChangeTheirOwnChannelAndSurviveARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  {
    // The block keeps the window and audio references of the first run from being used after Quit.
    auto& setting = Show<Window_Setting>(WindowEnum::Setting);
    for (const char* path : {"Content/Top/TogMusic", "Content/Top/TogSound", "Content/Top/TogVibration"})
      EXPECT_TRUE(SwitchShows(setting, path, true));
    Press(setting, "Content/Top/TogMusic");
    Press(setting, "Content/Top/TogVibration");
    EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogMusic", false));
    EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogSound", true));
    EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogVibration", false));
    const Audio::AudioManager& audio = *Audio::AudioManager::Inst();
    EXPECT_TRUE(audio.MusicPlayer->IsMute());
    EXPECT_FALSE(audio.SfxPlayer->IsMute()) << "the music switch leaves the effects alone";
    EXPECT_FALSE(audio.VoicePlayer->IsMute());
    EXPECT_FALSE(client().Config->IsVibrationOn());

    Press(setting, "Content/BtnClose");
    EXPECT_FALSE(IsOpen(WindowEnum::Setting));
    // The dim object outlives the window and is merely closed, so Inst() can still be used here.
    EXPECT_FALSE(Component_AlphaBG::Inst()->IsOpen()) << "the dim goes with the window";
  }

  Quit();
  // Launch drops the preferences held in memory and reads them from the kept data folder, so the
  // states below can only come from what the first run saved.
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto& setting = Show<Window_Setting>(WindowEnum::Setting);
  EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogMusic", false));
  EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogSound", true));
  EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogVibration", false));
  EXPECT_TRUE(Audio::AudioManager::Inst()->MusicPlayer->IsMute());
  EXPECT_FALSE(Audio::AudioManager::Inst()->SfxPlayer->IsMute());

  // And back on: the switch gives the music its volume again.
  Press(setting, "Content/Top/TogMusic");
  EXPECT_TRUE(SwitchShows(setting, "Content/Top/TogMusic", true));
  EXPECT_FLOAT_EQ(Audio::AudioManager::Inst()->MusicPlayer->Vol(), 1.0f);
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
