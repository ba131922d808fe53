// The pause window: shown when an interstitial interrupts a toy, it holds the game's time still behind
// a dimmed card until the player taps Continue.
#pragma once

#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

class Window_GamePause : public Framework::UIWindow {
 public:
  void BtnContinue();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
  void OnClose() override;
};

}  // namespace Kestrune::GameUI
