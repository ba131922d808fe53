/*
 * Shows the loading picture at full opacity, and hides it by fading its canvas group and then
 * deactivating the object, with fade_ holding the running tween so that a new call can stop it.
 */
#include "ui/startup/Window_Loading.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UITweens.h"
#include "plugin/util/Utility.h"
#include "ui/startup/LaunchScene.h"

namespace Kestrune::GameUI {

void Window_Loading::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void Window_Loading::Show() {
  // A fade still running would hide the screen again just after it was asked back.
  fade_.Kill();
  // A finished fade leaves the alpha at 0, so activating the object alone would show nothing.
  if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1.0f);
  if (Engine::UI::Text* title = txtTitle.get()) title->SetText(Plugin::Util::Utility::Kit_Local(GameTitle));
  gameObject().SetActive(true);
}

void Window_Loading::Hide(float durationTime) {
  Engine::UI::CanvasGroup* group = canvasGroup.get();
  if (!group) {
    gameObject().SetActive(false);
    return;
  }
  fade_.Kill();
  fade_ = Engine::UI::DOFade(*group, 0.0f, durationTime).SetUpdate(true).OnComplete([this] {
    gameObject().SetActive(false);
  });
}

}  // namespace Kestrune::GameUI
