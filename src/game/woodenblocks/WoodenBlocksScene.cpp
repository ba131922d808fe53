// The "WoodenBlocks" scene: a little house of painted blocks on a wooden mat under a garland, two wheels and a tower beside
// it, between side walls at the screen's edges. World units, ten top to bottom.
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
#include "game/woodenblocks/CubettoDiLegno.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

// Half the visible height: y runs from −5 to 5. The art scale, screen width and top bar below are
// all worked out from it.
constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
// For a 9:16 portrait screen: 5 × 9 / 16 = 2.8125. It sizes the mat and gives the side walls their
// first places.
constexpr float kHalfWidth = kViewSize * 9.0f / 16.0f;
constexpr float kFloorTop = -4.3f;
// The top 160 of 1920 design pixels are kept free: 10 × 160 / 1920 = 0.833 units, so the bar's
// lower edge is at 4.167.
constexpr float kTopBar = kViewSize - 10.0f * 160.0f / 1920.0f;
constexpr ToyLook kLook{{0.90f, 0.95f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.90f, 1.0f}};

// A new shape needs a case in both massOf and addShape.
enum class Shape { Cube, Plank, Roof, Round };

// Centres leave a hair of air between pieces so that no colliders overlap at the start. The first
// plank's underside is at 1.0 − 0.195 = 0.805, just over the cube tops at 0.795.
struct Piece {
  Shape shape;
  const char* art;
  glm::vec2 at;  // centre; y above the floor
};

// Bottom to top, so each piece rests on the ones before it.
const Piece kPieces[] = {
    {Shape::Cube, "CubeRed", {-0.85f, 0.4f}},    {Shape::Cube, "CubeBlue", {0.0f, 0.4f}},
    {Shape::Cube, "CubeYellow", {0.85f, 0.4f}},  {Shape::Plank, "Plank", {0.0f, 1.0f}},
    {Shape::Cube, "CubeGreen", {-0.42f, 1.6f}},  {Shape::Cube, "CubeRed", {0.42f, 1.6f}},
    {Shape::Plank, "Plank", {0.0f, 2.2f}},       {Shape::Roof, "Roof", {0.0f, 2.76f}},
    {Shape::Round, "Round", {-2.0f, 0.35f}},     {Shape::Round, "Round", {-2.0f, 1.06f}},
    {Shape::Cube, "CubeBlue", {1.95f, 0.4f}},    {Shape::Cube, "CubeGreen", {1.95f, 1.21f}},
    {Shape::Cube, "CubeYellow", {1.95f, 2.02f}},
};

// Gets a collider but no Rigidbody2D, unlike the blocks.
GameObject& wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({at, 0.0f});
  auto* box = wall->AddComponent<Engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetMaterial({0.6f, 0.05f});
  return *wall;
}

// Density × area: auto mass is only known once the block is in the world.
float massOf(Shape shape) {
  switch (shape) {
    // The sizes and the 0.8 repeat those in addShape and must change together with them. A cube
    // comes to about 0.499.
    case Shape::Cube: return 0.8f * 0.79f * 0.79f;
    case Shape::Plank: return 0.8f * 1.59f * 0.39f;
    // Half of base times height, for the triangle: about 0.206.
    case Shape::Roof: return 0.8f * 0.78f * 0.66f / 2.0f;
    case Shape::Round: return 0.8f * 3.1416f * 0.345f * 0.345f;
  }
  return 1.0f;
}

void addShape(GameObject& block, Shape shape) {
  Engine::Collider2D* collider = nullptr;
  switch (shape) {
    case Shape::Cube: {
      auto* box = block.AddComponent<Engine::BoxCollider2D>();
      box->SetSize({0.79f, 0.79f});
      collider = box;
      break;
    }
    case Shape::Plank: {
      auto* box = block.AddComponent<Engine::BoxCollider2D>();
      box->SetSize({1.59f, 0.39f});
      collider = box;
      break;
    }
    case Shape::Roof: {
      auto* polygon = block.AddComponent<Engine::PolygonCollider2D>();
      // The origin is halfway up the 0.66 height, so a roof centred at 2.76 has its base at 2.43,
      // just above the upper plank's top at 2.395.
      polygon->SetPoints({{-0.39f, -0.33f}, {0.39f, -0.33f}, {0.0f, 0.33f}});
      collider = polygon;
      break;
    }
    case Shape::Round: {
      auto* circle = block.AddComponent<Engine::CircleCollider2D>();
      circle->SetRadius(0.345f);
      collider = circle;
      break;
    }
  }
  // The collider pointer is used unchecked, so every shape must have set it above.
  collider->SetDensity(0.8f);
  collider->SetMaterial({0.6f, 0.05f});
}

void BuildWoodenBlocksScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  // Far below the bunting's 1 and the blocks' 2 and up, so the canvas backdrop stays behind them.
  toy.canvas->sortingOrder = -100;

  GameObject* bunting = GameObject::Create("Bunting");
  bunting->transform().SetPosition({0.0f, kTopBar - 0.75f, 0.0f});
  bunting->AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/WoodenBlocks/Bunting"))->sortingOrder = 1;

  GameObject* mat = GameObject::Create("Mat");
  // Half of the 1.2 height below the floor line, so the mat's top edge meets the floor collider's
  // top.
  mat->transform().SetPosition({0.0f, kFloorTop - 0.6f, 0.0f});
  auto* matLook = mat->AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/WoodenBlocks/Floor"));
  matLook->drawMode = Engine::SpriteDrawMode::Sliced;
  matLook->size = {2.0f * kHalfWidth + 0.2f, 1.2f};

  GameObject* controller = GameObject::Create("CubettoDiLegno");
  auto* cubetto = controller->AddComponent<CubettoDiLegno>();
  cubetto->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  // Each wall is centred on the screen edge and 0.4 thick, so its inner face starts at 2.6125 from
  // the middle.
  cubetto->WallLeft = Engine::Ref<GameObject>(&wall("WallLeft", {-kHalfWidth, 0.0f}, {0.4f, 20.0f}));
  cubetto->WallRight = Engine::Ref<GameObject>(&wall("WallRight", {kHalfWidth, 0.0f}, {0.4f, 20.0f}));
  wall("Floor", {0.0f, kFloorTop - 0.5f}, {8.0f, 1.0f});
  // Its lower face lies at kTopBar, which keeps blocks from being thrown up under the bar.
  wall("Ceiling", {0.0f, kTopBar + 0.5f}, {8.0f, 1.0f});

  const std::vector<std::string> knocks{"Audio/WoodenBlocks/Knock1", "Audio/WoodenBlocks/Knock2",
                                        "Audio/WoodenBlocks/Knock3", "Audio/WoodenBlocks/Knock4"};
  int index = 0;
  for (const Piece& piece : kPieces) {
    GameObject* block = GameObject::Create("CubettoItem" + std::to_string(index));
    const glm::vec2 at{piece.at.x, kFloorTop + piece.at.y};
    block->transform().SetPosition({at, 0.0f});
    auto* look =
        block->AddComponent<Engine::SpriteRenderer>(kWorld.Art(std::string("Image/WoodenBlocks/") + piece.art));
    // Later pieces draw over earlier ones: the thirteen blocks take orders 2 to 14.
    look->sortingOrder = 2 + index;
    auto* body = block->AddComponent<Engine::Rigidbody2D>();
    body->SetUseAutoMass(true);
    body->SetAngularDrag(0.3f);
    addShape(*block, piece.shape);
    // Scaled by mass, so every shape can be pulled with the same top acceleration. A cube gets
    // about 125, a round block about 75.
    block->AddComponent<Engine::FingerDragBody2D>()->maxForce = 250.0f * massOf(piece.shape);
    auto* item = block->AddComponent<CubettoItem>();
    item->audioClips = knocks;
    // Both lists grow once per block in the same order, so homes[i] belongs to blocks[i].
    cubetto->blocks.emplace_back(item);
    cubetto->homes.push_back(at);
    ++index;
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("WoodenBlocks", &BuildWoodenBlocksScene);

}  // namespace Kestrune::Game
