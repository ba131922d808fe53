/*
 * Sends pointer clicks and scripted presses through one check before listeners run.
 */
#include "engine/ui/Button.h"

namespace Kestrune::Engine::UI {

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace Kestrune::Engine::UI
