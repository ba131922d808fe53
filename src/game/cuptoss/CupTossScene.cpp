// The "CupToss" scene: a ball waiting on a wooden floor, a dashed throw line above it and four cups on little
// shelves higher up (one shown at a time), walls just outside the view, and the score at the top.
//
// Sections: [Look] · [Pieces] · [Cups] · [Scene]
#include <memory>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/cuptoss/PitchManager.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr float kFloorTop = -4.1f;
constexpr float kLineY = -1.5f;
constexpr float kBallRadius = 0.32f;
constexpr glm::vec2 kBallStart{0.0f, -3.78f};  // resting on the floor
constexpr ToyLook kLook{{0.90f, 0.94f, 1.0f, 1.0f}, {1.0f, 0.93f, 0.90f, 1.0f}};
constexpr Engine::Color kInk{0.40f, 0.33f, 0.42f, 1.0f};

struct CupPlace {
  const char* art;
  glm::vec2 at;
};
const std::vector<CupPlace> kCups{
    {"Image/CupToss/Cup0", {-1.4f, 0.2f}},
    {"Image/CupToss/Cup1", {1.3f, 1.4f}},
    {"Image/CupToss/Cup2", {-0.9f, 2.45f}},
    {"Image/CupToss/Cup3", {1.45f, -0.35f}},
};

// ---- [Pieces] ----

// ---- [Cups] ----

// A cup on its shelf: the cup's sides and bottom hold the ball, the opening low inside it scores.
GameObject& buildCup(int index, const CupPlace& place) {
  GameObject* group = GameObject::Create("Cup" + std::to_string(index));
  group->transform().SetPosition({place.at, 0.0f});
  SpriteRenderer& shelf = kWorld.AddSprite(&group->transform(), "Shelf", "Image/CupToss/Shelf", {0.0f, -0.6f}, 2);
  shelf.gameObject().AddComponent<Engine::BoxCollider2D>()->SetSize({1.5f, 0.16f});
  SpriteRenderer& cup = kWorld.AddSprite(&group->transform(), "Body", place.art, {0.0f, 0.0f}, 3);
  cup.gameObject().AddComponent<Engine::EdgeCollider2D>()->SetPoints(
      {{-0.55f, 0.45f}, {-0.41f, -0.5f}, {0.41f, -0.5f}, {0.55f, 0.45f}});
  GameObject* opening = GameObject::Create("Opening", &group->transform());
  opening->transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  auto* trigger = opening->AddComponent<Engine::BoxCollider2D>();
  trigger->SetSize({0.6f, 0.3f});
  trigger->SetIsTrigger(true);
  opening->AddComponent<PitchCupItem>();
  return *group;
}

// ---- [Scene] ----

void BuildCupTossScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);
  // A fairground stall behind the throw: bunting above, a striped wall below.
  Picture(Engine::UI::CreateLayer(toy.content->transform(), "Scenery"), "Image/CupToss/Scenery");

  GameObject* walls = GameObject::Create("Walls");
  walls->AddComponent<SideBoxCollider2D>()->mainCamera = toy.camera;

  SpriteRenderer& floor = kWorld.AddSprite(nullptr, "Floor", "Image/CupToss/Floor", {0.0f, kFloorTop - 0.62f}, 1);
  floor.gameObject().AddComponent<Engine::BoxCollider2D>()->SetSize({6.25f, 1.24f});

  SpriteRenderer& line = kWorld.AddSprite(nullptr, "Line", "Image/CupToss/Line", {0.0f, kLineY}, 2);
  auto* lineTrigger = line.gameObject().AddComponent<Engine::BoxCollider2D>();
  lineTrigger->SetSize({5.5f, 0.1f});
  lineTrigger->SetIsTrigger(true);

  SpriteRenderer& ball = kWorld.AddSprite(nullptr, "Ball", "Image/CupToss/Ball", kBallStart, 6);
  auto* body = ball.gameObject().AddComponent<Engine::Rigidbody2D>();
  body->SetAngularDrag(0.5f);
  auto* round = ball.gameObject().AddComponent<Engine::CircleCollider2D>();
  round->SetRadius(kBallRadius);
  round->SetMaterial({0.4f, 0.45f});
  auto* drag = ball.gameObject().AddComponent<Engine::FingerDragBody2D>();
  drag->camera = toy.camera;
  // A stiff pull, so the ball keeps up with a flick and leaves the line with the finger's speed.
  drag->frequency = 12.0f;
  drag->dampingRatio = 0.8f;
  drag->maxForce = 4000.0f;
  ball.gameObject().AddComponent<PitchBallItem>()->ad = "Audio/CupToss/Bounce";
  line.gameObject().AddComponent<PitchLineItem>()->ballObj = &ball.gameObject();
  floor.gameObject().AddComponent<PitchBottomItem>()->ballObj = &ball.gameObject();

  GameObject* root = GameObject::Create("PitchManager");
  auto* manager = root->AddComponent<PitchManager>();
  manager->tsmBall = &ball.transform();
  manager->ad = "Audio/CupToss/Score";
  manager->viewHalf = {kViewSize * 1080.0f / 1920.0f, kViewSize};
  for (size_t i = 0; i < kCups.size(); ++i) manager->objLists.emplace_back(&buildCup(int(i), kCups[i]));

  kWorld.AddSprite(nullptr, "ScorePill", "Image/CupToss/ScorePill", {0.0f, 3.55f}, 5);
  manager->countText = &kWorld.AddLabel(nullptr, "Score", "0", {0.18f, 3.55f}, 84.0f, kInk, 6);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("CupToss", &BuildCupTossScene);

}  // namespace Kestrune::Game
