// The "Magnets" scene: two disc magnets, red face up, on a pale steel board with a scatter of steel
// bearings. Each magnet pulls the bearings and the other magnet; turned over it pushes them. Walls just
// outside the view keep everything on the board. World units, ten top to bottom; no gravity (the board
// lies flat).
#include <memory>
#include <string>

#include <glm/geometric.hpp>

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
constexpr int kBearings = 18;
constexpr glm::vec2 kMagnetsAt[] = {{-1.1f, 0.8f}, {1.1f, -0.8f}};
constexpr float kBoardInset = 0.12f;  // the board's raised rim, inside which everything rolls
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
  rigidbody->SetDrag(5.0f);  // a heavy disc on felt: it slides to the other, it is not flung past it
  rigidbody->SetFreezeRotation(true);
  auto* collider = root->AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(kMagnetRadius);
  collider->SetMaterial({0.3f, 0.2f});
  auto* pull = root->AddComponent<Engine::Magnet2D>();
  pull->radius = 3.0f;  // a reach of about half the board, so swept-up bearings and loose ones both show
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
  auto* drag = root->AddComponent<MagnetDrag>();
  drag->mainCamera = Engine::Ref<Engine::CameraComponent>(&camera);
  drag->rim = kMagnetRadius + kBoardInset;
  drag->topBar = kViewSize - kTopBar;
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
  // The board's rim keeps magnets and bearings on the board, clear of the screen's edge and the bar.
  const float left = -kHalfWidth + kBoardInset, right = kHalfWidth - kBoardInset;
  const float bottom = -kViewSize + kBoardInset, top = kTopBar - kBoardInset;
  const struct {
    glm::vec2 at, size;
  } rims[] = {{{0.0f, top + 0.5f}, {2.0f * kHalfWidth, 1.0f}},
              {{0.0f, bottom - 0.5f}, {2.0f * kHalfWidth, 1.0f}},
              {{left - 0.5f, (top + bottom) / 2.0f}, {1.0f, top - bottom + 2.0f}},
              {{right + 0.5f, (top + bottom) / 2.0f}, {1.0f, top - bottom + 2.0f}}};
  for (const auto& rim : rims) {
    GameObject* wall = GameObject::Create("Rim");
    wall->transform().SetPosition({rim.at, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize(rim.size);
  }

  buildMagnet(0, kMagnetsAt[0], *toy.camera);
  buildMagnet(1, kMagnetsAt[1], *toy.camera);
  // Spread over the whole board in loose rows, so an untouched board already has something to sweep up.
  for (int i = 0; i < kBearings; ++i) {
    const float row = static_cast<float>(i / 3), col = static_cast<float>(i % 3);
    glm::vec2 at{-1.8f + 1.8f * col + Engine::Random::Range(-0.5f, 0.5f),
                 3.5f - 1.45f * row + Engine::Random::Range(-0.3f, 0.3f)};
    for (const glm::vec2 magnet : kMagnetsAt)  // never under a magnet
      if (glm::distance(at, magnet) < kMagnetRadius + 0.3f) at.x += at.x < magnet.x ? -0.9f : 0.9f;
    buildBearing(i, at);
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Magnets", &BuildMagnetsScene);

}  // namespace Kestrune::Game
