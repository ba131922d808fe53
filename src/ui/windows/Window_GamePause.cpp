/*
 * Shows a pause card that stops game time when it opens and starts it again when Continue is
 * tapped. OnOpen dims the background, sets the time scale to zero and starts the badge's pulse on
 * unscaled time; OnClose ends that pulse. BtnContinue carries the rest of the way back: it lifts
 * the dimming, closes the window, restores the time scale and then calls for an interstitial.
 */
#include "ui/windows/Window_GamePause.h"

#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"
#include "framework/WindowManager.h"
#include "plugin/util/Utility.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/common/Theme.h"
#include "ui/windows/WindowLook.h"

namespace Kestrune::GameUI {

using namespace Engine;
using namespace Engine::UI;
using Engine::UI::Image;
using Engine::UI::Text;
using GameClient::WindowEnum;
using Plugin::Util::Utility::Kit_Local;

namespace {

constexpr float kDimAlpha = 0.7f;

// A friendly card: a soft pause badge, the title, a line saying the toy waits, and one big button.
void BuildWindowGamePause(GameObject& root) {
  RectTransform& window = WindowLook::Root(root);
  RectTransform& content = Theme::Panel(window.transform(), "Content", {820.0f, 800.0f}, Theme::Card);
  Place(content, {0.5f, 0.5f}, {0.0f, 40.0f}, {820.0f, 800.0f});

  RectTransform& badge = PlaceNew(content.transform(), "Badge", {0.5f, 1.0f}, {0.0f, -190.0f}, {210.0f, 210.0f});
  Theme::AddImage(badge, Theme::ArtRound, Theme::AccentSoft).raycastTarget = false;
  // Two bars 52 wide, centred 60 apart, leave a gap of 8 between them. The sign of x also picks
  // the name.
  for (float x : {-30.0f, 30.0f}) {
    RectTransform& bar = PlaceNew(badge.transform(), x < 0 ? "BarLeft" : "BarRight", {0.5f, 0.5f},
                                        {x, 4.0f}, {52.0f, 112.0f});
    Image& fill = Theme::AddImage(bar, Theme::ArtCard, Theme::Accent);
    // The card's corners drawn small enough that the bar has round ends.
    fill.SetPixelsPerUnitMultiplier(144.0f / 52.0f);
    fill.raycastTarget = false;
  }

  RectTransform& title = PlaceNew(content.transform(), "Title", {0.5f, 1.0f}, {0.0f, -380.0f}, {700.0f, 130.0f});
  Theme::Label(title.transform(), "Text", Kit_Local("Paused"), Theme::FontTitle, Theme::Text);
  RectTransform& tip = PlaceNew(content.transform(), "Tip", {0.5f, 1.0f}, {0.0f, -470.0f}, {700.0f, 70.0f});
  // The line may shrink to size 26 so that a longer translation stays on the card.
  Theme::Label(tip.transform(), "Text", Kit_Local("Your toy is waiting for you"), Theme::FontBody, Theme::TextSoft)
      .SetBestFit(true, 26.0f, Theme::FontBody);

  Button& go = Theme::TextButton(content.transform(), "BtnContinue", Kit_Local("Continue"), {540.0f, 160.0f});
  Place(*RectOf(go.transform()), {0.5f, 0.0f}, {0.0f, 150.0f}, {540.0f, 160.0f});
}

const bool templateRegistered = Templates::Register("Windows/Window_GamePause", &BuildWindowGamePause);

}  // namespace

void Window_GamePause::OnInit() { WindowLook::OnClick(*this, "Content/BtnContinue", [this] { BtnContinue(); }); }

void Window_GamePause::OnOpen(const Framework::WindowMessage&) {
  Component_AlphaBG::Show(transform(), kDimAlpha);
  Time::SetTimeScale(0.0f);
  GameClient::ModAd::StopShowInter();
  // The badge breathes on real time: game time stands still here.
  if (auto* badge = Find<Transform>("Content/Badge")) {
    // Opening again in mid-pulse would otherwise add a second tween and take the current scale as
    // its starting point. From exactly 1 the badge swings between 1 and 1.06.
    DOKill(*badge);
    badge->SetLocalScale(glm::vec3(1.0f));
    DOScale(*badge, 1.06f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  }
}

void Window_GamePause::OnClose() {
  // The pulse loops without end, so it has to be stopped by hand. Game time is not touched here.
  if (auto* badge = Find<Transform>("Content/Badge")) DOKill(*badge);
}

void Window_GamePause::BtnContinue() {
  Component_AlphaBG::Hide();
  if (auto* windows = Framework::WindowManager::Inst()) windows->CloseWindow(WindowEnum::GamePause);
  // Time runs again from this point, at a fixed scale of 1 rather than at whatever scale was set
  // before the pause. Code that wants the toy to go on has to come through BtnContinue, not just
  // close the window.
  Time::SetTimeScale(1.0f);
  GameClient::ModAd::TryShowInter("Game", false);
}

static const bool registered =
    Framework::Launcher::RegisterWindow<Window_GamePause>(WindowEnum::GamePause, "Windows/Window_GamePause");

}  // namespace Kestrune::GameUI
