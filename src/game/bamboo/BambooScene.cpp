// The "BambooSticks" scene: a bamboo cup of red-tipped sticks standing on a mossy strip, under a pale
// green sky. The screen's edges and the ground hold whatever spills. World units, ten top to bottom.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/bamboo/Bamboo.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr float kHalfWidth = kViewSize * 9.0f / 16.0f;
constexpr float kGroundTop = -4.2f;
constexpr float kTopBar = kViewSize - 10.0f * 160.0f / 1920.0f;  // the in-game bar's lower edge
constexpr int kSticks = 7;
constexpr glm::vec2 kStick{0.16f, 3.6f};
constexpr float kCupScale = 0.6f;  // a low cup: tilted far enough, the sticks tip out over its rim
constexpr ToyLook kLook{{0.88f, 0.96f, 0.90f, 1.0f}, {0.99f, 0.96f, 0.88f, 1.0f}};

void box(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({at, 0.0f});
  auto* collider = wall->AddComponent<Engine::BoxCollider2D>();
  collider->SetSize(size);
  collider->SetMaterial({0.5f, 0.1f});
}

void BuildBambooScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;

  GameObject* grove = GameObject::Create("Grove");
  grove->transform().SetLocalScale(glm::vec3(2.0f * kHalfWidth / 5.4f));
  kWorld.AddSprite(*grove, "Image/Bamboo/Grove", -5);

  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0.0f, kGroundTop - 0.55f, 0.0f});
  Engine::SpriteRenderer& groundLook = kWorld.AddSprite(*ground, "Image/Bamboo/Ground", 0);
  groundLook.drawMode = Engine::SpriteDrawMode::Sliced;
  groundLook.size = {2.0f * kHalfWidth + 0.4f, 1.3f};

  // The screen's edges, just outside it, and the ground.
  box("Floor", {0.0f, kGroundTop - 0.5f}, {8.0f, 1.0f});
  box("Ceiling", {0.0f, kTopBar + 0.5f}, {8.0f, 1.0f});
  box("EdgeLeft", {-kHalfWidth - 0.5f, 0.0f}, {1.0f, 12.0f});
  box("EdgeRight", {kHalfWidth + 0.5f, 0.0f}, {1.0f, 12.0f});

  // The cup: its inside behind the sticks, its outside in front, three thin walls between.
  GameObject* cupBack = GameObject::Create("CupBack");
  cupBack->transform().SetPosition({0.0f, kGroundTop + 1.25f * kCupScale, 0.0f});
  cupBack->transform().SetLocalScale({1.0f, kCupScale, 1.0f});
  kWorld.AddSprite(*cupBack, "Image/Bamboo/CupBack", 1);
  GameObject* cupFront = GameObject::Create("CupFront");
  cupFront->transform().SetPosition({0.0f, kGroundTop + 1.25f * kCupScale, 0.0f});
  cupFront->transform().SetLocalScale({1.0f, kCupScale, 1.0f});
  kWorld.AddSprite(*cupFront, "Image/Bamboo/CupFront", 40);
  const float cupWall = 2.15f * kCupScale;
  box("CupLeft", {-0.95f, kGroundTop + cupWall / 2.0f}, {0.1f, cupWall});
  box("CupRight", {0.95f, kGroundTop + cupWall / 2.0f}, {0.1f, cupWall});

  GameObject* controller = GameObject::Create("Bamboo");
  auto* bamboo = controller->AddComponent<Bamboo>();
  bamboo->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  bamboo->acBird = "Audio/Bamboo/Birds";

  for (int i = 0; i < kSticks; ++i) {
    GameObject* stick = GameObject::Create("BambooItem" + std::to_string(i));
    const glm::vec2 at{-0.6f + 0.2f * float(i), kGroundTop + kStick.y / 2.0f + 0.02f + Engine::Random::Range(0.0f, 0.4f)};
    stick->transform().SetPosition({at, 0.0f});
    stick->transform().SetLocalEulerAngles({0.0f, 0.0f, Engine::Random::Range(-6.0f, 6.0f)});
    Engine::SpriteRenderer& look = kWorld.AddSprite(*stick, "Image/Bamboo/Stick", 2 + i);
    look.drawMode = Engine::SpriteDrawMode::Sliced;
    look.size = kStick;
    auto* body = stick->AddComponent<Engine::Rigidbody2D>();
    body->SetUseAutoMass(true);
    body->SetAngularDrag(0.4f);
    auto* collider = stick->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(kStick - glm::vec2(0.01f));
    collider->SetMaterial({0.35f, 0.15f});
    // The stick's mass (density 1); auto mass is only known once it is in the world.
    stick->AddComponent<Engine::FingerDragBody2D>()->maxForce = 300.0f * kStick.x * kStick.y;
    auto* item = stick->AddComponent<BambooItem>();
    item->acBamboo = "Audio/Bamboo/Clack";
    bamboo->sticks.emplace_back(item);
    bamboo->homes.push_back(at);
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("BambooSticks", &BuildBambooScene);

}  // namespace Kestrune::Game
