// The "Maze" scene: a cream board under the in-game bar with four mazes carved from fixed seeds (one shown
// at a time), a coral marble starting in the top-left cell and the goal in the bottom-right one. World
// units: the camera shows ten of them top to bottom.
#include <memory>
#include <string>

#include "effect/AutoDespawn.h"
#include "engine/components/CameraComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Templates.h"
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
#include "game/maze/Labirinto.h"
#include "game/maze/MazeGrid.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr int kCols = 7;
constexpr int kRows = 13;
constexpr int kMazes = 4;
constexpr float kCell = 0.6533f;
constexpr glm::vec2 kFirstCell{-1.96f, 3.52f};  // the marble's start is this cell's centre
constexpr float kWall = 0.1f;
constexpr float kBallRadius = 0.2f;
constexpr ToyLook kLook{{0.92f, 0.95f, 1.0f, 1.0f}, {0.98f, 0.92f, 0.95f, 1.0f}};

constexpr const char* kWinSparkle = "Maze/WinSparkle";

void buildWinSparkle(GameObject& root) {
  Engine::BuildParticleEffect(root, "Effect/Sparkles");
  root.AddComponent<Effect::AutoDespawn>()->destroyTime = 1.2f;
}
const bool templatesRegistered = Engine::Templates::Register(kWinSparkle, &buildWinSparkle);

// The corner of the grid's cell lines: column c, row r (row 0 at the top).
glm::vec2 corner(int c, int r) {
  return {kFirstCell.x - kCell / 2.0f + kCell * float(c), kFirstCell.y + kCell / 2.0f - kCell * float(r)};
}

void wallBetween(Engine::Transform& maze, glm::vec2 from, glm::vec2 to) {
  GameObject* wall = GameObject::Create("Wall", &maze);
  wall->transform().SetLocalPosition({(from + to) / 2.0f, 0.0f});
  const glm::vec2 size = glm::abs(to - from) + glm::vec2(kWall);
  wall->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
  Engine::SpriteRenderer& look = kWorld.AddSprite(*wall, "Image/Maze/Wall", 2);
  look.drawMode = Engine::SpriteDrawMode::Sliced;
  look.size = size;
}

// Runs of standing walls become one piece each: fewer colliders and no seams to snag the marble.
GameObject& buildMaze(int index, const MazeGrid& grid) {
  GameObject* maze = GameObject::Create("Labirinto" + std::to_string(index));
  Engine::Transform& t = maze->transform();
  wallBetween(t, corner(0, 0), corner(kCols, 0));
  wallBetween(t, corner(0, 0), corner(0, kRows));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols;) {
      if (!grid.SouthWall(c, r)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kCols && grid.SouthWall(end, r)) ++end;
      wallBetween(t, corner(c, r + 1), corner(end, r + 1));
      c = end;
    }
  }
  for (int c = 0; c < kCols; ++c) {
    for (int r = 0; r < kRows;) {
      if (!grid.EastWall(c, r)) {
        ++r;
        continue;
      }
      int end = r;
      while (end < kRows && grid.EastWall(c, end)) ++end;
      wallBetween(t, corner(c + 1, r), corner(c + 1, end));
      r = end;
    }
  }
  return *maze;
}

void BuildMazeScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;

  const glm::vec2 topLeft = corner(0, 0), bottomRight = corner(kCols, kRows);
  GameObject* board = GameObject::Create("Board");
  board->transform().SetPosition({(topLeft + bottomRight) / 2.0f, 0.0f});
  Engine::SpriteRenderer& boardLook = kWorld.AddSprite(*board, "Image/Maze/Board", 0);
  boardLook.drawMode = Engine::SpriteDrawMode::Sliced;
  boardLook.size = glm::abs(bottomRight - topLeft) + glm::vec2(0.5f);

  GameObject* controller = GameObject::Create("Labirinto");
  auto* labirinto = controller->AddComponent<Labirinto>();
  labirinto->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  for (int i = 0; i < kMazes; ++i)
    labirinto->Labirintos.emplace_back(&buildMaze(i, MazeGrid::Carve(kCols, kRows, 0x4d415a45u + uint64_t(i) * 7919u)));

  GameObject* target = GameObject::Create("Target");
  const glm::vec2 goal = corner(kCols - 1, kRows - 1) + glm::vec2(kCell, -kCell) / 2.0f;
  target->transform().SetPosition({goal, 0.0f});
  target->transform().SetLocalScale(glm::vec3(0.85f));
  kWorld.AddSprite(*target, "Image/Maze/Goal", 1);
  auto* hole = target->AddComponent<Engine::CircleCollider2D>();
  hole->SetRadius(0.12f);  // the marble has to roll right over the hole
  hole->SetIsTrigger(true);

  GameObject* ball = GameObject::Create("LabirintoBall");
  ball->transform().SetPosition({kFirstCell, 0.0f});
  ball->transform().SetLocalScale(glm::vec3(kBallRadius / 0.18f));
  kWorld.AddSprite(*ball, "Image/Maze/Ball", 3);
  auto* body = ball->AddComponent<Engine::Rigidbody2D>();
  body->SetUseAutoMass(true);
  body->SetDrag(0.3f);
  body->SetFreezeRotation(true);
  ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.18f);
  ball->GetComponent<Engine::CircleCollider2D>()->SetMaterial({0.1f, 0.25f});
  // The marble's mass (density 1); auto mass is only known once it is in the world.
  ball->AddComponent<Engine::FingerDragBody2D>()->maxForce = 300.0f * 3.1416f * kBallRadius * kBallRadius;
  auto* marble = ball->AddComponent<LabirintoBall>();
  marble->acHit = "Audio/Maze/Hit";
  marble->acWin = "Audio/Maze/Win";
  marble->winEffect = kWinSparkle;
  marble->OriginPos = {kFirstCell, 0.0f};
  labirinto->Ball = Engine::Ref<LabirintoBall>(marble);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Maze", &BuildMazeScene);

}  // namespace Kestrune::Game
