// The quiet pack's offer: two endlessly scrolling strips of the locked (quiet) toys and the way to the
// free-try video. It dims what lies behind it and shows a floating ad slot while open.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameClient {
class LevelInfo;
}

namespace Kestrune::GameUI {

struct Msg_Window_QuietPack {
  GameClient::LevelInfo* info = nullptr;  // the level that led here; handed on to the free-try window
};

class Window_QuietPack : public Framework::UIWindow {
 public:
  static constexpr float StripEndX = -1850.0f;
  static constexpr float StripRestartX = 3750.0f;

  Msg_Window_QuietPack Msg;

  void Hide();
  void BtnFreeTry();
  void BtnBack();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  void loopStrip1();

  Engine::Ref<Engine::Transform> trmCenter1;
  Engine::Ref<Engine::Transform> trmCenter2;
};

}  // namespace Kestrune::GameUI
