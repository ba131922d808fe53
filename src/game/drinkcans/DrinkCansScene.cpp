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
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/drinkcans/DrinkCan.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr std::array<float, 3> kRowY{1.75f, -0.55f, -2.85f};  // can centres
constexpr int kCansPerRow = 4;
constexpr float kCanStep = 1.2f;
constexpr float kCanFoot = 0.73f;  // from a can's centre down to where it stands
constexpr std::array<const char*, 4> kDrinks{"Berry", "Lemon", "Mint", "Blue"};
constexpr ToyLook kLook{{0.99f, 0.93f, 0.88f, 1.0f}, {0.93f, 0.95f, 1.0f, 1.0f}};
constexpr Engine::Color kInk{0.42f, 0.33f, 0.30f, 1.0f};

// ---- [Pieces] ----

// A row of cans: the open look first, the closed look second, as the cans expect their children.
void buildRow(GameObject& shelf, int row) {
  const float y = kRowY[size_t(row)];
  SpriteRenderer& plank = kWorld.AddSprite(&shelf.transform(), "Plank" + std::to_string(row), "Image/DrinkCans/Shelf",
                                           {0.0f, y - kCanFoot - 0.13f}, 2);
  plank.transform().SetLocalScale({0.93f, 1.0f, 1.0f});

  GameObject* cans = GameObject::Create("Row" + std::to_string(row), &shelf.transform());
  cans->transform().SetLocalPosition({0.0f, y, 0.0f});
  auto* manager = cans->AddComponent<DrinkCanManager>();
  for (int i = 0; i < kCansPerRow; ++i) {
    const std::string drink = kDrinks[size_t((i + row) % int(kDrinks.size()))];
    manager->sprListOn.push_back(kWorld.Art("Image/DrinkCans/" + drink + "Closed"));
    manager->sprListOff.push_back(kWorld.Art("Image/DrinkCans/" + drink + "Open"));
    GameObject* can = GameObject::Create("Can" + std::to_string(i), &cans->transform());
    can->transform().SetLocalPosition({(float(i) - float(kCansPerRow - 1) / 2.0f) * kCanStep, 0.0f, 0.0f});
    kWorld.AddSprite(&can->transform(), "Open", "Image/DrinkCans/" + drink + "Open", {0.0f, 0.0f}, 4);
    kWorld.AddSprite(&can->transform(), "Closed", "Image/DrinkCans/" + drink + "Closed", {0.0f, 0.0f}, 4);
    can->AddComponent<DrinkCan>();
  }
}

// ---- [Scene] ----

void BuildDrinkCansScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  kWorld.AddSprite(nullptr, "Cabinet", "Image/DrinkCans/Cabinet", {0.0f, -0.75f}, 1);
  GameObject* shelf = GameObject::Create("Shelf");
  auto* manager = shelf->AddComponent<ShelfManager>();
  for (int i = 0; i < 3; ++i) manager->acLists.push_back("Audio/DrinkCans/Fizz" + std::to_string(i));
  for (int row = 0; row < int(kRowY.size()); ++row) buildRow(*shelf, row);

  kWorld.AddSprite(nullptr, "CountPill", "Image/DrinkCans/CountPill", {0.0f, 3.62f}, 5);
  manager->countText = &kWorld.AddLabel(nullptr, "Count", "0", {0.18f, 3.62f}, 84.0f, kInk, 6);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("DrinkCans", &BuildDrinkCansScene);

}  // namespace Kestrune::Game
