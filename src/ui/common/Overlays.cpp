/*
 * Common groundwork for the overlays: checking that one can be made, putting it on top and
 * preparing a template's root. A failed check logs the template's path and returns nullptr, which
 * callers must test.
 */
#include "ui/common/Overlays.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"

namespace Kestrune::GameUI::detail {

Framework::WindowManager* OverlayManager(std::string_view templatePath) {
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  if (!manager) {
    Engine::Log::Error(Engine::Format("[UI] {0}: no window manager", std::string(templatePath)));
    return nullptr;
  }
  if (!Engine::Templates::Exists(templatePath)) {
    Engine::Log::Error(Engine::Format("[UI] {0}: no such template", std::string(templatePath)));
    return nullptr;
  }
  return manager;
}

void PlaceOnTop(Framework::UIComponent& overlay) {
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  if (!manager) return;
  overlay.SetParent(&manager->TopLayer());
  // Order counts among siblings, so this follows the change of parent; the last sibling draws over
  // the others.
  overlay.transform().SetAsLastSibling();
}

Engine::UI::RectTransform& OverlayRoot(Engine::GameObject& root) {
  root.SetLayer(Engine::Layers::kUI);
  auto* rect = root.GetComponent<Engine::UI::RectTransform>();
  // An existing rect is reused, so the root never gets a second one here.
  if (!rect) rect = root.AddComponent<Engine::UI::RectTransform>();
  rect->Stretch();
  return *rect;
}

}  // namespace Kestrune::GameUI::detail
