// The in-game bar over every running toy: a home button that leaves the toy and a settings button that
// unfolds a small panel with the vibration and sound switches. The panel folds itself away three seconds
// after the last tap, and whenever the bar closes.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

class Window_Game : public Framework::UIWindow {
 public:
  static constexpr float AutoCloseSeconds = 3.0f;

  void Close() override;

  void BtnHome();
  void BtnSetting();
  void BtnCloseSetting();
  void AutoCloseSetting();
  void BtnVibration();
  void BtnVolume();

  bool IsSettingOpen() const { return isSettingOpen; }
  bool IsSettingAnim() const { return isSettingAnim; }

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  void refreshIcons();

  Engine::Ref<Engine::UI::RectTransform> rtSettings;
  Engine::Ref<Engine::UI::Image> imgSetting;
  Engine::Ref<Engine::UI::RectTransform> rtBtnSetting;
  Engine::Ref<Engine::UI::RectTransform> rtBtnCloseSetting;
  Engine::Ref<Engine::UI::RectTransform> rtBtnVibration;
  Engine::Ref<Engine::UI::Image> imgVibration;
  Engine::Ref<Engine::UI::RectTransform> rtBtnVolume;
  Engine::Ref<Engine::UI::Image> imgVolume;
  bool isSettingAnim = false;
  bool isSettingOpen = false;
  bool isLeaving = false;  // home was tapped: one report and one fade, however often it is tapped again
  Engine::Tween twCloseSetting;
};

}  // namespace Kestrune::GameUI
