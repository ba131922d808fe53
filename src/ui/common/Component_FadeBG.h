// The full-screen fade between the level list and a toy: it covers the screen in half a second, runs the
// caller's action while covered, uncovers it again and closes. One shared instance on the top layer; a
// new fade restarts from clear and drops the action of the one it interrupts.
#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_FadeBG {
  std::function<void()> OnDone;
};

class Component_FadeBG : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_FadeBG";

  // Without a window manager or template it shows nothing and runs onDone at once.
  static void Show(std::function<void()> onDone);
  static Component_FadeBG* Inst() { return mFadeBG.get(); }

  float duration = 2.0f;  // the whole fade; covering and uncovering take a quarter each

 protected:
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  Engine::UI::CanvasGroup* group();

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Sequence tweenSeq;
  static inline Engine::Ref<Component_FadeBG> mFadeBG;
};

}  // namespace Kestrune::GameUI
