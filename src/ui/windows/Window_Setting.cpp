/*
 * Lays out the settings card as a registered template and drives it once the window exists.
 * BuildWindowSetting creates the named objects, OnInit finds the same objects again by path and
 * binds them to fields of props, and OnOpen fills those fields from the audio players and the
 * client's configuration before one CommitProps. The object names are the contract between these
 * halves, so a rename in the builder must be repeated in the paths of OnInit. Switches and buttons
 * act through callbacks that look up the audio manager, client or window manager at that moment
 * and do nothing when it is absent.
 */
#include "ui/windows/Window_Setting.h"

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModConfig.h"
#include "client/ModPlayer.h"
#include "client/ModVesk.h"
#include "engine/core/Format.h"
#include "engine/scene/Templates.h"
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

constexpr float kDimAlpha = 0.75f;
constexpr glm::vec2 kCard{900.0f, 1210.0f};
constexpr glm::vec2 kRow{780.0f, 150.0f};
constexpr glm::vec2 kSwitch{150.0f, 90.0f};

// A whole row is the switch's button: an icon, its name and the on/off switch at the right.
void row(Transform& top, const char* name, const char* art, const std::string& label, float y) {
  // Anchored to the top centre of the parent, so y is negative going down the card.
  RectTransform& rect = PlaceNew(top, name, {0.5f, 1.0f}, {0.0f, y}, kRow);
  Image& band = Theme::AddImage(rect, Theme::ArtCard, Theme::CardSoft);
  band.SetPixelsPerUnitMultiplier(1.4f);
  auto* button = rect.gameObject().AddComponent<Button>();
  // The press colour and the click area both belong to the band, which covers the whole row.
  button->targetGraphic = &band;
  button->colors.pressedColor = {0.94f, 0.94f, 0.94f, 1.0f};
  Theme::AddPressFeedback(*button);

  RectTransform& disc = PlaceNew(rect.transform(), "Icon", {0.0f, 0.5f}, {84.0f, 4.0f}, {96.0f, 96.0f});
  // The disc and the picture give up raycasts so that a tap on them still reaches the row's
  // button.
  Theme::AddImage(disc, Theme::ArtRound, Theme::AccentSoft).raycastTarget = false;
  RectTransform& icon = PlaceNew(disc.transform(), "Picture", {0.5f, 0.5f}, {0.0f, 2.0f}, {56.0f, 56.0f});
  Image& picture = Theme::AddImage(icon, art, Theme::AccentDark);
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;

  RectTransform& text = CreateElement("Label", &rect.transform());
  // The insets of 160 and 220 keep the caption clear of the icon on one side and the switch on the
  // other.
  text.Stretch({160.0f, 8.0f, 220.0f, 0.0f});
  Text& caption = Theme::Label(text.transform(), "Text", label, Theme::FontBody, Theme::Text);
  caption.SetAlignment(TextAnchor::MiddleLeft);
  // A long translation shrinks down to 26 rather than running into the switch.
  caption.SetBestFit(true, 26.0f, Theme::FontBody);

  WindowLook::Switch(rect.transform(), {1.0f, 0.5f}, {-118.0f, 4.0f}, kSwitch);
}

