// A short message on a dark pill in the upper third of the screen that fades away by itself; every call
// makes a new one, so several can be on screen at once.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_CommonTip {
  std::string info;
};

struct Props_Component_CommonTip {
  std::string txtInfo;  // the text "Content/Info"
};

class Component_CommonTip : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_CommonTip";
  static constexpr float kFadeSeconds = 3.0f;

  static void Show(const std::string& tipInfo);

  Props_Component_CommonTip props;

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  Engine::UI::CanvasGroup* group();
  // Sizes the pill to its text, up to a width that leaves the screen's edges free.
  void fitPill();

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Tween fade_;
};

}  // namespace Kestrune::GameUI
