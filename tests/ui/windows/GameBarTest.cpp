/*
 * Drives the bar shown over a running toy: its settings panel, the vibration and volume switches,
 * and the way home. Each test launches the client, enters a toy through EnterBar and then works
 * the buttons by path or by canvas point. The panel's state shows in three ways that change at
 * different times: IsSettingOpen, IsSettingAnim and whether its object is active. Many checks
 * therefore depend on the seconds stepped since the last tap, because the panel folds by itself
 * after three.
 */
#include <gtest/gtest.h>

#include "WindowsTestKit.h"
#include "audio/AudioManager.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScreenView.h"
#include "plugin/util/Utility.h"
#include "ui/windows/Window_Game.h"

namespace Kestrune::GameUI::Testing {
namespace {

// The two switches are children of the panel, so they can be seen only while it is active.
constexpr const char* kPanel = "Content/Top/Settings";
constexpr const char* kBtnSetting = "Content/Top/BtnSetting";
constexpr const char* kBtnVibration = "Content/Top/Settings/BtnVibration";
constexpr const char* kBtnVolume = "Content/Top/Settings/BtnVolume";

class GameBarTest : public WindowsTest {
 protected:
  // Needs a launched client. It returns a reference, so it uses EXPECT: the fatal ASSERT macros
  // work only in functions returning void.
  Window_Game& EnterBar() {
    EnterGame();
    auto* bar = Get<Window_Game>(WindowEnum::Game);
    EXPECT_TRUE(bar && bar->IsOpen()) << "entering a toy shows the bar";
    return *bar;
  }
  // The height tells how far the panel has unfolded; 450 is fully open.
  static float PanelHeight(const Window_Game& bar) {
    return bar.Find<Engine::UI::RectTransform>(kPanel)->SizeDelta().y;
  }
  static bool PanelShown(const Window_Game& bar) { return bar.Find<Engine::GameObject>(kPanel)->ActiveSelf(); }
  // An icon shows its switch by opacity: 0.8 when on, 0.3 when off.
  static float IconAlpha(const Window_Game& bar, const char* path) {
    return bar.Find<Engine::UI::Image>(path)->color().a;
  }
};

TEST_F(GameBarTest, SettingsButtonTappedTwiceUnfoldsOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Window_Game& bar = EnterBar();
  const glm::vec2 settings = CanvasPoint(*bar.Find<Engine::Transform>(kBtnSetting));
  EXPECT_GT(settings.x, 900.0f);
  EXPECT_GT(settings.y, 1700.0f) << "the settings button sits in the top right corner";
  EXPECT_FALSE(PanelShown(bar));

  Tap(settings);  // one frame down, one up: the unfold began a frame ago
  EXPECT_TRUE(bar.IsSettingOpen());
  EXPECT_TRUE(bar.IsSettingAnim());
  // This press must be dropped. Were it to restart the unfold, the height would still be short of
  // 450 after the next 0.15 s.
  Press(bar, kBtnSetting);  // mid-unfold
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(PanelHeight(bar), 450.0f) << "a second unfold would have started the panel over";
  EXPECT_FALSE(bar.IsSettingAnim());
  Press(bar, kBtnSetting);  // open: ignored too, and it does not put the automatic fold off
  // 0.15 + 2.6 puts this at about 2.75 s, still open; the next 0.25 s reaches three seconds from
  // the first tap. Had the second or third press restarted the count, the panel would still be
  // open then.
  Seconds(2.6f);
  EXPECT_TRUE(bar.IsSettingOpen());
  Seconds(0.25f);
  EXPECT_FALSE(bar.IsSettingOpen()) << "folded three seconds after the first tap";
  // IsSettingOpen turns false as the fold begins; the object is switched off only when the
  // animation has ended.
  Seconds(0.3f);
  EXPECT_FALSE(PanelShown(bar));
  EXPECT_FLOAT_EQ(bar.Find<Engine::Transform>(kBtnSetting)->LocalScale().x, 1.0f);
}

TEST_F(GameBarTest, VibrationTwiceLeavesTheSettingAndFoldsThreeSecondsAfterTheLastTap) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Window_Game& bar = EnterBar();
  const bool before = client().Config->IsVibrationOn();
  // The opacities expected below assume that vibration starts switched on.
  ASSERT_TRUE(before);
  Press(bar, kBtnSetting);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVibration), 0.8f);

  Tap(CanvasPoint(*bar.Find<Engine::Transform>(kBtnVibration)));
  EXPECT_FALSE(client().Config->IsVibrationOn());
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVibration), 0.3f);
  Seconds(2.0f);
  Press(bar, kBtnVibration);
  EXPECT_EQ(client().Config->IsVibrationOn(), before);
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVibration), 0.8f);

  // Now about 5.3 s after opening and 4.8 s after the first switch, so either of those counts
  // would have folded the panel already. Only three seconds from the second switch, 2.8 s ago,
  // keeps it open, and 0.4 s more passes that too.
  Seconds(2.8f);
  EXPECT_TRUE(bar.IsSettingOpen()) << "the second tap put the fold off";
  Seconds(0.4f);
  EXPECT_FALSE(bar.IsSettingOpen());
  Seconds(0.3f);
  EXPECT_FALSE(PanelShown(bar));
  EXPECT_FALSE(bar.IsSettingAnim());
}

