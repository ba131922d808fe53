// The frame-rate readout: while the client's ShowFPS is on, its text in the upper left corner, above every
// window. It sits on a canvas of its own nested in the window manager's top layer.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace Kestrune::GameUI {

class FpsOverlay : public Engine::Component {
 public:
  static constexpr int SortingOrder = 299;  // the top layer's own order is 200; nothing in it goes higher

  // Made once under the window manager's top layer (nullptr without a window manager).
  static FpsOverlay* Install();

  Engine::UI::Text* Label() const { return label_.get(); }

 protected:
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::UI::Text> label_;
};

}  // namespace Kestrune::GameUI
