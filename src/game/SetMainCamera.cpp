/*
 * Points the object's canvas at the main camera in Awake, and again in Start if it still has none.
 */
#include "game/SetMainCamera.h"

#include "engine/components/CameraComponent.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Game {

void SetMainCamera::Awake() { apply(); }

void SetMainCamera::Start() {
  if (auto* canvas = GetComponent<Engine::UI::Canvas>(); canvas && !canvas->worldCamera) apply();
}

void SetMainCamera::apply() {
  auto* canvas = GetComponent<Engine::UI::Canvas>();
  auto* camera = Engine::CameraComponent::Main();
  // Without a camera the render mode stays unchanged too.
  if (!canvas || !camera) return;
  canvas->renderMode = Engine::UI::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
}

}  // namespace Kestrune::Game
