/*
 * Opens the settings, pause, in-game and offer windows once per language and checks single pixels
 * of the drawn frame. A test shows a window, runs frames so that it is drawn, takes one picture,
 * saves it and then samples it at canvas points, either fixed ones or offsets from an element's
 * centre. Saving comes before the checks, so a failed check still leaves a picture to look at. The
 * language is the test parameter and reaches the game through Launch in SetUp.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowsTestKit.h"
#include "engine/ui/Text.h"
#include "ui/common/Theme.h"
#include "ui/windows/Window_FreeTry.h"
#include "ui/windows/Window_Game.h"
#include "ui/windows/Window_GamePause.h"
#include "ui/windows/Window_QuietPack.h"
#include "ui/windows/Window_Setting.h"

namespace Kestrune::GameUI::Testing {
namespace {

// Screenshots over the plain scene: each names the places that must show what they show, and every text of
// the window must fit its box in each language. The pictures are kept beside the test program.
class LookTest : public WindowsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // A fatal assertion inside Launch returns from Launch alone; the wrapper passes the failure
    // on, and gtest then skips the test body instead of running it without a game.
    ASSERT_NO_FATAL_FAILURE(Launch({.lang = GetParam(), .nativeConfig = {}}));
  }
  // The empty code stands for English here, so "setting" becomes "setting_en" or "setting_zh-Hans"
  // and the languages do not overwrite each other's pictures.
  std::string Name(const char* what) const { return std::string(what) + "_" + (*GetParam() ? GetParam() : "en"); }
  void ExpectTextsFit(const Framework::UIComponent& window) const {
    for (Engine::UI::Text* text : window.gameObject().GetComponentsInChildren<Engine::UI::Text>())
      EXPECT_TRUE(FitsItsBox(*text));
  }
  // The path must name an existing element, since the result of Find is dereferenced at once.
  glm::vec2 At(const Framework::UIComponent& window, const char* path) const {
    return CanvasPoint(*window.Find<Engine::Transform>(path));
  }
  // The plain background under a dim of this alpha.
  static Engine::Color Dimmed(float alpha) { return kBackdrop * (1.0f - alpha); }
};

TEST_P(LookTest, SettingsCardOverTheDimmedScreen) {
  auto& window = Show<Window_Setting>(WindowEnum::Setting);
  Frames(2);
  const Engine::Image shot = Shot();
  Keep(shot, Name("setting"));
  // With alpha 0.75 a quarter of the backdrop is left: 0.62, 0.74, 0.82 becomes about 0.155,
  // 0.185, 0.205.
  EXPECT_TRUE(ColorNear(ColorAt(shot, {20, 960}), Dimmed(0.75f))) << "the dim beside the card";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 1700}), Dimmed(0.75f))) << "the dim above the card";
  EXPECT_GT(Brightness(ColorAt(shot, {540, 1400})), 0.95f) << "the white card under the title";
  const glm::vec2 musicOn = At(window, "Content/Top/TogMusic/On");
  EXPECT_TRUE(ColorNear(ColorAt(shot, musicOn + glm::vec2(-40, 0)), Theme::Accent, 0.1f)) << "the music switch is on";
  EXPECT_TRUE(ColorNear(ColorAt(shot, At(window, "Content/Center/BtnContact") + glm::vec2(170, 0)), Theme::Accent, 0.1f))
      << "the contact button";
  EXPECT_GT(Brightness(ColorAt(shot, At(window, "Content/BtnClose") + glm::vec2(-40, -30))), 0.85f)
      << "the round close button";
  ExpectTextsFit(window);
}

TEST_P(LookTest, PauseCardWithItsContinueButton) {
  auto& window = Show<Window_GamePause>(WindowEnum::GamePause);
  Frames(2);
  const Engine::Image shot = Shot();
  Keep(shot, Name("pause"));
  EXPECT_TRUE(ColorNear(ColorAt(shot, {20, 960}), Dimmed(0.7f))) << "the dim beside the card";
  // Canvas y grows upwards, so this point lies 70 units above the title's centre.
  EXPECT_GT(Brightness(ColorAt(shot, At(window, "Content/Title") + glm::vec2(0, 70))), 0.95f) << "the card";
  EXPECT_TRUE(ColorNear(ColorAt(shot, At(window, "Content/BtnContinue") + glm::vec2(-200, 0)), Theme::Accent, 0.1f))
      << "the big continue button";
  EXPECT_TRUE(ColorNear(ColorAt(shot, At(window, "Content/Badge/BarLeft")), Theme::Accent, 0.1f)) << "the pause badge";
  ExpectTextsFit(window);
}

TEST_P(LookTest, InGameBarKeepsToTheCornersWithItsPanelOpen) {
  EnterGame();
  auto& bar = *Get<Window_Game>(WindowEnum::Game);
  Press(bar, "Content/Top/BtnSetting");
  // Ten frames: enough for the panel to be open, and well before it folds by itself.
  Seconds(0.5f);
  const Engine::Image shot = Shot();
  Keep(shot, Name("bar"));
  for (const glm::vec2 point : {glm::vec2{540, 960}, glm::vec2{540, 1800}, glm::vec2{540, 200}, glm::vec2{980, 1200}})
    EXPECT_TRUE(ColorNear(ColorAt(shot, point), kBackdrop, 0.02f)) << "the toy shows at " << point.x << ", " << point.y;
  const glm::vec2 home = At(bar, "Content/Top/BtnHome");
  // The backdrop's brightness is about 0.713, so the disc must reach more than about 0.813 here,
  // and the pill below must stay under about 0.428.
  EXPECT_GT(Brightness(ColorAt(shot, home + glm::vec2(0, 44))), Brightness(kBackdrop) + 0.1f) << "a light disc";
  const glm::vec2 vibration = At(bar, "Content/Top/Settings/BtnVibration");
  const glm::vec2 volume = At(bar, "Content/Top/Settings/BtnVolume");
  EXPECT_LT(Brightness(ColorAt(shot, (vibration + volume) * 0.5f)), Brightness(kBackdrop) * 0.6f)
      << "the dark pill between the switches";
  EXPECT_GT(Brightness(ColorAt(shot, volume + glm::vec2(-24, 4))), 0.6f) << "the volume icon shows on it";
}

TEST_P(LookTest, OffersShowTheirToysAndTheVideoButton) {
  const struct {
    WindowEnum id;
    const char* name;
    const char* button;
  } offers[] = {{WindowEnum::QuietPack, "pack", "Content/BtnFreeTry"}, {WindowEnum::FreeTry, "freetry", "Content/Center/BtnAd"}};
  for (const auto& offer : offers) {
    // The two windows have different types, so the loop calls ShowWindow directly instead of Show.
    // Show would have run one frame itself, which is why three follow here and two in the other
    // tests.
    auto& window = *Windows().ShowWindow(offer.id, {}, Framework::UILayer::Bottom);
    Frames(3);
    const Engine::Image shot = Shot();
    Keep(shot, Name(offer.name));
    EXPECT_TRUE(ColorNear(ColorAt(shot, {20, 960}), Dimmed(0.8f))) << offer.name;
    EXPECT_TRUE(ColorNear(ColorAt(shot, At(window, offer.button) + glm::vec2(150, 0)), Theme::Accent, 0.1f))
        << offer.name << ": the video button";
    ExpectTextsFit(window);
    // Leaves this offer before the next one opens, so that it is not in the next picture.
    Press(window, "Content/BtnBack");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LookTest, ::testing::Values("", "zh-Hans", "zh-Hant"),
                         [](const auto& info) {
                           // gtest accepts neither an empty name nor a dash in it: "" becomes "en"
                           // and "zh-Hans" becomes "zhHans".
                           std::string name = *info.param ? "" : "en";
                           for (const char* c = info.param; *c; ++c)
                             if (*c != '-') name += *c;
                           return name;
                         });

}  // namespace
}  // namespace Kestrune::GameUI::Testing
