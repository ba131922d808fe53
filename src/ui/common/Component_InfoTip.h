// A message that fades in, rises from "OriginPos" to the height of "TargetPos" and fades out again, then
// goes; every call makes a new one.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_InfoTip {
  std::string info;
};

struct Props_Component_InfoTip {
  std::string txtInfo;  // the text "Info"
};

class Component_InfoTip : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_InfoTip";

  static void Show(const std::string& tipInfo);

  Props_Component_InfoTip props;
  float duration = 2.0f;  // fading in takes a tenth of it, fading out three tenths

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  Engine::UI::CanvasGroup* group();

  Engine::Ref<Engine::Transform> trmInfo, trmOriginPos, trmTargetPos;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Sequence tweenSeq;
};

}  // namespace Kestrune::GameUI
