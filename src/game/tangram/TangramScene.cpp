// The "Tangram" scene: the seven pieces of a tangram square, drawn apart a little on a soft linen table,
// each with its shadow. The table is flat, so the pieces only slide where the finger pushes them. World
// units, ten top to bottom.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/tangram/Tangram.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr float kHalfWidth = kViewSize * 9.0f / 16.0f;
constexpr float kTopBar = kViewSize - 10.0f * 160.0f / 1920.0f;
constexpr float kSpread = 1.18f;  // how far apart the square's pieces start
constexpr glm::vec2 kSquareCentre{0.0f, -0.2f};
constexpr ToyLook kLook{{0.97f, 0.95f, 0.91f, 1.0f}, {0.93f, 0.91f, 0.87f, 1.0f}};

struct Piece {
  const char* name;
  glm::vec2 centre;  // in the assembled square, around its middle
  std::vector<glm::vec2> outline;  // around the centre
};

// The classic square cut into seven: two large triangles, a medium one, two small, a square and a rhomboid.
const Piece kPieces[] = {
    {"LargeA", {-0.8f, 0.0f}, {{-0.4f, -1.2f}, {0.8f, 0.0f}, {-0.4f, 1.2f}}},
    {"LargeB", {0.0f, -0.8f}, {{-1.2f, -0.4f}, {1.2f, -0.4f}, {0.0f, 0.8f}}},
    {"Medium", {0.8f, 0.8f}, {{0.4f, 0.4f}, {-0.8f, 0.4f}, {0.4f, -0.8f}}},
    {"SmallA", {0.4f, 0.0f}, {{-0.4f, 0.0f}, {0.2f, -0.6f}, {0.2f, 0.6f}}},
    {"SmallB", {-0.6f, 1.0f}, {{0.0f, -0.4f}, {0.6f, 0.2f}, {-0.6f, 0.2f}}},
    {"Square", {0.0f, 0.6f}, {{0.0f, -0.6f}, {0.6f, 0.0f}, {0.0f, 0.6f}, {-0.6f, 0.0f}}},
    {"Parallelogram", {0.9f, -0.3f}, {{0.3f, -0.9f}, {0.3f, 0.3f}, {-0.3f, 0.9f}, {-0.3f, -0.3f}}},
};

GameObject& wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({at, 0.0f});
  auto* box = wall->AddComponent<Engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetMaterial({0.3f, 0.3f});
  return *wall;
}

// The outline's area (density 1): auto mass is only known once the piece is in the world.
float areaOf(const std::vector<glm::vec2>& outline) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2.0f;
}

void BuildTangramScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;

  GameObject* controller = GameObject::Create("Tangram");
  auto* tangram = controller->AddComponent<Tangram>();
  tangram->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  tangram->WallLeft = Engine::Ref<GameObject>(&wall("WallLeft", {-kHalfWidth, 0.0f}, {0.4f, 20.0f}));
  tangram->WallRight = Engine::Ref<GameObject>(&wall("WallRight", {kHalfWidth, 0.0f}, {0.4f, 20.0f}));
  wall("Floor", {0.0f, -kViewSize - 0.2f}, {8.0f, 1.0f});
  wall("Ceiling", {0.0f, kTopBar + 0.5f}, {8.0f, 1.0f});

  int index = 0;
  for (const Piece& piece : kPieces) {
    GameObject* item = GameObject::Create(std::string("TangramItem") + piece.name);
    const glm::vec2 at = kSquareCentre + piece.centre * kSpread;
    item->transform().SetPosition({at, 0.0f});
    item->AddComponent<Engine::SpriteRenderer>(kWorld.Art(std::string("Image/Tangram/") + piece.name))->sortingOrder =
        10 + index;
    auto* body = item->AddComponent<Engine::Rigidbody2D>();
    body->SetUseAutoMass(true);
    body->SetDrag(4.0f);  // felt under the pieces: they stop soon after the finger lets go
    body->SetAngularDrag(4.0f);
    auto* collider = item->AddComponent<Engine::PolygonCollider2D>();
    collider->SetPoints(piece.outline);
    collider->SetMaterial({0.3f, 0.2f});
    item->AddComponent<Engine::FingerDragBody2D>()->maxForce = 200.0f * areaOf(piece.outline);

    GameObject* shadow = GameObject::Create(std::string("Shadow") + piece.name);
    shadow->AddComponent<Engine::SpriteRenderer>(kWorld.Art(std::string("Image/Tangram/") + piece.name + "Shadow"))
        ->sortingOrder = 1;
    auto* tangramItem = item->AddComponent<TangramItem>();
    tangramItem->Shadow = Engine::Ref<GameObject>(shadow);
    tangramItem->acHit = "Audio/Tangram/Click";
    tangram->pieces.emplace_back(tangramItem);
    tangram->homes.push_back(at);
    ++index;
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Tangram", &BuildTangramScene);

}  // namespace Kestrune::Game
