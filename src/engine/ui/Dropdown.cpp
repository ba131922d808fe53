/*
 * Clamps the chosen index when it is set, mirrors it in the caption, and builds the open list from
 * scratch in Show. The popup hangs under the root canvas, not under the dropdown, so popup_ is
 * what Hide uses to find and destroy it. A tap on an item goes through SetValue and then Hide,
 * while a tap on the blocker only hides.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Engine::UI {

// Leaves out onValueChanged, popup_ and list_: a copy has no listeners, and its Hide cannot
// destroy the list the original has open.
Dropdown::Dropdown(const Dropdown& other)
    : Copyable(other),
      captionText(other.captionText),
      captionImage(other.captionImage),
      options(other.options),
      listSprite(other.listSprite),
      listColor(other.listColor),
      itemColor(other.itemColor),
      selectedItemColor(other.selectedItemColor),
      itemTextColor(other.itemTextColor),
      itemHeight(other.itemHeight),
      itemFontSize(other.itemFontSize),
      listPadding(other.listPadding),
      value_(other.value_) {}

void Dropdown::RemapClonedRefs(const CloneMap& map) {
  Selectable::RemapClonedRefs(map);
  map.Remap(captionText);
  map.Remap(captionImage);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

// The popup is not a child of the dropdown, so it would stay on screen if it were not closed here.
void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

// With three options 7 becomes 2 and -1 becomes 0; with none the upper bound is held at 0. Setting
// the current value again still refreshes the caption, since options may have been edited, but
// tells no listener.
void Dropdown::set(int value, bool notify) {
  value = std::clamp(value, 0, std::max(0, int(options.size()) - 1));
  if (value == value_) {
    RefreshShownValue();
    return;
  }
  value_ = value;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // options is public and can shrink below value_; the caption is then emptied and the picture
  // switched off.
  const OptionData* shown = value_ < int(options.size()) ? &options[size_t(value_)] : nullptr;
  if (Text* caption = captionText.get()) caption->SetText(shown ? shown->text : std::string());
  if (Image* picture = captionImage.get()) {
    picture->SetSprite(shown ? shown->image : nullptr);
    picture->SetEnabled(shown && shown->image);
  }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

namespace {

RectTransform& element(const std::string& name, Transform& parent, int layer) {
  GameObject* object = GameObject::Create(name, &parent);
  object->SetLayer(layer);
  return *object->AddComponent<RectTransform>();
}

}  // namespace

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = CanvasOf(transform());
  if (!canvas) return;
  Transform& root = const_cast<Canvas&>(canvas->RootCanvas()).transform();
  const int layer = gameObject().Layer();

  // Its own canvas, sorted over everything, covering the root canvas.
  RectTransform& popup = element("Dropdown Popup", root, layer);
  popup.Stretch();
  auto* sorting = popup.gameObject().AddComponent<Canvas>();
  sorting->overrideSorting = true;
  sorting->sortingLayer = canvas->RootCanvas().sortingLayer;
  sorting->sortingOrder = 30000;
  popup_ = &popup.gameObject();

  // Created before the list, so it comes earlier in hierarchy order: the list draws over it and
  // takes pointers first.
  RectTransform& blocker = element("Blocker", popup.transform(), layer);
  blocker.Stretch();
  blocker.gameObject().AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  blocker.gameObject().AddComponent<Button>()->onClick.Add([this] { Hide(); });

  // Under the dropdown, or over it when the canvas ends first.
  popup.ForceUpdate();
  const auto corners = RequireRect(*this).GetWorldCorners();
  const glm::vec3 lowLeft = popup.transform().InverseTransformPoint(corners[0]);
  const glm::vec3 highRight = popup.transform().InverseTransformPoint(corners[2]);
  const float width = highRight.x - lowLeft.x;
  const float height = float(options.size()) * itemHeight + 2.0f * listPadding;
  const Rect area = popup.rect();
  // Five options at 96 with padding 16 need 512 units. If the area starts at -960, a dropdown
  // whose lower edge is at -400 opens below (-920 still fits), and one at -500 opens above (-1020
  // does not).
  const bool below = lowLeft.y - 8.0f - height >= area.y;
  RectTransform& list = element("Dropdown List", popup.transform(), layer);
  // The pivot sits on the edge facing the dropdown, so the list grows away from it whatever its
  // height.
  list.SetPivot({0.0f, below ? 1.0f : 0.0f});
  list.SetSizeDelta({width, height});
  list.transform().SetLocalPosition({lowLeft.x, below ? lowLeft.y - 8.0f : highRight.y + 8.0f, 0.0f});
  Image* panel = list.gameObject().AddComponent<Image>(listSprite);
  panel->SetType(listSprite && listSprite->border != glm::vec4(0.0f) ? ImageType::Sliced : ImageType::Simple);
  panel->SetColor(listColor);
  list_ = &list.gameObject();

  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform& item = element(Format("Item {0}", i), list.transform(), layer);
    item.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    item.SetPivot({0.5f, 1.0f});
    // The anchors span the list's width, so the negative delta insets the item by listPadding on
    // both sides; item 2 starts at -16 - 2 * 96 = -208.
    item.SetSizeDelta({-2.0f * listPadding, itemHeight});
    item.SetAnchoredPosition({0.0f, -listPadding - float(i) * itemHeight});
    Image* background = item.gameObject().AddComponent<Image>();
    background->SetColor(int(i) == value_ ? selectedItemColor : itemColor);
    const int index = int(i);
    item.gameObject().AddComponent<Button>()->onClick.Add([this, index] {
      SetValue(index);
      Hide();
    });
    RectTransform& label = element("Label", item.transform(), layer);
    label.Stretch({28.0f, 0.0f, 28.0f, 0.0f});
    auto* text = label.gameObject().AddComponent<Text>(options[i].text);
    text->raycastTarget = false;
    text->SetFontSize(itemFontSize);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetColor(itemTextColor);
  }
}

// popup_ is cleared at once, so IsExpanded turns false immediately and a second call does nothing.
// The list goes with the popup, its parent.
void Dropdown::Hide() {
  if (GameObject* popup = popup_.get()) Destroy(popup);
  popup_ = nullptr;
  list_ = nullptr;
}

}  // namespace Kestrune::Engine::UI
