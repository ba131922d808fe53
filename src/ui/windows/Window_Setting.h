// The settings window, opened from the level list: switches for music, sound effects and vibration, the
// contact button, the terms and privacy links and the version text, on a card over the dimmed screen.
#pragma once

#include <string>

#include "framework/UIWindow.h"
#include "ui/windows/Item_Toggle.h"

namespace Kestrune::GameUI {

struct Props_Window_Setting {
  Item_Toggle togMusic;
  Item_Toggle togSound;
  Item_Toggle togVibration;
  bool actVibration = true;
  bool actContact = true;
  bool actLegal = true;
  std::string txtVersion;
};

class Window_Setting : public Framework::UIWindow {
 public:
  const Props_Window_Setting& Props() const { return props; }

  void BtnClose();
  void BtnContact();
  void BtnTerms();
  void BtnPrivacy();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  void bindToggle(const std::string& path, Item_Toggle& toggle);

  Props_Window_Setting props;
  Engine::Ref<Engine::Transform> trmContent;
};

}  // namespace Kestrune::GameUI
