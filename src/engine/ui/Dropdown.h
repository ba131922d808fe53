// Dropdown: shows the chosen option in its caption; a tap opens the list of options below it (above when
// there is no room), drawn over the whole canvas with a blocker behind it that closes the list when
// tapped. Picking an option closes the list and, when the value changed, tells the listeners.
// SetValueWithoutNotify sets it from saved state quietly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

struct OptionData {
  std::string text;
  std::shared_ptr<const Sprite> image;
};

class Dropdown : public Copyable<Dropdown, Selectable> {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other);  // a copy starts closed

  Ref<Text> captionText;
  Ref<Image> captionImage;
  std::vector<OptionData> options;
  UIEvent<int> onValueChanged;

  // How the open list looks.
  std::shared_ptr<const Sprite> listSprite;  // sliced
  Color listColor{1.0f};
  Color itemColor{1.0f, 1.0f, 1.0f, 0.0f};
  Color selectedItemColor{0.86f, 0.95f, 0.91f, 1.0f};
  Color itemTextColor{0.36f, 0.32f, 0.42f, 1.0f};
  float itemHeight = 96.0f;
  float itemFontSize = 40.0f;
  float listPadding = 16.0f;

  int Value() const { return value_; }
  void SetValue(int value) { set(value, true); }
  void SetValueWithoutNotify(int value) { set(value, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option's text (and picture) in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return bool(popup_); }
  // The open list, for tests and styling: its items are children named "Item 0", "Item 1", ...
  GameObject* List() const { return list_.get(); }

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  void set(int value, bool notify);

  int value_ = 0;
  Ref<GameObject> popup_;
  Ref<GameObject> list_;
};

}  // namespace Kestrune::Engine::UI
