// The free-try offer: a rewarded video that opens every quiet toy for ten minutes (ModPlayer's free-try
// time). It dims what lies behind it and shows a floating ad slot while open.
#pragma once

#include "framework/UIWindow.h"

namespace Kestrune::GameClient {
class LevelInfo;
}

namespace Kestrune::GameUI {

struct Msg_Window_FreeTry {
  GameClient::LevelInfo* info = nullptr;  // the level that led to the offer
};

class Window_FreeTry : public Framework::UIWindow {
 public:
  Msg_Window_FreeTry Msg;

  void Hide();
  void BtnAd();
  void BtnBack();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
};

}  // namespace Kestrune::GameUI
