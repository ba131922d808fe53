/*
 * Connects the client and plugin layers to the game's UI without either having to know the window
 * and screen managers. InstallClientUi registers an adapter for the client's UI interface and
 * three free functions that answer the plugin utility's questions about root size, hits and
 * corners. The adapter holds no state: calls go straight to the tip, wait and fade components or
 * to the manager singletons, which are looked up anew on each call. Installing therefore touches
 * no manager, and a call made while one is absent is logged or answered with an empty result or a
 * default.
 */
#include "ui/common/ClientUiShell.h"

#include <memory>
#include <vector>

#include "client/ClientUi.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScreenView.h"
#include "framework/WindowManager.h"
#include "plugin/util/SceneUtility.h"
#include "ui/common/Component_CommonTip.h"
#include "ui/common/Component_FadeBG.h"
#include "ui/common/Component_WaitTip.h"

namespace Kestrune::GameUI {
namespace {

using GameClient::RectCorners;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;

// Mapped case by case, so the two enums need not share numeric values; a new client layer needs
// its own case here.
Framework::UILayer frameworkLayer(GameClient::UILayer layer) {
  switch (layer) {
    case GameClient::UILayer::Bottom: return Framework::UILayer::Bottom;
    case GameClient::UILayer::Center: return Framework::UILayer::Center;
    case GameClient::UILayer::Top: return Framework::UILayer::Top;
  }
  // A value that matches no case lands on the bottom layer.
  return Framework::UILayer::Bottom;
}

class ClientUiShell : public GameClient::ClientUi {
 public:
  void ShowTip(const std::string& text) override { Component_CommonTip::Show(text); }
  void ShowWait(const std::string& text) override { Component_WaitTip::Show(text, false, false); }
  void SetWaitInfo(const std::string& text) override { Component_WaitTip::SetInfo(text); }
  void HideWait(float delaySeconds, Done onDone) override { Component_WaitTip::Hide(delaySeconds, std::move(onDone)); }
  void Fade(Done onDone) override { Component_FadeBG::Show(std::move(onDone)); }

  void ShowScreen(ScreenViewEnum screen) override {
    // Without a manager the request is logged and dropped, not queued for later.
    if (Framework::ScreenManager* screens = Framework::ScreenManager::Inst()) screens->Navigate(screen);
    else Engine::Log::Error(Engine::Format("[UI] ShowScreen {0}: no screen manager", int(screen)));
  }

  void ShowWindow(WindowEnum window, GameClient::UILayer layer) override {
    Framework::WindowManager* manager = Framework::WindowManager::Inst();
    if (!manager) {
      Engine::Log::Error(Engine::Format("[UI] ShowWindow {0}: no window manager", int(window)));
      return;
    }
    // Callers choose only the window and its layer; the mask reset and the history entry are the
    // same for all windows opened this way.
    manager->ShowWindow(window, {}, frameworkLayer(layer), {.resetMask = true, .recordHistory = true});
  }

  std::optional<RectCorners> TopLayerCorners() override {
    Framework::WindowManager* manager = Framework::WindowManager::Inst();
    // An empty result is not logged, so the caller has to expect it.
    if (!manager) return std::nullopt;
    const Engine::UI::RectTransform* rect = Engine::UI::RectOf(manager->TopLayer());
    if (!rect) return std::nullopt;
    // Both list lower left, upper left, upper right, lower right.
    const auto corners = rect->GetWorldCorners();
    return RectCorners{corners[0], corners[1], corners[2], corners[3]};
  }

  // The camera that draws the top layer, since its corners are in that camera's world; none for an overlay
  // canvas, whose world is the screen's pixels. The scene's main camera never draws the UI: its view put
  // every placed ad in the wrong quarter of the screen.
  const Engine::CameraComponent* MainCamera() override {
    Framework::WindowManager* manager = Framework::WindowManager::Inst();
    // A missing manager also leaves the canvas null, so the one check below covers both cases.
    const Engine::UI::Canvas* canvas = manager ? Engine::UI::CanvasOf(manager->TopLayer()) : nullptr;
    if (!canvas) return nullptr;
    // Mode and camera are read from the root canvas, as the layer's own canvas may be nested in
    // another.
    const Engine::UI::Canvas& root = canvas->RootCanvas();
    if (root.renderMode == Engine::UI::RenderMode::ScreenSpaceOverlay) return nullptr;
    return root.worldCamera.get();
  }
};

glm::vec2 uiRootSize() {
  if (Framework::WindowManager* manager = Framework::WindowManager::Inst())
    if (const Engine::UI::RectTransform* rect = Engine::UI::RectOf(manager->Layer(Framework::UILayer::Bottom)))
      return rect->Size();
  // Reached when the manager or the bottom layer's rectangle is missing, so callers still get a
  // usable size.
  return {float(Engine::kReferenceWidth), float(Engine::kReferenceHeight)};
}

Engine::GameObject* uiHit(glm::vec2 screenPoint) {
  std::vector<Engine::PointerHit> hits;
  Engine::UI::EventSystem::Raycaster()->Raycast(screenPoint, hits);
  // Only the first hit counts, and the empty check must come before front().
  return hits.empty() ? nullptr : Engine::PointerTargets::Find(hits.front().target);
}

// The corners form one flat list, four per rectangle: three rectangles give twelve points, none
// gives an empty list.
std::vector<glm::vec3> uiWorldCorners(const Engine::GameObject& object) {
  std::vector<glm::vec3> corners;
  for (const Engine::UI::RectTransform* rect : object.GetComponentsInChildren<Engine::UI::RectTransform>())
    for (const glm::vec3& corner : rect->GetWorldCorners()) corners.push_back(corner);
  return corners;
}

}  // namespace

void InstallClientUi() {
  GameClient::ClientUi::Install(std::make_unique<ClientUiShell>());
  Plugin::Util::Utility::SetUIRootSizeProvider(&uiRootSize);
  Plugin::Util::Utility::SetUIHitProvider(&uiHit);
  Plugin::Util::Utility::SetUIWorldCornersProvider(&uiWorldCorners);
}

// Mirrors InstallClientUi: a provider added there must be cleared here too.
void UninstallClientUi() {
  GameClient::ClientUi::Install(nullptr);
  Plugin::Util::Utility::SetUIRootSizeProvider({});
  Plugin::Util::Utility::SetUIHitProvider({});
  Plugin::Util::Utility::SetUIWorldCornersProvider({});
}

}  // namespace Kestrune::GameUI
