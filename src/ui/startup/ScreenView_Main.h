// The level-list screen, the one the launcher enters first. Its first entry starts the client behind the
// start window; every later entry (coming back from a toy) shows the main window again.
#pragma once

#include "framework/ScreenView.h"

namespace Kestrune::GameUI {

class ScreenView_Main : public Framework::ScreenView {
 public:
  ScreenView_Main();

  void BeginInit() override;
  void BeginExit() override;

 private:
  static void OnStartDone();
};

}  // namespace Kestrune::GameUI
