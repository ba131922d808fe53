/*
 * Lays out the in-game bar and runs its folding settings panel as a small state machine.
 * isSettingOpen flips as soon as a fold or unfold starts, while isSettingAnim stays true until the
 * panel's size tween completes, and the panel's handlers ignore taps that do not fit these two
 * flags. Unfolding starts a timer that folds the panel again, and each accepted tap on a switch
 * restarts it. The switches write straight to the config and the audio manager, and refreshIcons
 * then redraws both icons from those sources, so the window keeps no copy of either setting.
 */
#include "ui/windows/Window_Game.h"

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/LogEvent.h"
#include "client/ModAd.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "framework/Launcher.h"
#include "framework/ScreenView.h"
#include "plugin/util/Utility.h"
#include "ui/common/Component_FadeBG.h"
#include "ui/common/Theme.h"
#include "ui/windows/WindowLook.h"

namespace Kestrune::GameUI {

using namespace Engine;
using namespace Engine::UI;
using Engine::UI::Image;
using Engine::UI::Text;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;

namespace {

// Only the height differs, so the panel grows downwards from its top edge. Unfolded it ends 46 +
// 450 = 496 below the top of the bar, inside the bar's height of 520.
constexpr glm::vec2 kFolded{128.0f, 150.0f};
constexpr glm::vec2 kUnfolded{128.0f, 450.0f};
// The panel's backdrop: clear black that darkens to 0.6 as it unfolds.
constexpr Color kBackdropClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kBackdropAlpha = 0.6f;
// Alpha of a switch's white icon: bright when the setting is on, faint when it is off.
constexpr float kIconOn = 0.8f;
constexpr float kIconOff = 0.3f;
// The card art's borders, drawn this much smaller, make a 128-wide panel a pill with round ends.
constexpr float kPanelSlice = 1.125f;

// Two small round buttons in the top corners and, below the settings button, the folded panel: the bar
// covers as little of the toy as it can and catches no touches outside its buttons.
void BuildWindowGame(GameObject& root) {
  RectTransform& window = WindowLook::Root(root);
  RectTransform& content = CreateLayer(window.transform(), "Content");
  RectTransform& top = CreateElement("Top", &content.transform());
  // Anchored to both upper corners, the bar takes its width from the parent, so the size delta's 0
  // means full width and only the height is fixed.
  top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  top.SetPivot({0.5f, 1.0f});
  top.SetSizeDelta({0.0f, 520.0f});
  top.SetAnchoredPosition({0.0f, 0.0f});

  constexpr glm::vec2 kButton{128.0f, 128.0f};
  Theme::IconButton(top.transform(), "BtnHome", WindowLook::ArtHome, kButton);
  Place(*RectOf(*top.transform().Find("BtnHome")), {0.0f, 1.0f}, {100.0f, -110.0f}, kButton);
  // Translucent like the settings button beside it.
  if (auto* face = FindComponent<Image>(top.transform(), "BtnHome")) face->SetColor({1.0f, 1.0f, 1.0f, 0.72f});
  if (auto* icon = FindComponent<Image>(top.transform(), "BtnHome/Icon")) icon->SetColor(Theme::Text);

  Button& setting = WindowLook::GlassButton(top.transform(), "BtnSetting", WindowLook::ArtSettings, kButton);
  Place(*RectOf(setting.transform()), {1.0f, 1.0f}, {-100.0f, -110.0f}, kButton);

  // With its pivot at the top, the panel starts level with the settings button: that button's
  // centre is at -110 and half its height is 64, giving -46. The close icon, 64 below the panel's
  // top, therefore lands exactly where the settings button was.
  RectTransform& panel = PlaceNew(top.transform(), "Settings", {1.0f, 1.0f}, {-100.0f, -46.0f},
                               kFolded, {0.5f, 1.0f});
  Image& backdrop = Theme::AddImage(panel, Theme::ArtCard, kBackdropClear);
  backdrop.SetPixelsPerUnitMultiplier(kPanelSlice);
  constexpr glm::vec2 kIcon{88.0f, 88.0f};
  struct {
    const char* name;
    const char* art;
    float y;
  } const buttons[] = {{"BtnCloseSetting", WindowLook::ArtClose, -64.0f},
                       {"BtnVibration", WindowLook::ArtVibration, -196.0f},
                       {"BtnVolume", WindowLook::ArtVolume, -328.0f}};
  for (const auto& b : buttons) {
    Button& button = WindowLook::IconOnlyButton(panel.transform(), b.name, b.art, kIcon);
    Place(*RectOf(button.transform()), {0.5f, 1.0f}, {0.0f, b.y}, kIcon);
    // The icons start at scale zero and stay unseen until BtnSetting grows them.
    button.transform().SetLocalScale(glm::vec3(0.0f));
  }
  if (auto* close = FindComponent<Image>(panel.transform(), "BtnCloseSetting"))
    close->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
  // Inactive until BtnSetting unfolds it; the completed fold switches it off again.
  panel.gameObject().SetActive(false);
}

const bool templateRegistered = Templates::Register("Windows/Window_Game", &BuildWindowGame);

GameClient::Client* client() { return GameClient::Client::Inst(); }

void killTweens(Transform* transform) {
  if (transform) DOKill(*transform);
}

}  // namespace

void Window_Game::OnInit() {
  // These lookups may come back empty. BtnSetting tests the ones it animates before it opens the
  // panel, and refreshIcons tests the two icons itself.
  rtSettings = Find<RectTransform>("Content/Top/Settings");
  imgSetting = Find<Image>("Content/Top/Settings");
  rtBtnSetting = Find<RectTransform>("Content/Top/BtnSetting");
  rtBtnCloseSetting = Find<RectTransform>("Content/Top/Settings/BtnCloseSetting");
  rtBtnVibration = Find<RectTransform>("Content/Top/Settings/BtnVibration");
  imgVibration = Find<Image>("Content/Top/Settings/BtnVibration");
  rtBtnVolume = Find<RectTransform>("Content/Top/Settings/BtnVolume");
  imgVolume = Find<Image>("Content/Top/Settings/BtnVolume");
  WindowLook::OnClick(*this, "Content/Top/BtnHome", [this] { BtnHome(); });
  WindowLook::OnClick(*this, "Content/Top/BtnSetting", [this] { BtnSetting(); });
  WindowLook::OnClick(*this, "Content/Top/Settings/BtnCloseSetting", [this] { BtnCloseSetting(); });
  WindowLook::OnClick(*this, "Content/Top/Settings/BtnVibration", [this] { BtnVibration(); });
  WindowLook::OnClick(*this, "Content/Top/Settings/BtnVolume", [this] { BtnVolume(); });
}

void Window_Game::OnOpen(const Framework::WindowMessage&) {
  // Cleared before the client check, so the home button works again on every opening even without
  // a client.
  isLeaving = false;
  GameClient::Client* c = client();
  if (!c) return;
  c->Ad->HideFloat();
  const GameClient::LevelInfo* level = c->Game->CurrentLevel();
  if (level && level->IsShowBanner())
    c->Ad->ShowBanner("Game");
  else
    c->Ad->HideBanner();
  // The switch is hidden where the config does not offer vibration. The other icons have fixed
  // offsets and keep their places.
  if (rtBtnVibration) rtBtnVibration->gameObject().SetActive(c->Config->VibrationEnable);
}

void Window_Game::Close() {
  // Starts the fold and stops the timer if the panel stands open; when it is folded or still
  // moving this call does nothing.
  BtnCloseSetting();
  UIWindow::Close();
}

void Window_Game::BtnHome() {
  if (isLeaving) return;
  isLeaving = true;
  if (GameClient::Client* c = client())
    GameClient::LogEvent::Game_Finish.Report("game_id", c->Game->CurrentLevelIndex(), "game_time",
                                             Plugin::Util::Utility::Stamp_NowDateTime());
  // The screen changes only when the fade runs this callback. It captures nothing, so it does not
  // depend on the window still being there.
  Component_FadeBG::Show([] {
    if (auto* screens = Framework::ScreenManager::Inst()) screens->Navigate(ScreenViewEnum::Main);
  });
}

void Window_Game::BtnSetting() {
  if (isSettingAnim || isSettingOpen) return;
  // All six are checked before any flag is set, so a missing element leaves the panel folded and
  // the state unchanged. BtnCloseSetting relies on this and uses them without testing.
  if (!rtSettings || !imgSetting || !rtBtnSetting || !rtBtnCloseSetting || !rtBtnVibration || !rtBtnVolume) return;
  isSettingAnim = true;
  isSettingOpen = true;
  // The settings button may still be growing back from the last fold.
  killTweens(&rtBtnSetting->transform());
  // Tweens left from the last fold would go on pulling these scales towards their old targets,
  // against the ones started below.
  killTweens(&rtBtnCloseSetting->transform());
  killTweens(&rtBtnVibration->transform());
  killTweens(&rtBtnVolume->transform());
  DOScale(rtBtnSetting->transform(), 0.0f, 0.2f);

  rtSettings->gameObject().SetActive(true);
  rtSettings->SetSizeDelta(kFolded);
  Ref<Window_Game> self = this;
  // This tween decides when the panel counts as settled: taps on its buttons are accepted once it
  // completes, 0.2 seconds after the start.
  DOSizeDelta(*rtSettings, kUnfolded, 0.2f).SetEase(Ease::Linear).OnComplete([self] {
    if (self) self->isSettingAnim = false;
  });
  imgSetting->SetColor(kBackdropClear);
  DOFade(*imgSetting, kBackdropAlpha, 0.2f);

  Transform& close = rtBtnCloseSetting->transform();
  close.SetLocalScale(glm::vec3(0.0f));
  close.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  DOScale(close, 1.0f, 0.2f);
  DOLocalRotate(close, {0.0f, 0.0f, 0.0f}, 0.2f);
  rtBtnVibration->transform().SetLocalScale(glm::vec3(0.0f));
  DOScale(rtBtnVibration->transform(), 1.0f, 0.1f);
  rtBtnVolume->transform().SetLocalScale(glm::vec3(0.0f));
  // The delay lets the panel reach the icon first. After 0.15 seconds the height is 150 + 300 *
  // 0.75 = 375, and the volume icon's lower edge lies at 328 + 44 = 372.
  DOScale(rtBtnVolume->transform(), 1.0f, 0.1f).SetDelay(0.15f);

  refreshIcons();
  AutoCloseSetting();
}

void Window_Game::AutoCloseSetting() {
  // The old timer has to go first, or it would still fold the panel at its own time. Opened at 0
  // and tapped at 2 seconds, the panel folds at 5.
  twCloseSetting.Kill();
  Ref<Window_Game> self = this;
  twCloseSetting = DelayedCall(AutoCloseSeconds, [self] {
                     if (self) self->BtnCloseSetting();
                   }).SetTarget(&transform());
}

void Window_Game::BtnCloseSetting() {
  // Reached from the close icon, the timer and Close, so it must tolerate being called when there
  // is nothing to fold.
  if (isSettingAnim || !isSettingOpen) return;
  isSettingAnim = true;
  isSettingOpen = false;
  twCloseSetting.Kill();
  killTweens(&rtBtnSetting->transform());
  // Growing back takes 0.3 seconds while the fold takes 0.2, so the panel can be reopened during
  // the last 0.1. That is why BtnSetting kills this tween.
  DOScale(rtBtnSetting->transform(), 1.0f, 0.3f);

  rtSettings->SetSizeDelta(kUnfolded);
  Ref<Window_Game> self = this;
  DOSizeDelta(*rtSettings, kFolded, 0.2f).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    if (self->rtSettings) self->rtSettings->gameObject().SetActive(false);
    self->isSettingAnim = false;
  });
  DOFade(*imgSetting, 0.0f, 0.2f);
  DOScale(rtBtnCloseSetting->transform(), 0.0f, 0.2f);
  // The fold runs from the bottom up: the volume icon shrinks at once, and the vibration icon
  // waits until the panel's height has come down to 300.
  DOScale(rtBtnVibration->transform(), 0.0f, 0.1f).SetDelay(0.1f);
  DOScale(rtBtnVolume->transform(), 0.0f, 0.1f);
}

