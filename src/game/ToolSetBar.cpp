// Sections: [Records] facts, record lookup and fitting · [Entry] · [Bar] building and start · [Choice]
#include "game/ToolSetBar.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/Client.h"
#include "client/ModGame.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Records] ----

const ToolSetFacts& FactsOf(ToolSetKind kind) {
  // Rows are found by casting the kind to an index, so their order must match the ToolSetKind
  // enum: ElectricSaw is 2 and reads the third row. A new kind needs a row here, a larger array
  // size, and a larger offline array in ToolSetRecord.
  static const std::array<ToolSetFacts, 6> facts{{
      {"shaver", 3, true, false},
      {"lighter", 7, true, false},
      {"lighter", 3, true, false},  // the saws share the lighters' placement
      {"chicken", 5, true, false},
      {"Xray", 0, true, true},
      {"Toilet", 0, false, false},
  }};
  return facts[size_t(kind)];
}

// Hands out a reference to the live record, so FitToolSetRecord, chose and the video grant change
// it in place. The client is looked up again on each call, because the answer moves from the
// offline array to ModGame once a client with a game exists.
GameClient::ToolSetInfo& ToolSetRecord(ToolSetKind kind) {
  GameClient::Client* client = GameClient::Client::Inst();
  if (client && client->Game) {
    GameClient::ModGame& game = *client->Game;
    switch (kind) {
      case ToolSetKind::Shaver: return game.shaverInfo;
      case ToolSetKind::Lighter: return game.lighterInfo;
      case ToolSetKind::ElectricSaw: return game.electricSawInfo;
      case ToolSetKind::Chicken: return game.chickenInfo;
      case ToolSetKind::Xray: return game.xrayInfo;
      case ToolSetKind::CloseTool: return game.closeToolInfo;
    }
  }
  static std::array<GameClient::ToolSetInfo, 6> offline;
  return offline[size_t(kind)];
}

void FitToolSetRecord(GameClient::ToolSetInfo& record, ToolSetKind kind, int count) {
  // An empty bar leaves the record untouched. Past this line count is at least 1, so the list ends
  // up with at least one element and list[0] below is valid.
  if (count <= 0) return;
  std::vector<int32_t>& list = record.adList;
  if (list.empty()) {
    // The set's default can be longer than the bar: a lighter bar of 5 on an empty list gets 7
    // entries, the first set to 1 and the other six left at -1. A default of 0 takes the bar's own
    // count.
    const int defaults = FactsOf(kind).defaultCount > 0 ? FactsOf(kind).defaultCount : count;
    list.assign(size_t(defaults), -1);
  }
  if (int(list.size()) < count) list.resize(size_t(count), -1);
  list[0] = 1;
  if (!FactsOf(kind).toggles) return;  // the toilet's record keeps an index it never uses
  // The range tests must come before the list lookup. The list holds at least count entries by
  // now, so an index that passes them can be read. Index 4 in a bar of 3 becomes 0, which was
  // opened just above.
  if (record.index < 0 || record.index >= count || list[size_t(record.index)] == -1) record.index = 0;
}

void ShowOnlyChild(Engine::Transform& parent, int index) {
  // An index that matches no child, such as -1, hides them all.
  for (int i = 0; i < parent.ChildCount(); ++i) parent.GetChild(i)->gameObject().SetActive(i == index);
}

// ---- [Entry] ----

Engine::UI::Toggle* ToolSetEntry::Toggle() const { return GetComponent<Engine::UI::Toggle>(); }

void ToolSetEntry::Start() {
  // The listeners hold a Ref to the entry and test it before use, so a call that comes after the
  // entry is destroyed does nothing. An entry without a toggle gets its tap listener in Build
  // instead.
  if (Engine::UI::Toggle* toggle = Toggle())
    toggle->onValueChanged.Add([self = Engine::Ref<ToolSetEntry>(this)](bool on) {
      if (self) self->SetOnOrOff(on);
    });
  if (objAd)
    if (auto* badge = objAd->GetComponent<Engine::UI::Button>())
      badge->onClick.Add([self = Engine::Ref<ToolSetEntry>(this)] {
        if (self) self->PlayVideo();
      });
}

