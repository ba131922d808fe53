/*
 * Holds a switch's state and its two mirrored faces; setting, refreshing and tapping all update
 * the faces before the owner's commit runs, and a tap then reports the new state.
 */
#include "ui/windows/Item_Toggle.h"

namespace Kestrune::GameUI {

void Item_Toggle::Set(bool on, std::function<void()> onCommit, std::function<void(bool)> onChange) {
  isOn = on;
  OnCommit = std::move(onCommit);
  OnChange = std::move(onChange);
  btnClick = [this] { OnClick(); };
  show();
  if (OnCommit) OnCommit();
}

void Item_Toggle::RefreshUI() {
  show();
  if (OnCommit) OnCommit();
}

void Item_Toggle::OnClick() {
  isOn = !isOn;
  show();
  if (OnCommit) OnCommit();
  if (OnChange) OnChange(isOn);
}

void Item_Toggle::show() {
  actOn = isOn;
  actOff = !isOn;
}

}  // namespace Kestrune::GameUI
