// The "FifteenTiles" scene: a soft wooden box filling the middle of the phone with fifteen pastel numbered
// tiles lying loose in it, each pushed by the finger. The toy's camera shows ten world units top to bottom,
// so the tiles and their contacts live in world units; the canvas paints the backdrop and the title.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <array>
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/fifteentiles/Quindici.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;  // half the view's height, world units
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr ToyLook kLook{rgb(255, 236, 222), rgb(238, 246, 236)};
constexpr glm::vec2 kBoxSize{5.3f, 5.3f};
constexpr float kBoxY = -0.45f;
constexpr float kRim = 0.3f;  // the box's wooden rim, inside its outline
constexpr float kTile = 0.98f;
constexpr float kPitch = 1.12f;
constexpr Color kInk = rgb(110, 84, 70);
const std::array<Color, 5> kTileTints{rgb(255, 214, 214), rgb(255, 233, 196), rgb(214, 240, 220),
                                      rgb(208, 228, 255), rgb(232, 218, 255)};

// ---- [Pieces] ----

void wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({at, 0.0f});
  auto* box = wall->AddComponent<Engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetMaterial({0.2f, 0.25f});
}

void buildTile(Quindici& quindici, int index, glm::vec2 at) {
  GameObject* tile = GameObject::Create("Tile" + std::to_string(index));
  tile->transform().SetPosition({at, 0.0f});
  Engine::SpriteRenderer& face = kWorld.AddSprite(*tile, "Image/FifteenTiles/Tile", 10);
  face.color = kTileTints[size_t(index) % kTileTints.size()];

  GameObject* label = GameObject::Create("Label", &tile->transform());
  label->transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
  auto* text = label->AddComponent<Engine::TextMesh>();
  text->fontSize = 54.0f;
  text->color = kInk;
  text->sortingOrder = 11;
  quindici.cubeTexts.emplace_back(text);

  auto* body = tile->AddComponent<Engine::Rigidbody2D>();
  body->SetMass(1.0f);
  body->SetDrag(2.5f);  // the box's felt slows a pushed tile down
  body->SetAngularDrag(4.0f);
  auto* collider = tile->AddComponent<Engine::BoxCollider2D>();
  collider->SetSize(glm::vec2(kTile));
  collider->SetMaterial({0.3f, 0.2f});
  auto* drag = tile->AddComponent<Engine::FingerDragBody2D>();
  drag->maxForce = 300.0f;  // mass · units / s² for a tile of mass 1

  quindici.tiles.emplace_back(body);
  auto* item = tile->AddComponent<QuindiciItem>();
  item->audioClips = {"Audio/FifteenTiles/Click1", "Audio/FifteenTiles/Click2", "Audio/FifteenTiles/Click3"};
}

// ---- [Scene] ----

void BuildFifteenTilesScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;  // the backdrop behind the world

  Engine::UI::RectTransform& title =
      Engine::UI::PlaceNew(toy.content->transform(), "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 120.0f});
  GameUI::Theme::Label(title.transform(), "Text", Kit_Local("Fifteen Puzzle"), GameUI::Theme::FontTitle, kInk);
  // On a soft pill, large and dark enough to read at a glance in every language.
  Engine::UI::RectTransform& hint =
      GameUI::Theme::Panel(toy.content->transform(), "Hint", {640.0f, 124.0f}, rgb(255, 255, 255, 0.85f));
  Engine::UI::Place(hint, {0.5f, 0.0f}, {0.0f, 200.0f}, {640.0f, 124.0f});
  if (auto* pill = hint.gameObject().GetComponent<Engine::UI::Image>()) pill->raycastTarget = false;
  Engine::UI::Text& hintText = GameUI::Theme::Label(hint.transform(), "Text", Kit_Local("Push the tiles around"), 54.0f, rgb(120, 92, 78));
  hintText.transform().SetLocalPosition({0.0f, 14.0f, 0.0f});  // centred on the pill, whose shadow lies below it

  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({0.0f, kBoxY, 0.0f});
  Engine::SpriteRenderer& boxSprite = kWorld.AddSprite(*box, "Image/FifteenTiles/Box", 0);
  boxSprite.drawMode = Engine::SpriteDrawMode::Sliced;
  boxSprite.size = kBoxSize;

  const float inner = kBoxSize.x / 2.0f - kRim;
  wall("WallLeft", {-inner - 0.5f, kBoxY}, {1.0f, kBoxSize.y + 2.0f});
  wall("WallRight", {inner + 0.5f, kBoxY}, {1.0f, kBoxSize.y + 2.0f});
  wall("Floor", {0.0f, kBoxY - inner - 0.5f}, {kBoxSize.x + 2.0f, 1.0f});
  wall("Ceiling", {0.0f, kBoxY + inner + 0.5f}, {kBoxSize.x + 2.0f, 1.0f});

  GameObject* controller = GameObject::Create("Quindici");
  auto* quindici = controller->AddComponent<Quindici>();
  quindici->gridCentre = {0.0f, kBoxY};
  quindici->pitch = kPitch;
  for (int i = 0; i < 15; ++i) buildTile(*quindici, i, quindici->Cell(i));
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("FifteenTiles", &BuildFifteenTilesScene);

}  // namespace Kestrune::Game