void Window_Game::BtnVibration() {
  // The panel's buttons wait for it to finish moving.
  if (isSettingAnim || !isSettingOpen) return;
  if (GameClient::Client* c = client()) c->Config->SetIsVibrationOn(!c->Config->IsVibrationOn());
  refreshIcons();
  AutoCloseSetting();
}

void Window_Game::BtnVolume() {
  if (isSettingAnim || !isSettingOpen) return;
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst()) audio->SetIsMute(!audio->IsMute());
  refreshIcons();
  AutoCloseSetting();
}

void Window_Game::refreshIcons() {
  const GameClient::Client* c = client();
  // Without a client vibration is drawn as off; without an audio manager the sound is drawn as on.
  const bool vibrationOn = c && c->Config->IsVibrationOn();
  const Audio::AudioManager* audio = Audio::AudioManager::Inst();
  const bool muted = audio && audio->IsMute();
  if (imgVibration) imgVibration->SetColor({1.0f, 1.0f, 1.0f, vibrationOn ? kIconOn : kIconOff});
  if (imgVolume) imgVolume->SetColor({1.0f, 1.0f, 1.0f, muted ? kIconOff : kIconOn});
}

static const bool registered = Framework::Launcher::RegisterWindow<Window_Game>(WindowEnum::Game, "Windows/Window_Game");

}  // namespace Kestrune::GameUI