// Muting remembers what the player had set; unmuting from the bar gives it back instead of full volume.
TEST_F(GameBarTest, VolumeMutesEverythingAndUnmutingRestoresTheVolumesSetBefore) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Audio::AudioManager& audio = *Audio::AudioManager::Inst();
  // Two different values below full volume, so that a reset to 1 or a mix-up of the two players
  // would show.
  audio.MusicPlayer->SetVol(0.4f);
  audio.SfxPlayer->SetVol(0.7f);
  Window_Game& bar = EnterBar();
  Press(bar, kBtnSetting);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVolume), 0.8f);

  Press(bar, kBtnVolume);
  EXPECT_TRUE(audio.IsMute());
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVolume), 0.3f);
  Press(bar, kBtnVolume);
  EXPECT_FALSE(audio.IsMute());
  EXPECT_FLOAT_EQ(audio.MusicPlayer->Vol(), 0.4f);
  EXPECT_FLOAT_EQ(audio.SfxPlayer->Vol(), 0.7f);
  // The voice volume was never changed here, so it must come back at full.
  EXPECT_FLOAT_EQ(audio.VoicePlayer->Vol(), 1.0f);
  EXPECT_FLOAT_EQ(IconAlpha(bar, kBtnVolume), 0.8f);
}

TEST_F(GameBarTest, HomeReportsTheGameFoldsThePanelAndReturnsToTheLevelList) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Window_Game& bar = EnterBar();
  Press(bar, kBtnSetting);
  Seconds(0.5f);
  ASSERT_TRUE(bar.IsSettingOpen());

  Tap(CanvasPoint(*bar.Find<Engine::Transform>("Content/Top/BtnHome")));
  // Calls the handler directly while the change of screen is under way; the single report below
  // shows that it was ignored.
  bar.BtnHome();  // a second tap while the screen covers: nothing more
  const auto reports = sdk->Reports("Game_Finish");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ((*reports[0])["game_id"]->OptInt(-1), client().Game->CurrentLevelIndex());
  // Compared exactly, so the clock must read the same here as when the report was made.
  EXPECT_EQ((*reports[0])["game_time"]->OptLong(0), Plugin::Util::Utility::Stamp_NowDateTime());
  EXPECT_TRUE(IsOpen(WindowEnum::Game)) << "the bar stays until the screen is covered";

  // The bar closes partway through the change: the current screen is already Main by then, but the
  // level list may take further frames to open.
  ASSERT_TRUE(FramesUntil([&] { return !IsOpen(WindowEnum::Game); }, 40));
  EXPECT_EQ(Framework::ScreenManager::Inst()->Current()->Name, int(ScreenViewEnum::Main));
  // The window object outlives its closing, so the bar can still be asked about its panel.
  EXPECT_FALSE(bar.IsSettingOpen()) << "the panel folds as the bar closes";
  Seconds(0.3f);
  EXPECT_FALSE(PanelShown(bar));
  EXPECT_TRUE(FramesUntil([&] { return IsOpen(WindowEnum::Main); }, 40)) << "the level list again";
}

// The bar keeps to its two corners: the toy gets every touch elsewhere, even with the panel open.
TEST_F(GameBarTest, TouchesOutsideItsButtonsReachTheToy) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Window_Game& bar = EnterBar();
  Press(bar, kBtnSetting);
  Seconds(0.5f);
  // Canvas points with y growing upwards: top middle, centre, left side, right side and bottom
  // middle.
  for (const glm::vec2 point : {glm::vec2{540, 1800}, glm::vec2{540, 960}, glm::vec2{100, 1400},
                                glm::vec2{980, 1300}, glm::vec2{540, 100}})
    EXPECT_TRUE(UiAt(point).empty()) << point.x << ", " << point.y;
  // The counter-check: UiAt does find the volume button, so the empty results above mean that
  // nothing is in the way there.
  EXPECT_FALSE(UiAt(CanvasPoint(*bar.Find<Engine::Transform>(kBtnVolume))).empty());
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
