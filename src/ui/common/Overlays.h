// What the common overlays share: the window manager they are made by (only once their template is
// there), their shared instances kept by weak handle, and the root every overlay template starts from.
#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/WindowManager.h"

namespace Kestrune::GameUI::detail {

// The window manager when there is one and the template is registered; nullptr, logged, otherwise.
Framework::WindowManager* OverlayManager(std::string_view templatePath);

// The shared instance in `slot`, made on first use, and again when the UI root it lived on has gone
// (a new App); nullptr when it cannot be made or its template did not load.
template <typename T>
T* SharedOverlay(Engine::Ref<T>& slot, std::string_view templatePath) {
  if (T* live = slot.get()) return live->IsLoaded() ? live : nullptr;
  Framework::WindowManager* manager = OverlayManager(templatePath);
  if (!manager) return nullptr;
  T* made = manager->CreateComponent<T>(templatePath);
  slot = made;
  return made->IsLoaded() ? made : nullptr;
}

// A new instance per call under the top layer; nullptr when it cannot be made.
template <typename T>
T* NewOverlay(std::string_view templatePath) {
  Framework::WindowManager* manager = OverlayManager(templatePath);
  if (!manager) return nullptr;
  T* made = manager->CreateComponent<T>(templatePath, &manager->TopLayer());
  if (made->IsLoaded()) return made;
  made->DestroySelf();
  return nullptr;
}

// Under the top layer, drawn after everything already there.
void PlaceOnTop(Framework::UIComponent& overlay);

// A template's root as a UI element stretched over whatever it is placed under.
Engine::UI::RectTransform& OverlayRoot(Engine::GameObject& root);

}  // namespace Kestrune::GameUI::detail
