// The "DrinkCans" scene: a pale cabinet with three shelves of four drink cans each in the world under an
// orthographic camera, and the count of opened cans above it.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <array>
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyScene.h"
#include "game/drinkcans/DrinkCan.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr float kPixelsPerUnit = 1920.0f / (2.0f * kViewSize);
constexpr std::array<float, 3> kRowY{1.75f, -0.55f, -2.85f};  // can centres
constexpr int kCansPerRow = 4;
constexpr float kCanStep = 1.2f;
constexpr float kCanFoot = 0.73f;  // from a can's centre down to where it stands
constexpr std::array<const char*, 4> kDrinks{"Berry", "Lemon", "Mint", "Blue"};
constexpr ToyLook kLook{{0.99f, 0.93f, 0.88f, 1.0f}, {0.93f, 0.95f, 1.0f, 1.0f}};
constexpr Engine::Color kInk{0.42f, 0.33f, 0.30f, 1.0f};

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  Engine::SpriteLoadOptions options;
  options.pixelsPerUnit = kPixelsPerUnit;
  return Engine::RenderResources::Art().LoadSprite(path, options);
}

SpriteRenderer& sprite(Engine::Transform* parent, std::string name, const std::string& path, glm::vec2 at, int order) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  object->transform().SetLocalPosition({at, 0.0f});
  auto* renderer = object->AddComponent<SpriteRenderer>(art(path));
  renderer->sortingOrder = order;
  return *renderer;
}

// A row of cans: the open look first, the closed look second, as the cans expect their children.
void buildRow(GameObject& shelf, int row) {
  const float y = kRowY[size_t(row)];
  SpriteRenderer& plank = sprite(&shelf.transform(), "Plank" + std::to_string(row), "Image/DrinkCans/Shelf",
                                 {0.0f, y - kCanFoot - 0.13f}, 2);
  plank.transform().SetLocalScale({0.93f, 1.0f, 1.0f});

  GameObject* cans = GameObject::Create("Row" + std::to_string(row), &shelf.transform());
  cans->transform().SetLocalPosition({0.0f, y, 0.0f});
  auto* manager = cans->AddComponent<DrinkCanManager>();
  for (int i = 0; i < kCansPerRow; ++i) {
    const std::string drink = kDrinks[size_t((i + row) % int(kDrinks.size()))];
    manager->sprListOn.push_back(art("Image/DrinkCans/" + drink + "Closed"));
    manager->sprListOff.push_back(art("Image/DrinkCans/" + drink + "Open"));
    GameObject* can = GameObject::Create("Can" + std::to_string(i), &cans->transform());
    can->transform().SetLocalPosition({(float(i) - float(kCansPerRow - 1) / 2.0f) * kCanStep, 0.0f, 0.0f});
    sprite(&can->transform(), "Open", "Image/DrinkCans/" + drink + "Open", {0.0f, 0.0f}, 4);
    sprite(&can->transform(), "Closed", "Image/DrinkCans/" + drink + "Closed", {0.0f, 0.0f}, 4);
    can->AddComponent<DrinkCan>();
  }
}

// ---- [Scene] ----

void BuildDrinkCansScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingLayer = Engine::SortingLayers::kBackground;

  sprite(nullptr, "Cabinet", "Image/DrinkCans/Cabinet", {0.0f, -0.75f}, 1);
  GameObject* shelf = GameObject::Create("Shelf");
  auto* manager = shelf->AddComponent<ShelfManager>();
  for (int i = 0; i < 3; ++i) manager->acLists.push_back("Audio/DrinkCans/Fizz" + std::to_string(i));
  for (int row = 0; row < int(kRowY.size()); ++row) buildRow(*shelf, row);

  sprite(nullptr, "CountPill", "Image/DrinkCans/CountPill", {0.0f, 3.62f}, 5);
  GameObject* count = GameObject::Create("Count");
  count->transform().SetPosition({0.18f, 3.62f, 0.0f});
  auto* text = count->AddComponent<Engine::TextMesh>("0");
  text->fontSize = 84.0f;
  text->pixelsPerUnit = kPixelsPerUnit;
  text->color = kInk;
  text->sortingOrder = 6;
  manager->countText = text;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("DrinkCans", &BuildDrinkCansScene);

}  // namespace Kestrune::Game
