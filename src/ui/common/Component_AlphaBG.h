// The dimming background behind a pop-up window: one shared instance that moves under whichever window
// showed it last, as that window's first child, and holds the game while it is open.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_AlphaBG {
  float AlphaBG = 0.0f;
};

struct Props_Component_AlphaBG {
  Engine::Color colBG{0.0f, 0.0f, 0.0f, 0.0f};  // the image "AlphaBG"
};

class Component_AlphaBG : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_AlphaBG";

  // Under parent (a window's root) as its first child, drawn behind the window's content.
  static void Show(Engine::Transform& parent, float alphaBG);
  static void Hide();
  // The shared instance once made, else nullptr.
  static Component_AlphaBG* Inst() { return mAlphaBG.get(); }

  Props_Component_AlphaBG props;

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
  void OnClose() override;

 private:
  static inline Engine::Ref<Component_AlphaBG> mAlphaBG;
};

}  // namespace Kestrune::GameUI