// The sign of x picks the side of the dot as well as the position: a negative x makes the left
// link, and its text is aligned accordingly.
Button& linkButton(Transform& legal, const char* name, const std::string& label, float x) {
  RectTransform& rect = PlaceNew(legal, name, {0.5f, 0.5f}, {x, 0.0f}, {360.0f, 80.0f});
  // With zero alpha the image stays invisible but still gives the button an area to be tapped,
  // larger than the text.
  Image& hit = Theme::AddImage(rect, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
  auto* button = rect.gameObject().AddComponent<Button>();
  button->targetGraphic = &hit;
  Text& text = Theme::Label(rect.transform(), "Label", label, Theme::FontSmall, Theme::AccentDark);
  text.SetBestFit(true, 22.0f, Theme::FontSmall);
  // Both texts lean towards the dot: the link at -200 is right-aligned and the one at 200
  // left-aligned, so the pair stays close together whatever the label lengths.
  text.SetAlignment(x < 0.0f ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  Theme::AddPressFeedback(*button);
  return *button;
}

void BuildWindowSetting(GameObject& root) {
  RectTransform& window = WindowLook::Root(root);
  RectTransform& content = Theme::Panel(window.transform(), "Content", kCard, Theme::Card);

  RectTransform& title = PlaceNew(content.transform(), "Title", {0.5f, 1.0f}, {0.0f, -130.0f}, {600.0f, 130.0f});
  Theme::Label(title.transform(), "Text", Kit_Local("Settings"), Theme::FontTitle, Theme::Text);

  Button& close = Theme::IconButton(content.transform(), "BtnClose", WindowLook::ArtClose, {120.0f, 120.0f});
  Place(*RectOf(close.transform()), {1.0f, 1.0f}, {-96.0f, -110.0f}, {120.0f, 120.0f});
  // The icon is looked up by name inside a shared button, so the recolouring is skipped if there
  // is no such child.
  if (auto* icon = FindComponent<Image>(close.transform(), "Icon")) icon->SetColor(Theme::TextSoft);

  RectTransform& top = CreateElement("Top", &content.transform());
  top.Stretch();
  // Rows are 170 apart and 150 high, which leaves a gap of 20 between them; a fourth row would
  // land at -810 and run into the contact button at -850.
  row(top.transform(), "TogMusic", WindowLook::ArtMusic, Kit_Local("Music"), -300.0f);
  row(top.transform(), "TogSound", WindowLook::ArtSound, Kit_Local("Sound"), -470.0f);
  row(top.transform(), "TogVibration", WindowLook::ArtVibration, Kit_Local("Vibration"), -640.0f);

  RectTransform& center = CreateElement("Center", &content.transform());
  center.Stretch();
  Button& contact = Theme::TextButton(center.transform(), "BtnContact", Kit_Local("Contact Us"), {580.0f, 150.0f});
  Place(*RectOf(contact.transform()), {0.5f, 1.0f}, {0.0f, -850.0f}, {580.0f, 150.0f});
  // The mail icon before the label, the label moved over to make room.
  if (auto* label = RectOf(*contact.transform().Find("Label"))) label->Stretch({120.0f, 26.0f, 40.0f, 14.0f});
  RectTransform& mail = PlaceNew(contact.transform(), "Icon", {0.0f, 0.5f}, {92.0f, 8.0f}, {72.0f, 72.0f});
  Theme::AddImage(mail, WindowLook::ArtMail, Theme::White).raycastTarget = false;

  RectTransform& bottom = CreateElement("Bottom", &content.transform());
  bottom.Stretch();
  RectTransform& legal = PlaceNew(bottom.transform(), "Legal", {0.5f, 0.0f}, {0.0f, 180.0f}, {780.0f, 80.0f});
  linkButton(legal.transform(), "BtnTerms", Kit_Local("Terms of Service"), -200.0f);
  RectTransform& dot = PlaceNew(legal.transform(), "Dot", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 80.0f});
  Theme::Label(dot.transform(), "Text", "·", Theme::FontSmall, Theme::TextSoft);
  linkButton(legal.transform(), "BtnPrivacy", Kit_Local("Privacy Policy"), 200.0f);

  RectTransform& version = PlaceNew(bottom.transform(), "Version", {0.5f, 0.0f}, {0.0f, 104.0f}, {600.0f, 60.0f});
  // Starts empty because the text is known only when OnOpen has read the configuration.
  auto* text = version.gameObject().AddComponent<UI::Text>("");
  text->SetFontSize(Theme::FontSmall * 0.85f);
  text->SetColor(Theme::TextSoft);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetWrap(false);
  text->raycastTarget = false;
}

// Registration happens as a side effect of initialising this constant. The path must equal the one
// given to RegisterWindow at the end of the file, since that string is what links the window class
// to this layout.
const bool templateRegistered = Templates::Register("Windows/Window_Setting", &BuildWindowSetting);

GameClient::Client* client() { return GameClient::Client::Inst(); }

// Gives null when there is no audio manager, so callers must test the result. It is asked again on
// each use instead of being kept.
Audio::AudioPlayer* musicPlayer() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio ? audio->MusicPlayer : nullptr;
}
Audio::AudioPlayer* sfxPlayer() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio ? audio->SfxPlayer : nullptr;
}

}  // namespace

