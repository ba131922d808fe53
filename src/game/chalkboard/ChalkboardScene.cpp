// The "Chalkboard" scene: a slate board in a wooden frame on a warm wall, and under it a wooden box with six
// coloured chalks and a sponge. The chosen one stands raised; a hand holding it follows the finger, and the
// board takes chalk or is wiped where it goes. World units, ten top to bottom; art in reference pixels.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <array>
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/FollowFinger.h"
#include "engine/gestures/Selectable.h"
#include "engine/paint/PaintSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/chalkboard/Lavagna.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr float kPixelsPerUnit = 1920.0f / (2.0f * kViewSize);  // art is drawn in reference pixels
constexpr ToyLook kLook{{0.97f, 0.92f, 0.85f, 1.0f}, {0.91f, 0.84f, 0.76f, 1.0f}};

constexpr float kBoardY = 0.78f;                          // the frame's top stays under the in-game bar
constexpr glm::vec2 kSlatePixels{952.0f, 1162.0f};        // the slate inside Board.svg
constexpr float kSlateY = kBoardY + 2.0f / kPixelsPerUnit;  // its middle sits 2 pixels above the picture's
constexpr float kBoxY = -3.75f;
constexpr float kFootY = -4.45f;  // where the sticks stand in the box
constexpr float kStickX0 = -2.25f, kStickStep = 0.5f;
constexpr glm::vec2 kSponge{1.55f, -4.35f};

constexpr std::array<Engine::Color, 6> kChalks{rgb(250, 250, 246), rgb(255, 228, 120), rgb(255, 150, 180),
                                               rgb(140, 200, 255), rgb(150, 230, 160), rgb(255, 178, 110)};

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path, glm::vec2 pivot = glm::vec2(0.5f)) {
  Engine::SpriteLoadOptions options;
  options.pixelsPerUnit = kPixelsPerUnit;
  options.pivot = pivot;
  return Engine::RenderResources::Art().LoadSprite(path, options);
}

SpriteRenderer& sprite(Engine::Transform& parent, std::string name, const std::string& path, glm::vec2 at, int order,
                       glm::vec2 pivot = glm::vec2(0.5f)) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  object->transform().SetLocalPosition({at, 0.0f});
  auto* renderer = object->AddComponent<SpriteRenderer>(art(path, pivot));
  renderer->sortingOrder = order;
  return *renderer;
}

Engine::Selectable& selectable(GameObject& object, Engine::SelectionGroup& group) {
  auto* s = object.AddComponent<Engine::Selectable>();
  s->group = Engine::Ref<Engine::SelectionGroup>(&group);
  s->deselectOnUp = false;  // the choice stays until another is picked
  return *s;
}

// Each stick and the sponge stand in a holder of their own, so rising is their local y from 0 to 0.8.
Engine::Transform& holder(Engine::Transform& parent, const std::string& name, glm::vec2 at) {
  GameObject* object = GameObject::Create(name, &parent);
  object->transform().SetLocalPosition({at, 0.0f});
  return object->transform();
}

// The hand: its origin is the chalk's tip or the sponge's middle, where the board is painted.
void buildHand(Engine::Transform& root, Lavagna& board) {
  GameObject* hand = GameObject::Create("Hand", &root);
  hand->transform().SetPosition({1.2f, -0.6f, 0.0f});
  auto* follow = hand->AddComponent<Engine::FollowFinger>();
  follow->grab = Engine::FollowFinger::Grab::Anywhere;

  GameObject* chalk = GameObject::Create("Gesso", &hand->transform());
  SpriteRenderer& stick = sprite(chalk->transform(), "Stick", "Image/Chalkboard/Chalk", {0.0f, 0.0f}, 40,
                                 {0.5f, 0.02f});
  stick.transform().SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
  stick.transform().SetLocalScale(glm::vec3(0.85f));
  sprite(chalk->transform(), "Fist", "Image/Chalkboard/Hand", {0.72f, 0.58f}, 41);

  GameObject* sponge = GameObject::Create("Eraser", &hand->transform());
  SpriteRenderer& pad = sprite(sponge->transform(), "Sponge", "Image/Chalkboard/Sponge", {0.0f, 0.0f}, 40);
  pad.transform().SetLocalScale(glm::vec3(0.8f));
  sprite(sponge->transform(), "Fist", "Image/Chalkboard/Hand", {0.47f, 0.3f}, 41);
  sponge->SetActive(false);

  board.trmFight = &hand->transform();
  board.srFightGesso = &stick;
  board.srFightEraser = &pad;
  board.objFightGesso = chalk;
  board.objFightEraser = sponge;
}

