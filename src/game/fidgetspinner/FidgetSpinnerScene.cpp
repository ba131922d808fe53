// The "FidgetSpinner" scene: a glossy spinner on a round mat in the world under an orthographic camera. Its
// lobes are the grip that spins it, its cap the handle that moves it.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/fidgetspinner/Spinner.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr float kStartSpeed = 1.5f;  // it is turning gently when the toy opens
constexpr ToyLook kLook{{0.95f, 0.90f, 1.0f, 1.0f}, {1.0f, 0.93f, 0.90f, 1.0f}};

void BuildFidgetSpinnerScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);

  GameObject* mat = GameObject::Create("Mat");
  mat->transform().SetPosition({0.0f, -0.3f, 0.0f});
  mat->AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/FidgetSpinner/Mat"))->sortingOrder = 1;

  GameObject* body = GameObject::Create("Spinner");
  body->transform().SetPosition({0.0f, -0.3f, 0.0f});
  GameObject* picture = GameObject::Create("Body", &body->transform());
  picture->AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/FidgetSpinner/Spinner"))->sortingOrder = 2;

  // The grip and the cap carry no pictures, so fingers find them by their circles; the cap lies nearer.
  GameObject* grip = GameObject::Create("Grip", &body->transform());
  grip->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.65f);
  grip->AddComponent<SpinnerItem>();
  GameObject* hub = GameObject::Create("Hub", &body->transform());
  hub->transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
  hub->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.45f);
  auto* drag = hub->AddComponent<SpinnerDrag>();
  drag->GameCamera = toy.camera;
  drag->trmTarget = &body->transform();

  GameObject* root = GameObject::Create("SpinnerGame");
  root->AddComponent<LoopingSound>();
  auto* spinner = root->AddComponent<Spinner>();
  spinner->GameCamera = toy.camera;
  spinner->trmTarget = &body->transform();
  spinner->acSpinner = "Audio/FidgetSpinner/Whirr";
  spinner->Speed = kStartSpeed;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("FidgetSpinner", &BuildFidgetSpinnerScene);

}  // namespace Kestrune::Game
