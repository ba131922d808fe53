/*
 * Builds a card with three fanned toy pictures and a video button, and grants free access once the
 * video has been watched to its end. The template function is registered by name at start-up,
 * OnInit then finds its buttons and tiles by their child paths, and OnOpen dims the background and
 * asks for the floating ad. The back button and a finished video both leave through Hide, which
 * undoes what OnOpen put up before closing the window. Ad callbacks run later, so they look up the
 * client again instead of keeping a pointer.
 */
#include "ui/windows/Window_FreeTry.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModPlayer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"
#include "framework/WindowManager.h"
#include "plugin/util/Utility.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/common/Component_CommonTip.h"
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

constexpr float kDimAlpha = 0.8f;
constexpr glm::vec2 kCard{900.0f, 1180.0f};
constexpr const char* kPlacement = "FreeTry";

// Three quiet toys fanned out like cards in a hand, the offer in a line and the big video button.
void BuildWindowFreeTry(GameObject& root) {
  // The child names given below form the paths OnInit looks up, such as "Content/Center/BtnAd", so
  // renaming or reparenting an element means changing both places.
  RectTransform& window = WindowLook::Root(root);
  RectTransform& content = Theme::Panel(window.transform(), "Content", kCard, Theme::Card);

  RectTransform& title = PlaceNew(content.transform(), "Title", {0.5f, 1.0f}, {0.0f, -130.0f}, {700.0f, 130.0f});
  Theme::Label(title.transform(), "Text", Kit_Local("Free Try"), Theme::FontTitle, Theme::Text);

  Button& back = Theme::IconButton(content.transform(), "BtnBack", WindowLook::ArtClose, {120.0f, 120.0f});
  Place(*RectOf(back.transform()), {1.0f, 1.0f}, {-96.0f, -110.0f}, {120.0f, 120.0f});
  if (auto* icon = FindComponent<Image>(back.transform(), "Icon")) icon->SetColor(Theme::TextSoft);

  RectTransform& center = CreateElement("Center", &content.transform());
  center.Stretch();
  RectTransform& fan = WindowLook::TileStrip(center.transform(), "Icons", {0.0f, 150.0f}, 0.0f, 3, -250.0f,
                                             250.0f, 240.0f);
  // Tiles sit at x = -250, 0 and 250 and turn by 8, 0 and -8 degrees, with the middle one raised
  // by 30. The loop has to run before the middle tile is moved to the end, because index 1 means
  // the middle only until then.
  for (int i = 0; i < 3; ++i) {
    Transform* tile = fan.transform().GetChild(i);
    tile->SetLocalEulerAngles({0.0f, 0.0f, 8.0f * float(1 - i)});
    if (i == 1) tile->SetLocalPosition(tile->LocalPosition() + glm::vec3(0.0f, 30.0f, 0.0f));
  }
  // The middle card in front.
  fan.transform().GetChild(1)->SetAsLastSibling();

  RectTransform& tip = PlaceNew(center.transform(), "Tip", {0.5f, 0.5f}, {0.0f, -100.0f}, {620.0f, 160.0f});
  Text& offer = Theme::Label(tip.transform(), "Text", Kit_Local("Watch a video to play every toy free for 10 minutes"),
                             Theme::FontBody, Theme::TextSoft);
  // Wrapping and a font that may shrink to 28 let a longer translation fit the 620 by 160 box.
  offer.SetWrap(true);
  offer.SetBestFit(true, 28.0f, Theme::FontBody);

  Button& ad = Theme::TextButton(center.transform(), "BtnAd", Kit_Local("Watch Video"), {620.0f, 170.0f});
  Place(*RectOf(ad.transform()), {0.5f, 0.0f}, {0.0f, 180.0f}, {620.0f, 170.0f});
  if (auto* label = RectOf(*ad.transform().Find("Label"))) label->Stretch({140.0f, 28.0f, 50.0f, 14.0f});
  RectTransform& badge = PlaceNew(ad.transform(), "Icon", {0.0f, 0.5f}, {104.0f, 8.0f}, {100.0f, 78.0f});
  Theme::AddImage(badge, WindowLook::ArtVideo).raycastTarget = false;
}

const bool templateRegistered = Templates::Register("Windows/Window_FreeTry", &BuildWindowFreeTry);

}  // namespace

void Window_FreeTry::OnInit() {
  WindowLook::OnClick(*this, "Content/Center/BtnAd", [this] { BtnAd(); });
  WindowLook::OnClick(*this, "Content/BtnBack", [this] { BtnBack(); });
  if (auto* fan = Find<Transform>("Content/Center/Icons")) WindowLook::FillTiles(*fan, WindowLook::QuietToyIcons(), 0, 3);
}

void Window_FreeTry::OnOpen(const Framework::WindowMessage& message) {
  // A message of another type, or none, leaves Msg as it was.
  if (const auto* msg = Framework::MessageAs<Msg_Window_FreeTry>(message)) Msg = *msg;
  Component_AlphaBG::Show(transform(), kDimAlpha);
  if (GameClient::Client* c = GameClient::Client::Inst()) {
    GameClient::ClientUi& shell = GameClient::ClientUi::Inst();
    c->Ad->ShowFloat(
        shell.TopLayerCorners(), shell.MainCamera(), "QuietPack",
        [](bool shown) {
          // The banner gives way only when the floating ad really appeared; the second callback
          // brings it back whatever its argument.
          if (GameClient::Client* now = GameClient::Client::Inst(); now && shown) now->Ad->HideBanner();
        },
        [](bool) {
          if (GameClient::Client* now = GameClient::Client::Inst()) now->Ad->ShowBanner("QuietPack");
        });
  }
  GameClient::ModAd::StopShowInter();
}

// The floating ad goes with the window: left behind, it would float over the level list.
void Window_FreeTry::Hide() {
  Component_AlphaBG::Hide();
  if (GameClient::Client* c = GameClient::Client::Inst()) c->Ad->HideFloat();
  if (auto* windows = Framework::WindowManager::Inst()) windows->CloseWindow(WindowEnum::FreeTry);
}

void Window_FreeTry::BtnAd() {
  GameClient::Client* c = GameClient::Client::Inst();
  if (!c) return;
  if (!c->Ad->IsVideoReady(kPlacement)) {
    Component_CommonTip::Show(Kit_Local("Ad is not Ready"));
    return;
  }
  // The video can outlast the window, so the callback tests self before hiding it. Access is
  // granted even if the window has gone, and an unfinished video changes nothing, leaving the
  // offer open.
  Ref<Window_FreeTry> self = this;
  c->Ad->ShowVideo(kPlacement, {}, [self](bool finished) {
    if (!finished) return;
    if (self) self->Hide();
    if (GameClient::Client* now = GameClient::Client::Inst()) now->Player->GetFreeTryAccess();
  });
}

void Window_FreeTry::BtnBack() { Hide(); }

// The path must equal the one given to Templates::Register above, since it is what links this
// window class to its layout.
static const bool registered =
    Framework::Launcher::RegisterWindow<Window_FreeTry>(WindowEnum::FreeTry, "Windows/Window_FreeTry");

}  // namespace Kestrune::GameUI