// ---- [Scene] ----

void BuildChalkboardScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingLayer = Engine::SortingLayers::kBackground;  // the wall stays behind the board

  GameObject* root = GameObject::Create("Lavagna");
  Engine::Transform& top = root->transform();
  sprite(top, "Board", "Image/Chalkboard/Board", {0.0f, kBoardY}, 0);

  GameObject* slate = GameObject::Create("Slate", &top);
  slate->transform().SetLocalPosition({0.0f, kSlateY, 0.0f});
  slate->AddComponent<SpriteRenderer>()->sortingOrder = 5;
  auto* surface = slate->AddComponent<Engine::PaintSurface>(glm::ivec2(kSlatePixels), kSlatePixels / kPixelsPerUnit);
  if (Engine::PaintCanvas* canvas = surface->Canvas()) {
    canvas->brushSize = 24.0f;
    canvas->eraseSize = 190.0f;
    canvas->grain = 0.8f;
    canvas->spacing = 0.18f;
  }

  GameObject* box = GameObject::Create("Tray", &top);
  box->transform().SetLocalPosition({0.0f, kBoxY, 0.0f});
  sprite(box->transform(), "Back", "Image/Chalkboard/Tray", {0.0f, 0.0f}, 8);
  sprite(box->transform(), "Front", "Image/Chalkboard/TrayFront", {0.0f, -0.6f}, 20);
  auto* group = box->AddComponent<Engine::SelectionGroup>();
  group->maxSelected = 1;

  auto* board = root->AddComponent<Lavagna>();
  for (size_t i = 0; i < kChalks.size(); ++i) {
    Engine::Transform& at = holder(box->transform(), "Gesso" + std::to_string(i + 1),
                                   {kStickX0 + kStickStep * float(i), kFootY - kBoxY});
    SpriteRenderer& stick = sprite(at, "Stick", "Image/Chalkboard/Chalk", {0.0f, 0.0f}, 10, {0.5f, 0.02f});
    stick.color = kChalks[i];
    // The stick is what rises: it carries the item, its holder stays where it stands.
    selectable(stick.gameObject(), *group);
    auto* item = stick.gameObject().AddComponent<GessoItem>();
    item->srGesso = &stick;
    board->Gessos.emplace_back(item);
  }
  Engine::Transform& spongeAt = holder(box->transform(), "EraserHolder", {kSponge.x, kSponge.y - kBoxY});
  SpriteRenderer& sponge = sprite(spongeAt, "Eraser", "Image/Chalkboard/Sponge", {0.0f, 0.0f}, 10, {0.5f, 0.03f});
  selectable(sponge.gameObject(), *group);
  board->Eraser = sponge.gameObject().AddComponent<EraserItem>();

  buildHand(top, *board);
  board->GameCamera = toy.camera;
  board->paint = surface;
  board->acGessoToccos = {"Audio/Chalkboard/Tap1", "Audio/Chalkboard/Tap2", "Audio/Chalkboard/Tap3"};
  board->acGessoScritta = "Audio/Chalkboard/Scratch";
  root->AddComponent<LoopingSound>();
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Chalkboard", &BuildChalkboardScene);

}  // namespace Kestrune::Game