// row() puts the button on the row object itself, so the click binds to the bare path while the
// two pictures of the switch are its children On and Off.
void Window_Setting::bindToggle(const std::string& path, Item_Toggle& toggle) {
  Bind(path + "/On", &toggle.actOn);
  Bind(path + "/Off", &toggle.actOff);
  Bind(path, &toggle.btnClick);
}

void Window_Setting::OnInit() {
  trmContent = Find<Transform>("Content");
  bindToggle("Content/Top/TogMusic", props.togMusic);
  bindToggle("Content/Top/TogSound", props.togSound);
  bindToggle("Content/Top/TogVibration", props.togVibration);
  // The same object is bound a second time, to a flag that OnOpen takes from VibrationEnable; that
  // is separate from whether the player has vibration switched on.
  Bind("Content/Top/TogVibration", &props.actVibration);
  Bind("Content/Center/BtnContact", &props.actContact);
  Bind("Content/Bottom/Legal", &props.actLegal);
  Bind("Content/Bottom/Version", &props.txtVersion);
  WindowLook::OnClick(*this, "Content/BtnClose", [this] { BtnClose(); });
  WindowLook::OnClick(*this, "Content/Center/BtnContact", [this] { BtnContact(); });
  WindowLook::OnClick(*this, "Content/Bottom/Legal/BtnTerms", [this] { BtnTerms(); });
  WindowLook::OnClick(*this, "Content/Bottom/Legal/BtnPrivacy", [this] { BtnPrivacy(); });
}

// The values are read afresh at each opening, so the switches follow changes made elsewhere while
// the window was closed.
void Window_Setting::OnOpen(const Framework::WindowMessage&) {
  Component_AlphaBG::Show(transform(), kDimAlpha);
  GameClient::Client* c = client();
  const GameClient::ModConfig* config = c ? c->Config : nullptr;
  props.actLegal = true;
  props.actVibration = config && config->VibrationEnable;

  // Handed to each switch so that a flip can push props to the bound objects without the switch
  // knowing the window.
  const auto commit = [this] { CommitProps(); };
  const Audio::AudioPlayer* music = musicPlayer();
  // The switch shows "on" while the player stores "mute", hence the negation in both directions: a
  // muted player gives an off switch, and flipping it on calls SetIsMute(false). Without a player
  // the switch starts off.
  props.togMusic.Set(music && !music->IsMute(), commit, [](bool on) {
    if (Audio::AudioPlayer* player = musicPlayer()) player->SetIsMute(!on);
  });
  const Audio::AudioPlayer* sfx = sfxPlayer();
  props.togSound.Set(sfx && !sfx->IsMute(), commit, [](bool on) {
    if (Audio::AudioPlayer* player = sfxPlayer()) player->SetIsMute(!on);
  });
  props.togVibration.Set(config && config->IsVibrationOn(), commit, [](bool on) {
    if (GameClient::Client* now = client()) now->Config->SetIsVibrationOn(on);
  });

  props.actContact = config && config->EmailEnable;
  // Version 1.2 with code 34 reads "v1.2(34)"; with no configuration the text is empty.
  props.txtVersion = config ? Format("v{0}({1})", config->Version, config->VersionCode) : std::string();
  CommitProps();
}

// Takes down the dimming that OnOpen put up, then closes the window; the dimming goes even if
// there is no window manager.
void Window_Setting::BtnClose() {
  Component_AlphaBG::Hide();
  if (auto* windows = Framework::WindowManager::Inst()) windows->CloseWindow(WindowEnum::Setting);
}

void Window_Setting::BtnContact() {
  if (GameClient::Client* c = client()) c->Player->Contact();
}

// The bridge opens only web and mail addresses: the remote configuration can change these.
void Window_Setting::BtnTerms() {
  if (GameClient::Client* c = client()) c->Vesk->OpenURL(c->Config->TermsURL);
}

void Window_Setting::BtnPrivacy() {
  if (GameClient::Client* c = client()) c->Vesk->OpenURL(c->Config->PrivacyURL);
}

static const bool registered =
    Framework::Launcher::RegisterWindow<Window_Setting>(WindowEnum::Setting, "Windows/Window_Setting");

}  // namespace Kestrune::GameUI
