// The loading screen: a full-screen picture in the first scene ("Launch") that the start window shows
// while the client starts and fades away when it closes. Reached through Window_Loading::Inst() while that
// scene is up. The scene is built before the client has its texts, so the title is localised on Show.
#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "plugin/util/Singleton.h"

namespace Kestrune::GameUI {

class Window_Loading : public Plugin::Util::Singleton<Window_Loading> {
 public:
  // Set by the scene; otherwise the group on the loading screen's own object, if any.
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Text> txtTitle;  // shows Kit_Local(GameTitle)

  void Show();
  // Without a canvas group it goes at once; with one it fades out over durationTime seconds of unscaled
  // time and is hidden when the fade ends.
  void Hide(float durationTime);

 protected:
  void Awake() override;

 private:
  Engine::Tween fade_;
};

}  // namespace Kestrune::GameUI
