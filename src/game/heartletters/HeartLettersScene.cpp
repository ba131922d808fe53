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
#include "game/ToyScene.h"
#include "game/heartletters/Lettera.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr float kPixelsPerUnit = 1920.0f / (2.0f * kViewSize);
constexpr int kLooks = 4;
constexpr float kTableTop = 2.55f;
constexpr float kTableBottom = -4.6f;
constexpr glm::vec2 kGoalAt{0.95f, 3.42f};
constexpr ToyLook kLook{{0.99f, 0.92f, 0.93f, 1.0f}, {1.0f, 0.96f, 0.92f, 1.0f}};
constexpr Engine::Color kInk{0.50f, 0.34f, 0.40f, 1.0f};

std::string templatePath(int look) { return "HeartLetters/Letter" + std::to_string(look); }

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  Engine::SpriteLoadOptions options;
  options.pixelsPerUnit = kPixelsPerUnit;
  return Engine::RenderResources::Art().LoadSprite(path, options);
}

SpriteRenderer& sprite(Engine::Transform* parent, std::string name, const std::string& path, glm::vec2 at, int order) {
  GameObject* object = parent ? GameObject::Create(std::move(name), parent) : GameObject::Create(std::move(name));
  object->transform().SetLocalPosition({at, 0.0f});
  auto* renderer = object->AddComponent<SpriteRenderer>(art(path));
  renderer->sortingOrder = order;
  return *renderer;
}

// ---- [Templates] ----

// One envelope: its picture and the heart over its seal (hidden but on the one to find); the box is the
// envelope's paper, so a finger on its shadow or beside it goes on to the letter below.
void buildLetter(GameObject& root, int look) {
  root.AddComponent<SpriteRenderer>(art("Image/HeartLetters/Letter" + std::to_string(look)));
  GameObject& seal = *GameObject::Create("Heart", &root.transform());
  seal.transform().SetLocalPosition({0.0f, (125.0f - 128.0f) / kPixelsPerUnit, 0.0f});
  seal.AddComponent<SpriteRenderer>(art("Image/HeartLetters/Heart"));
  seal.SetActive(false);
  root.AddComponent<Engine::BoxCollider2D>()->SetSize({336.0f / kPixelsPerUnit, 216.0f / kPixelsPerUnit});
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
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingLayer = Engine::SortingLayers::kBackground;

  sprite(nullptr, "Table", "Image/HeartLetters/Table", {0.0f, (kTableTop + kTableBottom) / 2.0f - 0.05f}, -10);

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

  SpriteRenderer& frame = sprite(nullptr, "GoalFrame", "Image/HeartLetters/GoalFrame", kGoalAt, 150);
  GameObject* show = GameObject::Create("ShowPos", &frame.transform());
  game->ShowPos = &show->transform();
  GameObject* hint = GameObject::Create("Hint");
  hint->transform().SetPosition({-1.15f, kGoalAt.y, 0.0f});
  auto* text = hint->AddComponent<Engine::TextMesh>(Kit_Local("Find this letter"));
  text->fontSize = 52.0f;
  text->pixelsPerUnit = kPixelsPerUnit;
  text->color = kInk;
  text->sortingOrder = 150;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("HeartLetters", &BuildHeartLettersScene);

}  // namespace Kestrune::Game
