// The "HeartLetters" scene: a gingham table in the world under an orthographic camera with a hundred
// envelopes scattered over it, and above it the goal card showing the one letter with a heart. The four
// envelope looks are templates the controller copies.
//
// Sections: [Look] · [Pieces] · [Templates] · [Scene]
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/heartletters/Lettera.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr int kLooks = 4;
constexpr float kTableTop = 2.55f;
constexpr float kTableBottom = -4.6f;
constexpr glm::vec2 kGoalAt{0.95f, 3.42f};
constexpr ToyLook kLook{{0.99f, 0.92f, 0.93f, 1.0f}, {1.0f, 0.96f, 0.92f, 1.0f}};
constexpr Engine::Color kInk{0.50f, 0.34f, 0.40f, 1.0f};

std::string templatePath(int look) { return "HeartLetters/Letter" + std::to_string(look); }

// ---- [Pieces] ----

// ---- [Templates] ----

// One envelope: its picture and the heart over its seal (hidden but on the one to find); the box is the
// envelope's paper, so a finger on its shadow or beside it goes on to the letter below.
void buildLetter(GameObject& root, int look) {
  root.AddComponent<SpriteRenderer>(kWorld.Art("Image/HeartLetters/Letter" + std::to_string(look)));
  GameObject& seal = *GameObject::Create("Heart", &root.transform());
  seal.transform().SetLocalPosition({0.0f, (125.0f - 128.0f) / kWorld.pixelsPerUnit, 0.0f});
  seal.AddComponent<SpriteRenderer>(kWorld.Art("Image/HeartLetters/Heart"));
  seal.SetActive(false);
  root.AddComponent<Engine::BoxCollider2D>()->SetSize({336.0f / kWorld.pixelsPerUnit, 216.0f / kWorld.pixelsPerUnit});
  root.AddComponent<LetteraItem>()->acApplauso = "Audio/HeartLetters/Applause";
}

const bool templatesRegistered = [] {
  bool ok = true;
  for (int look = 0; look < kLooks; ++look)
    ok = Engine::Templates::Register(templatePath(look), [look](GameObject& root) { buildLetter(root, look); }) && ok;
  return ok;
}();

// ---- [Scene] ----

GameObject* wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition({at, 0.0f});
  object->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
  return object;
}

void BuildHeartLettersScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);

  kWorld.AddSprite(nullptr, "Table", "Image/HeartLetters/Table", {0.0f, (kTableTop + kTableBottom) / 2.0f - 0.05f},
                   -10);

  GameObject* root = GameObject::Create("Lettera");
  auto* game = root->AddComponent<Lettera>();
  game->GameCamera = toy.camera;
  game->WallLeft = wall("WallLeft", {-3.0f, 0.0f}, {0.4f, 12.0f});
  game->WallRight = wall("WallRight", {3.0f, 0.0f}, {0.4f, 12.0f});
  game->WallTop = wall("WallTop", {0.0f, kTableTop}, {8.0f, 0.05f});
  game->WallBottom = wall("WallBottom", {0.0f, kTableBottom}, {8.0f, 0.05f});
  // The walls only mark the table; fingers go through them.
  for (GameObject* w : {game->WallLeft.get(), game->WallRight.get(), game->WallTop.get(), game->WallBottom.get()})
    w->GetComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
  GameObject* letters = GameObject::Create("Letters");
  game->LetteraPos = &letters->transform();
  for (int look = 0; look < kLooks; ++look) game->Letteras.push_back(Engine::Templates::Load(templatePath(look)));

  SpriteRenderer& frame = kWorld.AddSprite(nullptr, "GoalFrame", "Image/HeartLetters/GoalFrame", kGoalAt, 150);
  GameObject* show = GameObject::Create("ShowPos", &frame.transform());
  game->ShowPos = &show->transform();
  kWorld.AddLabel(nullptr, "Hint", Kit_Local("Find this letter"), {-1.15f, kGoalAt.y}, 52.0f, kInk, 150);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("HeartLetters", &BuildHeartLettersScene);

}  // namespace Kestrune::Game
