/*
 * Builds a toy's card as a registered template and runs the component that fills it. OnOpen takes
 * the toy from the message but keeps its id, and Info looks the record up again from that id
 * whenever the card refreshes or is tapped. RefreshUI writes the record into props, which OnInit
 * has bound to elements by name, and CommitProps ends the pass. A tap runs from the card's button
 * through the icon's button to OnClick.
 */
#include "ui/main/Component_LevelItem.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/Utility.h"
#include "ui/common/Theme.h"
#include "ui/main/Item_AdIcon.h"
#include "ui/main/LevelNames.h"

namespace Kestrune::GameUI {

using namespace Engine::UI;
using GameClient::LevelInfo;

namespace {

constexpr glm::vec2 kCardSize{480.0f, 452.0f};
constexpr float kIconSize = 300.0f;

// The whole card takes the tap and shrinks a little under the finger; the icon's own button, the one the
// props drive, is pressed through it.
void BuildLevelItem(Engine::GameObject& root) {
  auto& rect = *root.AddComponent<RectTransform>();
  rect.SetSizeDelta(kCardSize);
  auto* size = root.AddComponent<LayoutElement>();
  size->preferredWidth = kCardSize.x;
  size->preferredHeight = kCardSize.y;
  size->flexibleWidth = 0.0f;
  Image& card = Theme::AddImage(rect, Theme::ArtCard, Theme::Card);
  auto* cardButton = root.AddComponent<Button>();
  cardButton->targetGraphic = &card;
  cardButton->colors.pressedColor = {0.96f, 0.96f, 0.96f, 1.0f};
  Theme::AddPressFeedback(*cardButton);

  // The icon covers 34 to 334 units below the card's top edge, so 118 of the 452 are left under it
  // for the name.
  RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.5f, 1.0f}, {0.0f, -34.0f},
                              {kIconSize, kIconSize}, {0.5f, 1.0f});
  Image& picture = *icon.gameObject().AddComponent<Image>();
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  auto* iconButton = icon.gameObject().AddComponent<Button>();
  iconButton->colorTint = false;
  Engine::Ref<Button> pressed(iconButton);
  // The picture ignores touches, so the icon's button is reached through this call alone. The weak
  // reference makes a tap do nothing once that button is gone.
  cardButton->onClick.Add([pressed] {
    if (Button* b = pressed.get()) b->Press();
  });

  RectTransform& name = PlaceNew(rect.transform(), "Name", {0.5f, 0.0f}, {0.0f, 76.0f},
                              {kCardSize.x - 56.0f, 76.0f});
  auto* label = name.gameObject().AddComponent<Text>();
  label->SetFontSize(Theme::FontBody);
  label->SetBestFit(true, 28.0f, Theme::FontBody);
  label->SetColor(Theme::Text);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetWrap(false);
  label->raycastTarget = false;

  // The badge sits on the icon's upper right corner.
  RectTransform& badge = PlaceNew(rect.transform(), "AdIcon", {0.5f, 1.0f},
                               {kIconSize * 0.5f - 6.0f, -56.0f}, {124.0f, 96.0f});
  Image& badgeImage = Theme::AddImage(badge, Component_LevelItem::VideoBadge);
  badgeImage.raycastTarget = false;
  badge.gameObject().AddComponent<Item_AdIcon>()->image = &badgeImage;
  badge.gameObject().SetActive(false);
}

}  // namespace

// Falls back to the same picture as RefreshUI, so both name the same icon. An entry is null when
// its art is missing.
std::vector<std::shared_ptr<const Engine::Sprite>> Component_LevelItem::Art(const LevelInfo& info) {
  std::shared_ptr<const Engine::Sprite> icon = info.Icon();
  if (!icon) icon = Theme::Art(ComingSoonIcon);
  return {Theme::Art(Theme::ArtCard), std::move(icon), Theme::Art(VideoBadge)};
}

void Component_LevelItem::OnInit() {
  Bind("AdIcon", &props.actAdIcon);
  Bind("Icon", &props.sprIcon);
  Bind("Icon", &props.btnClick);
  Bind("Name", &props.txtName);
}

void Component_LevelItem::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_LevelItem>(message)) Msg = *msg;
  // Id 0 stands for no toy: Info answers null for it and RefreshUI stops early.
  levelId_ = Msg.info ? Msg.info->Index() : 0;
  RefreshUI();
}

LevelInfo* Component_LevelItem::Info() const {
  GameClient::Client* client = GameClient::Client::Inst();
  return client && client->Level && levelId_ != 0 ? client->Level->GetLevel(levelId_) : nullptr;
}

// Without a record nothing is committed and the card keeps its last look.
void Component_LevelItem::RefreshUI() {
  LevelInfo* info = Info();
  Msg.info = info;
  if (!info) return;
  props.actAdIcon = !info->IsUnLock();
  props.sprIcon = info->Icon();
  if (!props.sprIcon) props.sprIcon = Theme::Art(ComingSoonIcon);
  props.btnClick = [this] { OnClick(); };
  props.txtName = Plugin::Util::Utility::Kit_Local(LevelDisplayName(info->Data.SceneName));
  CommitProps();
}

void Component_LevelItem::OnClick() {
  LevelInfo* info = Info();
  GameClient::Client* client = GameClient::Client::Inst();
  if (!info || !client) return;
  // Checked before the lock, so a locked toy without a scene shows the tip and never offers a
  // video.
  if (!info->IsActive()) {
    GameClient::ClientUi::Inst().ShowTip(Plugin::Util::Utility::Kit_Local("Coming Soon"));
    return;
  }
  if (info->IsUnLock()) {
    if (client->Game) client->Game->StartGame(*info);
    return;
  }
  // The entry may be gone by the time the video ends.
  Engine::Ref<Component_LevelItem> self(this);
  // The callback only refreshes the card, which drops the badge if the toy is now unlocked;
  // starting it takes another tap.
  info->UnLock([self] {
    if (Component_LevelItem* item = self.get()) item->RefreshUI();
  });
}

// Runs during static initialisation, so the builder is known by its path without a call from
// elsewhere.
static const bool registered = Engine::Templates::Register(Component_LevelItem::TemplatePath, &BuildLevelItem);

}  // namespace Kestrune::GameUI
