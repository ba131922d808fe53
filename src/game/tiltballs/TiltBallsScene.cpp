// The "TiltBalls" scene: a soft felt tray filling the phone, a handful of glossy pastel balls on it, and the
// walls that hold them. The toy's camera shows ten world units top to bottom, so the balls live in world
// units; the canvas only paints the backdrop behind them.
#include <array>

#include <glm/gtc/constants.hpp>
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
#include "game/tiltballs/Palle.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;  // half the view's height, world units
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr glm::vec2 kTraySize{5.5f, 9.0f};
constexpr float kTrayY = -0.4f;
constexpr float kRim = 0.46f;  // the tray's rim, inside its outline
constexpr int kBalls = 14;
constexpr std::array<const char*, 6> kColours{"Coral", "Mint", "Sky", "Lemon", "Lilac", "Peach"};
constexpr ToyLook kLook{{0.99f, 0.93f, 0.90f, 1.0f}, {0.93f, 0.90f, 0.98f, 1.0f}};

GameObject& wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({at, 0.0f});
  auto* box = wall->AddComponent<Engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetMaterial({0.2f, 0.3f});
  return *wall;
}

void buildBall(Palle& palle, int index, glm::vec2 at, float radius) {
  GameObject* ball = GameObject::Create("Ball" + std::to_string(index));
  ball->transform().SetPosition({at, 0.0f});
  GameObject* shadow = GameObject::Create("Shadow", &ball->transform());
  shadow->transform().SetLocalPosition({0.05f * radius, -0.22f * radius, 0.0f});
  shadow->transform().SetLocalScale(glm::vec3(radius * 2.6f));
  kWorld.AddSprite(*shadow, "Image/TiltBalls/BallShadow", 1);
  const std::string colour = kColours[std::size_t(index) % kColours.size()];
  kWorld.AddSprite(*ball, "Image/TiltBalls/Ball" + colour, 2 + index);
  ball->transform().SetLocalScale(glm::vec3(radius / 0.38f));

  auto* body = ball->AddComponent<Engine::Rigidbody2D>();
  body->SetUseAutoMass(true);
  body->SetDrag(0.25f);
  body->SetFreezeRotation(true);  // the highlight stays where the light is
  auto* collider = ball->AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(0.38f);  // local units: the scale makes it `radius`
  collider->SetMaterial({0.15f, 0.35f});
  auto* drag = ball->AddComponent<Engine::FingerDragBody2D>();
  // Auto mass is only known once the body is in the world: the ball's own, density 1.
  drag->maxForce = 400.0f * glm::pi<float>() * radius * radius;

  auto* item = ball->AddComponent<PalleItem>();
  item->audioClips = {"Audio/TiltBalls/SoftHit", "Audio/TiltBalls/HardHit"};
  item->radius = radius;
  palle.balls.emplace_back(item);
}

void BuildTiltBallsScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;  // the backdrop behind the world

  GameObject* tray = GameObject::Create("Tray");
  tray->transform().SetPosition({0.0f, kTrayY, 0.0f});
  Engine::SpriteRenderer& traySprite = kWorld.AddSprite(*tray, "Image/TiltBalls/Tray", 0);
  traySprite.drawMode = Engine::SpriteDrawMode::Sliced;
  traySprite.size = kTraySize;

  GameObject* controller = GameObject::Create("Palle");
  auto* palle = controller->AddComponent<Palle>();
  palle->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  // The side walls' inner faces meet the tray's rim once Palle puts them at the view's edges.
  const float sideThickness = 2.0f * (kViewSize * 9.0f / 16.0f - (kTraySize.x / 2.0f - kRim));
  palle->WallLeft = Engine::Ref<GameObject>(&wall("WallLeft", {-2.8f, 0.0f}, {sideThickness, 20.0f}));
  palle->WallRight = Engine::Ref<GameObject>(&wall("WallRight", {2.8f, 0.0f}, {sideThickness, 20.0f}));
  const float floorY = kTrayY - kTraySize.y / 2.0f + kRim;
  const float ceilingY = kTrayY + kTraySize.y / 2.0f - kRim;
  wall("Floor", {0.0f, floorY - 0.5f}, {8.0f, 1.0f});
  wall("Ceiling", {0.0f, ceilingY + 0.5f}, {8.0f, 1.0f});

  for (int i = 0; i < kBalls; ++i) {
    const float radius = Engine::Random::Range(0.26f, 0.38f);
    const glm::vec2 at{-1.8f + 0.9f * float(i % 5) + Engine::Random::Range(-0.1f, 0.1f),
                       2.6f - 0.85f * float(i / 5)};
    buildBall(*palle, i, at, radius);
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("TiltBalls", &BuildTiltBallsScene);

}  // namespace Kestrune::Game
