// The "Magnets" scene: two disc magnets, red face up, on a pale steel board with a scatter of steel
// bearings. Each magnet pulls the bearings and the other magnet; turned over it pushes them. Walls just
// outside the view keep everything on the board. World units, ten top to bottom; no gravity (the board
// lies flat).
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/gestures/Selectable.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Magnet2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/magnets/Magnet.h"
#include "game/magnets/MagnetDrag.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr float kHalfWidth = kViewSize * 9.0f / 16.0f;
constexpr float kTopBar = kViewSize - 10.0f * 160.0f / 1920.0f;
constexpr float kMagnetRadius = 0.57f;
constexpr int kBearings = 10;
constexpr ToyLook kLook{{0.93f, 0.93f, 0.99f, 1.0f}, {0.97f, 0.93f, 0.95f, 1.0f}};

void buildMagnet(int index, glm::vec2 at, Engine::CameraComponent& camera) {
  GameObject* root = GameObject::Create("Magnet" + std::to_string(index));
  root->transform().SetPosition({at, 0.0f});
  GameObject* shadow = GameObject::Create("Shadow", &root->transform());
  shadow->transform().SetLocalPosition({0.05f, -0.1f, 0.0f});
  kWorld.AddSprite(*shadow, "Image/Magnets/Shadow", 8);
  GameObject* body = GameObject::Create("Body", &root->transform());
  Engine::SpriteRenderer& face = kWorld.AddSprite(*body, "Image/Magnets/FaceRed", 10 + index);

  auto* rigidbody = root->AddComponent<Engine::Rigidbody2D>();
  rigidbody->SetUseAutoMass(true);
  rigidbody->SetDrag(3.0f);
  rigidbody->SetFreezeRotation(true);
  auto* collider = root->AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(kMagnetRadius);
  collider->SetMaterial({0.3f, 0.2f});
  auto* pull = root->AddComponent<Engine::Magnet2D>();
  pull->radius = 4.0f;
  pull->strength = 12.0f;
  root->AddComponent<Engine::Selectable>();

  auto* magnet = root->AddComponent<Magnet>();
  magnet->magnet = Engine::Ref<Engine::Magnet2D>(pull);
  magnet->target = Engine::Ref<GameObject>(body);
  magnet->face = Engine::Ref<Engine::SpriteRenderer>(&face);
  magnet->pullFace = kWorld.Art("Image/Magnets/FaceRed");
  magnet->pushFace = kWorld.Art("Image/Magnets/FaceBlue");
  magnet->flipSound = "Audio/Magnets/Flip";
  magnet->magnetSound = "Audio/Magnets/Clack";
  root->AddComponent<MagnetDrag>()->mainCamera = Engine::Ref<Engine::CameraComponent>(&camera);
}

void buildBearing(int index, glm::vec2 at) {
  GameObject* bearing = GameObject::Create("Bearing" + std::to_string(index));
  bearing->transform().SetPosition({at, 0.0f});
  kWorld.AddSprite(*bearing, "Image/Magnets/Bearing", 5);
  auto* body = bearing->AddComponent<Engine::Rigidbody2D>();
  body->SetUseAutoMass(true);
  body->SetDrag(3.0f);
  auto* collider = bearing->AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(0.13f);
  collider->SetDensity(6.0f);  // heavy steel: gathered by the magnets, not flung at them
  collider->SetMaterial({0.2f, 0.3f});
}

void BuildMagnetsScene(Engine::Scene&) {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;

  GameObject* board = GameObject::Create("Board");
  board->transform().SetPosition({0.0f, (kTopBar - kViewSize) / 2.0f, 0.0f});
  Engine::SpriteRenderer& boardLook = kWorld.AddSprite(*board, "Image/Magnets/Table", 0);
  boardLook.drawMode = Engine::SpriteDrawMode::Sliced;
  boardLook.size = {2.0f * kHalfWidth - 0.1f, kTopBar + kViewSize - 0.1f};

  GameObject::Create("Walls")->AddComponent<SideBoxCollider2D>()->mainCamera =
      Engine::Ref<Engine::CameraComponent>(toy.camera);

  buildMagnet(0, {-1.1f, 0.8f}, *toy.camera);
  buildMagnet(1, {1.1f, -0.8f}, *toy.camera);
  for (int i = 0; i < kBearings; ++i)
    buildBearing(i, {Engine::Random::Range(-2.3f, 2.3f), i < kBearings / 2 ? Engine::Random::Range(2.2f, 3.6f)
                                                                           : Engine::Random::Range(-4.4f, -2.8f)});
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Magnets", &BuildMagnetsScene);

}  // namespace Kestrune::Game
