// The screen of a running toy: the in-game bar over the toy's scene. Entering it counts a toy played and
// may bring an interstitial; leaving it drops the toy's scene.
#pragma once

#include "framework/ScreenView.h"

namespace Kestrune::GameUI {

class ScreenView_Game : public Framework::ScreenView {
 public:
  ScreenView_Game();

  void BeginInit() override;
  void BeginExit() override;
};

}  // namespace Kestrune::GameUI
