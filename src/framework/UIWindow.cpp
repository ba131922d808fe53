/*
 * Carries a component through init, Open and Close: loaded_ decides whether OnInit and OnOpen may
 * run, and open_ lets OnClose run once per open.
 */
#include "framework/UIWindow.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework {

void UIComponent::init(std::string path, bool loaded) {
  path_ = std::move(path);
  loaded_ = loaded;
  if (loaded_) OnInit();
}

void UIComponent::Open(const WindowMessage& message) {
  if (!loaded_) {
    Engine::Log::Error(Engine::Format("[UI] Open: template \"{0}\" did not load", path_));
    return;
  }
  open_ = true;
  gameObject().SetActive(true);
  OnOpen(message);
}

void UIComponent::Close() {
  if (!open_) return;
  // Cleared before OnClose, so a Close called from inside that hook returns at once.
  open_ = false;
  OnClose();
  gameObject().SetActive(false);
}

void UIComponent::DestroySelf() {
  open_ = false;
  Engine::Destroy(&gameObject());
}

}  // namespace Kestrune::Framework
