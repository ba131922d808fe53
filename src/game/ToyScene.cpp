/*
 * Builds a toy's frame in dependency order: the camera first, then the canvas that it draws, then
 * the backdrop and the content area as children of the canvas. The returned struct holds plain
 * pointers to objects that the scene owns.
 */
#include "game/ToyScene.h"

#include "engine/components/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "game/SetMainCamera.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

constexpr float kCameraDistance = 100.0f;

}  // namespace

ToyScene CreateToyScene(const std::string& name, const ToyLook& look) {
  ToyScene scene;
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::CameraComponent::kMainCameraTag);
  // At z -100 with a plane distance of 100, the canvas lies at z 0; the far clip of 400 reaches on
  // to z 300.
  eye->transform().SetPosition({0.0f, 0.0f, -kCameraDistance});
  scene.camera = eye->AddComponent<Engine::CameraComponent>();
  // The orthographic size is half the visible height, so 1920 units give 960.
  scene.camera->camera.orthographicSize = float(Engine::kReferenceHeight) * 0.5f;  // one unit per canvas unit
  scene.camera->camera.farClip = kCameraDistance * 4.0f;
  scene.camera->camera.backgroundColor = look.bottom;

  scene.canvas = &Engine::UI::CreateCanvas(name);
  scene.canvas->renderMode = Engine::UI::RenderMode::ScreenSpaceCamera;
  scene.canvas->worldCamera = scene.camera;
  scene.canvas->planeDistance = kCameraDistance;
  scene.canvas->gameObject().AddComponent<SetMainCamera>();
  scene.root = &scene.canvas->rectTransform();

  GameUI::Theme::Gradient& backdrop = GameUI::Theme::Backdrop(scene.canvas->transform(), "Background");
  backdrop.SetColors(look.top, look.bottom);
  backdrop.raycastTarget = false;  // touches go on to the toy's own pieces, world sprites included

  scene.content = &Engine::UI::CreateLayer(scene.canvas->transform(), "Content");
  // On a canvas 1920 units high, this leaves 1760 for the toy.
  scene.content->Stretch({0.0f, 0.0f, 0.0f, kTopBarSpace});
  return scene;
}

}  // namespace Kestrune::Game
