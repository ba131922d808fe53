// The waiting message for slow operations (sign-in, purchases, the cloud archive): a centred card with a
// small spinner and a text, optionally a video badge, optionally holding the game. One shared instance on
// the top layer; its text can be swapped for a result before a delayed hide.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_WaitTip {
  std::string info;
  bool isAd = false;
  bool isPause = false;
};

struct Props_Component_WaitTip {
  std::string txtInfo;     // the text "Info"
  bool actAdIcon = false;  // shows "AdIcon"
};

class Component_WaitTip : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_WaitTip";

  static void Show(const std::string& tipInfo, bool isShowAd, bool isPauseGame);
  // Closes it after delayTime seconds of unscaled time (0: at once), then runs onDone. With nothing to
  // hide onDone still runs, after the same delay: callers finish their flow there.
  static void Hide(float delayTime, std::function<void()> onDone = {});
  // Replaces the shown text without opening it again.
  static void SetInfo(const std::string& info);
  static Component_WaitTip* Inst() { return mWaitTip.get(); }

  Props_Component_WaitTip props;
  Msg_Component_WaitTip Msg;  // the last one it was opened with

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
  void OnClose() override;

 private:
  static inline Engine::Ref<Component_WaitTip> mWaitTip;
};

}  // namespace Kestrune::GameUI
