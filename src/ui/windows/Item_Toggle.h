// Item_Toggle: the on/off switch of the settings window, a props object of its own bound to a child
// element: its "On" and "Off" children show the state and the element's own button flips it. The owner
// commits the props in OnCommit and hears the new state in OnChange.
#pragma once

#include <functional>

namespace Kestrune::GameUI {

class Item_Toggle {
 public:
  bool actOn = false;
  bool actOff = true;
  std::function<void()> btnClick;
  bool isOn = false;
  std::function<void()> OnCommit;
  std::function<void(bool)> OnChange;

  // Shows the state without telling OnChange.
  void Set(bool on, std::function<void()> onCommit, std::function<void(bool)> onChange);
  void RefreshUI();
  void OnClick();

 private:
  void show();
};

}  // namespace Kestrune::GameUI