void ToolSetEntry::Init(int state, int entryIndex) {
  index = entryIndex;
  // Runs at start and again after an unlock, when the new state takes the badge away and lets the
  // toggle into the group. A locked entry returns early below, so its toggle stays as Build left
  // it: not interactable and without a group.
  locked_ = state == -1;
  if (objAd) {
    objAd->SetActive(locked_);
    if (auto* badge = objAd->GetComponent<Engine::UI::Button>()) badge->SetInteractable(locked_);
  }
  Engine::UI::Toggle* toggle = Toggle();
  if (!toggle || locked_) return;
  toggle->SetGroup(bar_ ? bar_->group_.get() : nullptr);
  toggle->SetInteractable(true);
}

void ToolSetEntry::Refresh() {
  const Engine::UI::Toggle* toggle = Toggle();
  // An entry without a toggle counts as off, so toilet entries keep the objOff look even after
  // being played.
  const bool on = toggle ? toggle->IsOn() : false;
  if (objOn) objOn->SetActive(on);
  if (objOff) objOff->SetActive(!on);
}

void ToolSetEntry::SetOnOrOff(bool isOpen) {
  Refresh();
  if (!isOpen || !bar_) return;
  // A small lift says which one was taken.
  Engine::Transform& t = transform();
  // A lift still running from an earlier tap is killed first, or two tweens would drive the same
  // scale. The entry then drops to 0.92 and returns to 1 in a quarter of a second, with OutBack
  // carrying it slightly past 1 on the way.
  Engine::TweenManager::Instance().Kill(&t);
  t.SetLocalScale(glm::vec3(0.92f));
  Engine::DOScale(t, 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
  bar_->chose(index);
}

void ToolSetEntry::PlayVideo() {
  if (!locked_ || !bar_) return;
  // Kind, count and index are copied out because the grant may run when neither this entry nor its
  // bar exists. The other callback may use `this`, since ShowRewardedVideo runs it only while this
  // entry lives.
  const ToolSetKind kind = bar_->Kind();
  const int count = bar_->Count();
  const int unlocked = index;
  // The unlock is the player's for good even if they leave before the video ends: record and save it
  // from the grant, and only touch the bar while it still lives.
  ShowRewardedVideo(
      FactsOf(kind).placement, this, [this] { bar_->unlocked(index); },
      [kind, count, unlocked] {
        GameClient::ToolSetInfo& record = ToolSetRecord(kind);
        // The record is fetched and fitted again at grant time, so the list has at least count
        // entries before the write. For entry 3 of a bar of 5, element 3 becomes 1 and, if the set
        // has toggles, the remembered choice becomes 3.
        FitToolSetRecord(record, kind, count);
        if (unlocked >= int(record.adList.size())) return;
        record.adList[size_t(unlocked)] = 1;
        if (FactsOf(kind).toggles) record.index = unlocked;
        GameClient::Client* client = GameClient::Client::Inst();
        if (client && client->Game) client->Game->SaveInfo(true);
      });
}

// ---- [Bar] ----

namespace {

constexpr Engine::Color kLockVeil{1.0f, 1.0f, 1.0f, 0.6f};

ToolSetEntry* addEntry(Engine::GameObject& object, ToolSetKind kind) {
  switch (kind) {
    case ToolSetKind::Shaver: return object.AddComponent<AdShaver>();
    case ToolSetKind::Lighter: return object.AddComponent<AdLighter>();
    case ToolSetKind::ElectricSaw: return object.AddComponent<AdElectricSaw>();
    case ToolSetKind::Chicken: return object.AddComponent<AdChicken>();
    case ToolSetKind::Xray: return object.AddComponent<AdXray>();
    case ToolSetKind::CloseTool: return object.AddComponent<ToolSetEntry>();
  }
  // Reached only by a value outside the enum, as each named kind returns above.
  return object.AddComponent<AdShaver>();
}

}  // namespace

ToolSetBar& ToolSetBar::Build(Engine::Transform& parent, Setup setup) {
  const int count = int(setup.icons.size());
  // Length before shrinking: the entries plus a gap between neighbours and at both ends. Seven
  // default entries need 7 × 176 + 8 × 24 = 1424, so shrink is 1040 / 1424, about 0.73, giving
  // entries of about 128.5 and gaps of about 17.5. Four need 824 and keep their size. A maxLength
  // of 0 or less turns shrinking off.
  const float natural = float(count) * (setup.vertical ? setup.entrySize.y : setup.entrySize.x) +
                        float(count + 1) * setup.gap;
  const float shrink = natural > setup.maxLength && setup.maxLength > 0.0f ? setup.maxLength / natural : 1.0f;
  setup.entrySize *= shrink;
  setup.gap *= shrink;
  const glm::vec2 entry = setup.entrySize;
  const float pitch = (setup.vertical ? entry.y : entry.x) + setup.gap;
  // Distance from the first entry's centre to the last one's. The max keeps it at 0 for an empty
  // bar, whose panel is then one entry plus its margins.
  const float along = pitch * float(std::max(count - 1, 0));
  const glm::vec2 size =
      entry + glm::vec2(setup.vertical ? 0.0f : along, setup.vertical ? along : 0.0f) + glm::vec2(2.0f * setup.gap);

  RectTransform& rect = PlaceNew(parent, "ToolSetBar", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Theme::AddImage(rect, Theme::ArtCard, Theme::CardSoft);
  auto* bar = rect.gameObject().AddComponent<ToolSetBar>();
  bar->group_ = rect.gameObject().AddComponent<Engine::UI::ToggleGroup>();
  const ToolSetFacts& facts = FactsOf(setup.kind);

  for (int i = 0; i < count; ++i) {
    // Centres the row on the bar: three entries sit at -pitch, 0 and +pitch. A vertical bar
    // negates the offset so that entry 0 is at the top.
    const float offset = pitch * (float(i) - float(count - 1) * 0.5f);
    const glm::vec2 at = setup.vertical ? glm::vec2(0.0f, -offset) : glm::vec2(offset, 0.0f);
    RectTransform& slot = PlaceNew(rect.transform(), "Entry" + std::to_string(i), {0.5f, 0.5f}, at, entry);
    ToolSetEntry* e = addEntry(slot.gameObject(), setup.kind);
    // Init, SetOnOrOff and PlayVideo reach the bar through this link, so it is set while building,
    // before the bar's Start initialises the entries.
    e->bar_ = bar;
    e->index = i;

    RectTransform& on = Engine::UI::CreateElement("On", &slot.transform());
    on.Stretch();
    Theme::AddImage(on, Theme::ArtCard, Theme::Accent);
    RectTransform& onFace = Engine::UI::CreateElement("Face", &on.transform());
    onFace.Stretch(glm::vec4(10.0f));
    Theme::AddImage(onFace, Theme::ArtCard, Theme::AccentSoft);
    RectTransform& off = Engine::UI::CreateElement("Off", &slot.transform());
    off.Stretch();
    Engine::UI::Image& card = Theme::AddImage(off, Theme::ArtCard, Theme::Card);

    RectTransform& icon = PlaceNew(slot.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, entry * 0.68f);
    Engine::UI::Image& picture = Theme::AddImage(icon, setup.icons[size_t(i)].c_str());
    picture.raycastTarget = false;
    if (facts.nativeIcons)
      picture.SetNativeSize();  // the X-ray's pictures are drawn at the size they show
    else
      picture.SetPreserveAspect(true);

    // The badge covers the whole entry, so a tap anywhere on a locked one offers the video.
    RectTransform& ad = Engine::UI::CreateElement("Ad", &slot.transform());
    ad.Stretch();
    Engine::UI::Image& veil = Theme::AddImage(ad, Theme::ArtCard, kLockVeil);
    auto* badge = ad.gameObject().AddComponent<Engine::UI::Button>();
    badge->targetGraphic = &veil;
    Theme::AddPressFeedback(*badge);
    RectTransform& tag = PlaceNew(ad.transform(), "Video", {1.0f, 1.0f}, {-entry.x * 0.2f, -entry.y * 0.16f},
                                  glm::vec2(entry.x * 0.46f, entry.x * 0.36f));
    Theme::AddImage(tag, "Image/Common/IconVideo").raycastTarget = false;

    if (facts.toggles) {
      auto* toggle = slot.gameObject().AddComponent<Engine::UI::Toggle>();
      toggle->targetGraphic = &card;
      toggle->SetInteractable(false);  // until Init opens it
    } else {
      // With no toggle there is no SetOnOrOff call, so the tap goes straight to chose and can play
      // the same tool again and again. The missing toggle is also what sends unlocked down its
      // other branch.
      auto* button = slot.gameObject().AddComponent<Engine::UI::Button>();
      button->targetGraphic = &card;
      Theme::AddPressFeedback(*button);
      button->onClick.Add([self = Engine::Ref<ToolSetEntry>(e)] {
        if (self && !self->IsLocked() && self->bar_) self->bar_->chose(self->index);
      });
    }
    e->objOn = &on.gameObject();
    e->objOff = &off.gameObject();
    e->objAd = &ad.gameObject();
    e->imgIcon = &picture;
    bar->entries_.emplace_back(e);
  }
  // Moved last because the loop still reads the icons, kind and direction from setup. The bar
  // keeps the shrunken entry size and gap, not those passed in.
  bar->setup_ = std::move(setup);
  return *bar;
}

RectTransform& ToolSetBar::Rect() const { return *GetComponent<RectTransform>(); }

ToolSetEntry* ToolSetBar::Entry(int index) const {
  return index >= 0 && index < Count() ? entries_[size_t(index)].get() : nullptr;
}

void ToolSetBar::Start() {
  // The order matters: fitting fills the list that InitEntries reads and corrects the index that
  // ShowChosen copies to shown_, and Init then turns on the entry shown_ names.
  FitToolSetRecord(ToolSetRecord(setup_.kind), setup_.kind, Count());
  InitEntries();
  ShowChosen();
  Init();
}

void ToolSetBar::InitEntries() {
  const GameClient::ToolSetInfo& record = ToolSetRecord(setup_.kind);
  for (int i = 0; i < Count(); ++i) {
    ToolSetEntry* entry = Entry(i);
    const int state = i < int(record.adList.size()) ? record.adList[size_t(i)] : -1;
    if (entry) entry->Init(state, i);
  }
}

void ToolSetBar::ShowChosen() {
  if (!FactsOf(setup_.kind).toggles) return;  // the toilet plays a tool only when asked
  // The inner max keeps the upper bound from falling below the lower one when the bar is empty,
  // which std::clamp does not allow.
  shown_ = std::clamp(ToolSetRecord(setup_.kind).index, 0, std::max(Count() - 1, 0));
  if (setup_.onShow && Count() > 0) setup_.onShow(shown_);
}

void ToolSetBar::Init() {
  if (ToolSetEntry* chosen = Entry(shown_); chosen && FactsOf(setup_.kind).toggles) {
    if (Engine::UI::Toggle* toggle = chosen->Toggle()) {
      // Set without notifying, since the listener would run SetOnOrOff and show the variant a
      // second time. The group therefore has to be told by hand, and the looks refreshed in the
      // loop below.
      toggle->SetIsOnWithoutNotify(true);
      if (group_) group_->NotifyToggleOn(*toggle, false);
    }
  }
  for (const Engine::Ref<ToolSetEntry>& entry : entries_)
    if (entry) entry->Refresh();
}

// ---- [Choice] ----

void ToolSetBar::chose(int index) {
  // Checked before anything is written, so a bad index changes neither the record nor shown_. Both
  // are updated before onShow runs, so a callback that asks for Index() gets the new variant.
  if (index < 0 || index >= Count()) return;
  if (FactsOf(setup_.kind).toggles) ToolSetRecord(setup_.kind).index = index;
  shown_ = index;
  if (setup_.onShow) setup_.onShow(index);
}

// The grant has written the record; the bar follows it: the entry opens and is chosen.
void ToolSetBar::unlocked(int index) {
  // Comes first so that the entry is open and its toggle is in the group before it is switched on.
  InitEntries();
  ToolSetEntry* entry = Entry(index);
  if (!entry) return;
  if (Engine::UI::Toggle* toggle = entry->Toggle()) {
    toggle->SetIsOn(true);  // runs SetOnOrOff(true): chosen and shown
    // Covers a toggle whose listener did not run, for example one that was already on. If it did
    // run, shown_ already equals index and onShow is not called twice.
    if (shown_ != index) chose(index);
  } else {
    chose(index);
  }
  Init();
}

}  // namespace Kestrune::Game
