/*
 * Shows two rows of toy pictures that scroll without end, and leads on to the free-try window. The
 * template places both strips, and OnInit fills them and starts their tweens: the second loops
 * from the outset, while the first makes one shorter run and is then handed to loopStrip1. OnOpen
 * dims the background and asks for the floating ad, and Hide takes both away before closing. The
 * constants here and the strip limits in the header depend on each other, so change them together.
 */
#include "ui/windows/Window_QuietPack.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"
#include "framework/WindowManager.h"
#include "plugin/util/Utility.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/common/Theme.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/Window_FreeTry.h"

namespace Kestrune::GameUI {

using namespace Engine;
using namespace Engine::UI;
using Engine::UI::Image;
using Engine::UI::Text;
using GameClient::WindowEnum;
using Plugin::Util::Utility::Kit_Local;

namespace {

constexpr float kDimAlpha = 0.8f;
constexpr glm::vec2 kCard{940.0f, 1340.0f};

// The strips move at 280 units a second and jump back by 5600 = 20 tiles of 280: each strip's pictures
// repeat every 20 tiles, so the jump does not show. 24 tiles keep the view covered at both ends.
constexpr float kPitch = 280.0f;
constexpr size_t kPeriod = 20;
constexpr int kTiles = 24;
// With the strip at 3750 the first tile is centred at -450; at -1850 the last one, at -4200 + 23 *
// 280 = 2240, is centred at 390. Adding half a tile, 125, the row reaches from -575 at one end and
// to 515 at the other, past the 860-wide view's edges at -430 and 430.
constexpr float kFirstTile = -4200.0f;
constexpr float kStrip1X = 950.0f;   // reaches the end at the loop's speed in the first 10 seconds
// Must equal StripRestartX, since the second strip's loop restarts from wherever it was placed.
constexpr float kStrip2X = 3750.0f;  // loops at the same speed from its start

void BuildWindowQuietPack(GameObject& root) {
  RectTransform& window = WindowLook::Root(root);
  RectTransform& content = Theme::Panel(window.transform(), "Content", kCard, Theme::Card);

  RectTransform& title = PlaceNew(content.transform(), "Title", {0.5f, 1.0f}, {0.0f, -130.0f}, {700.0f, 130.0f});
  Theme::Label(title.transform(), "Text", Kit_Local("Quiet Pack"), Theme::FontTitle, Theme::Text);
  RectTransform& tip = PlaceNew(content.transform(), "Tip", {0.5f, 1.0f}, {0.0f, -220.0f}, {760.0f, 70.0f});
  Theme::Label(tip.transform(), "Text", Kit_Local("Calm little toys for quiet moments"), Theme::FontBody,
               Theme::TextSoft)
      .SetBestFit(true, 26.0f, Theme::FontBody);

  Button& back = Theme::IconButton(content.transform(), "BtnBack", WindowLook::ArtClose, {120.0f, 120.0f});
  Place(*RectOf(back.transform()), {1.0f, 1.0f}, {-96.0f, -110.0f}, {120.0f, 120.0f});
  if (auto* icon = FindComponent<Image>(back.transform(), "Icon")) icon->SetColor(Theme::TextSoft);

  RectTransform& center = PlaceNew(content.transform(), "Center", {0.5f, 0.5f}, {0.0f, 20.0f}, {860.0f, 640.0f});
  Theme::AddImage(center, Theme::ArtCard, Theme::CardSoft).SetPixelsPerUnitMultiplier(1.2f);
  // Cuts the long strips off at the panel's edges, a little inside them and with rounded corners;
  // without it the tiles would run across the whole screen.
  auto* clip = center.gameObject().AddComponent<RectMask2D>();
  clip->padding = {10.0f, 20.0f, 10.0f, 10.0f};
  clip->cornerRadius = 44.0f;
  WindowLook::TileStrip(center.transform(), "1", {kStrip1X, 0.0f}, 150.0f, kTiles, kFirstTile, kPitch, 250.0f);
  // Half a pitch, 140 units, staggers the lower row against the upper one.
  WindowLook::TileStrip(center.transform(), "2", {kStrip2X, 0.0f}, -140.0f, kTiles, kFirstTile + kPitch * 0.5f,
                        kPitch, 250.0f);

  Button& freeTry = Theme::TextButton(content.transform(), "BtnFreeTry", Kit_Local("Free Try"), {600.0f, 160.0f});
  Place(*RectOf(freeTry.transform()), {0.5f, 0.0f}, {0.0f, 190.0f}, {600.0f, 160.0f});
  if (auto* label = RectOf(*freeTry.transform().Find("Label"))) label->Stretch({130.0f, 26.0f, 50.0f, 14.0f});
  RectTransform& badge = PlaceNew(freeTry.transform(), "Icon", {0.0f, 0.5f}, {100.0f, 8.0f}, {96.0f, 74.0f});
  // Left out of touch picking, so a tap on the icon lands on the button beneath.
  Theme::AddImage(badge, WindowLook::ArtVideo).raycastTarget = false;
}

const bool templateRegistered = Templates::Register("Windows/Window_QuietPack", &BuildWindowQuietPack);

}  // namespace

void Window_QuietPack::OnInit() {
  trmCenter1 = Find<Transform>("Content/Center/1");
  trmCenter2 = Find<Transform>("Content/Center/2");
  WindowLook::OnClick(*this, "Content/BtnFreeTry", [this] { BtnFreeTry(); });
  WindowLook::OnClick(*this, "Content/BtnBack", [this] { BtnBack(); });
  const auto icons = WindowLook::QuietToyIcons();
  if (trmCenter1) WindowLook::FillTiles(*trmCenter1, icons, 0, kPeriod);
  // Starting halfway through the list keeps the rows from showing the same pictures together: with
  // 6 icons the second row begins at the fourth.
  if (trmCenter2) WindowLook::FillTiles(*trmCenter2, icons, icons.size() / 2, kPeriod);

  if (trmCenter1) {
    Ref<Window_QuietPack> self = this;
    // From 950 to -1850 is 2800 units in 10 seconds, the same 280 a second as the full loop's 5600
    // in 20, so the speed does not change at the handover.
    DOLocalMoveX(*trmCenter1, StripEndX, 10.0f).SetEase(Ease::Linear).OnComplete([self] {
      if (self) self->loopStrip1();
    });
  }
  if (trmCenter2) DOLocalMoveX(*trmCenter2, StripEndX, 20.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

void Window_QuietPack::loopStrip1() {
  if (!trmCenter1) return;
  // Tile k + 20 at the end position stands exactly where tile k stands after this jump, with the
  // same picture. The strip's own y is 0 because the row's height is set on its tiles.
  trmCenter1->SetLocalPosition({StripRestartX, 0.0f, 0.0f});
  DOLocalMoveX(*trmCenter1, StripEndX, 20.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

void Window_QuietPack::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Window_QuietPack>(message)) Msg = *msg;
  Component_AlphaBG::Show(transform(), kDimAlpha);
  GameClient::Client* c = GameClient::Client::Inst();
  // The window still opens and dims without a client; only the floating ad is skipped.
  if (!c) return;
  GameClient::ClientUi& shell = GameClient::ClientUi::Inst();
  c->Ad->ShowFloat(shell.TopLayerCorners(), shell.MainCamera(), "QuietPack", [](bool shown) {
    if (GameClient::Client* now = GameClient::Client::Inst(); now && shown) now->Ad->HideBanner();
  });
}

void Window_QuietPack::Hide() {
  if (GameClient::Client* c = GameClient::Client::Inst()) c->Ad->HideFloat();
  Component_AlphaBG::Hide();
  if (auto* windows = Framework::WindowManager::Inst()) windows->CloseWindow(WindowEnum::QuietPack);
}

void Window_QuietPack::BtnFreeTry() {
  // Hide has to come first: the free-try window puts up its own dimming and floating ad when it
  // opens, and hiding afterwards would take those down.
  Hide();
  if (auto* windows = Framework::WindowManager::Inst())
    windows->ShowWindow(WindowEnum::FreeTry, Msg_Window_FreeTry{Msg.info}, Framework::UILayer::Bottom);
}

void Window_QuietPack::BtnBack() { Hide(); }

static const bool registered =
    Framework::Launcher::RegisterWindow<Window_QuietPack>(WindowEnum::QuietPack, "Windows/Window_QuietPack");

}  // namespace Kestrune::GameUI
