/*
 * Drives the shared button style and the two overlay components through a running app and judges
 * them by transforms and drawn pixels. The button test holds a press, lets go, and samples the
 * scale frame by frame. The picture test builds a window on the bottom layer, opens a tip and a
 * waiting card over it, and compares chosen points with colours blended by hand in drawing order.
 * Both rely on the fixture for the window manager and for restoring the time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OverlayTestKit.h"
#include "audio/AudioButton.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "ui/common/Component_CommonTip.h"
#include "ui/common/Component_WaitTip.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI::Testing {
namespace {

using Engine::UI::Testing::ColorNear;
using Engine::UI::Testing::Picture;

class ThemeTest : public OverlayTest {};

TEST_F(ThemeTest, PressedButtonShrinksGentlyAndSpringsBackPastItsSizeOnUnscaledTime) {
  // With scaled time stopped, any change of scale seen below must come from unscaled time.
  // TearDown puts the scale back to 1 for the next test.
  Engine::Time::SetTimeScale(0.0f);
  Engine::UI::Button& button =
      Theme::TextButton(manager->Layer(Framework::UILayer::Bottom), "BtnPlay", "Play", {420.0f, 130.0f});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  EXPECT_NE(button.GetComponent<Audio::AudioButton>(), nullptr) << "taps with a sound and a vibration";
  Frames(1);

  Down({540.0f, 960.0f});
  // 12 frames are 0.2 s, by which time the shrink must have come to rest at 0.92.
  Frames(12);
  EXPECT_NEAR(button.transform().LocalScale().x, 0.92f, 0.002f);
  EXPECT_FLOAT_EQ(button.transform().LocalScale().z, 1.0f);
  Up();
  float largest = 0.0f;
  // The overshoot lasts only a few frames, so the largest scale is collected on each of the 30
  // frames (0.5 s); checking the end alone would miss it.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, button.transform().LocalScale().x);
  }
  EXPECT_GT(largest, 1.004f) << "an out-back spring overshoots before it settles";
  EXPECT_NEAR(button.transform().LocalScale().x, 1.0f, 0.001f);
  EXPECT_EQ(clicks, 1);
}

// A sheet window on the soft background with a tip and the waiting card over it. The picture is written
// next to the test program for a person to look at; the checks only make sure each part is drawn.
TEST_F(ThemeTest, ScreenshotOfTipAndWaitCardOverAWindow) {
  using Engine::UI::Place;
  Engine::Transform& bottom = manager->Layer(Framework::UILayer::Bottom);
  Theme::Backdrop(bottom);
  Engine::UI::RectTransform& sheet = Theme::Panel(bottom, "Sheet", {900.0f, 640.0f}, Theme::Card);
  Place(sheet, {0.5f, 0.0f}, {0.0f, 420.0f}, {900.0f, 640.0f});
  Engine::Transform& content = sheet.transform();
  Place(Theme::Label(content, "Title", "Settings · 设置", Theme::FontHeading, Theme::Text).rectTransform(),
        {0.5f, 1.0f}, {0.0f, -100.0f}, {700.0f, 90.0f});
  Place(Theme::Label(content, "Line", "Take a slow breath · 放鬆一下", Theme::FontBody, Theme::TextSoft).rectTransform(),
        {0.5f, 1.0f}, {0.0f, -190.0f}, {760.0f, 70.0f});
  Place(*Theme::TextButton(content, "BtnPlay", "Play", {420.0f, 130.0f}).GetComponent<Engine::UI::RectTransform>(),
        {0.5f, 0.0f}, {0.0f, 150.0f}, {420.0f, 130.0f});
  Place(*Theme::IconButton(content, "BtnClose", "Image/Common/IconHeart", {120.0f, 120.0f})
             .GetComponent<Engine::UI::RectTransform>(),
        {1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f});

  Component_CommonTip::Show("Purchase Successful");
  Component_WaitTip::Show("Loading...", true, false);
  Frames(20);
  const Picture shot = Shot();
  Engine::SavePng(shot, "ui_common_overlays.png");

  // The veil covers the window and the tip but not the waiting card, so every expected colour
  // except the card's is blended towards the veil by its alpha.
  const Engine::Color veil = Component_WaitTip::Inst()->Find<Engine::UI::Image>("Veil")->color();
  const auto veiled = [&](Engine::Color c) { return glm::mix(c, veil, veil.a); };
  // The backdrop runs from Background at the bottom to BackgroundTop at the top. At the tip's
  // height the share is 1306 / 1920, about 0.68, and the translucent pill is blended over that
  // colour before the veil.
  const Engine::Color behindTip = glm::mix(Theme::Background, Theme::BackgroundTop, 1306.0f / 1920.0f);
  const struct {
    const char* what;
    glm::vec2 at;
    Engine::Color expected;
  } cases[] = {
      {"the peach top", {540.0f, 1900.0f}, veiled(Theme::BackgroundTop)},
      {"the cream bottom", {540.0f, 20.0f}, veiled(Theme::Background)},
      {"the window's card", {140.0f, 420.0f}, veiled(Theme::Card)},
      {"the waiting card, over the veil", {540.0f, 1110.0f}, Theme::Card},
      {"the tip's dark pill", {400.0f, 1306.0f}, veiled(glm::mix(behindTip, Theme::Tip, Theme::Tip.a))},
  };
  for (const auto& c : cases) EXPECT_TRUE(ColorNear(ColorAt(shot, c.at), c.expected, 0.08f)) << c.what;

  for (Engine::UI::Text* text : manager->gameObject().GetComponentsInChildren<Engine::UI::Text>())
    EXPECT_EQ(text->Layout().MissingGlyphs(), 0) << text->GetText();
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
