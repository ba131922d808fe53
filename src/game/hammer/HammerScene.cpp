// The "Hammer" scene: a wooden board under a score card, the nails on it (copied from three templates, each
// with its own sink-in sprites), and the hammer with its hit sparks and miss dust. Everything lies on the
// toy's canvas, whose units are world units, so the hammer's trigger and the nails' boxes read in them too.
//
// Sections: [Look] · [Pieces] · [Templates] · [Scene]
#include <array>
#include <memory>
#include <string>

#include "engine/components/RenderResources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/hammer/HammerManager.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Image;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr ToyLook kLook{rgb(255, 236, 216), rgb(236, 244, 230)};
constexpr Color kInk = rgb(110, 80, 60);
constexpr Color kInkSoft = rgb(160, 128, 104);
constexpr glm::vec2 kNailSize{120.0f, 200.0f};
constexpr float kBoardY = -10.0f;  // below the middle of the content area, which lies half the bar below the world's origin

struct NailKind {
  const char* name;
  int sprites;  // strikes needed: one less
};
constexpr std::array<NailKind, 3> kNails{{{"Silver", 4}, {"Gold", 5}, {"Copper", 3}}};

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  return Engine::RenderResources::Art().LoadSprite(path);
}

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size,
                  glm::vec2 pivot = glm::vec2(0.5f)) {
  return PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size, pivot);
}

Image& picture(RectTransform& rect, const std::string& path) {
  auto* image = rect.gameObject().AddComponent<Image>(art(path));
  image->raycastTarget = false;
  return *image;
}

std::string nailTemplate(const NailKind& kind) { return std::string("Hammer/Nail") + kind.name; }

// ---- [Templates] ----

void buildNail(GameObject& root, const NailKind& kind) {
  RectTransform& rect = *root.AddComponent<RectTransform>();
  rect.SetSizeDelta(kNailSize);
  auto* image = root.AddComponent<Image>();
  image->raycastTarget = false;
  auto* box = root.AddComponent<Engine::BoxCollider2D>();
  box->SetSize(kNailSize - glm::vec2(10.0f));
  auto* nail = root.AddComponent<Nail>();
  for (int i = 0; i < kind.sprites; ++i)
    nail->sprNail.push_back(art("Image/Hammer/Nail" + std::string(kind.name) + std::to_string(i)));
  nail->sprRender = image;
  nail->box = box;
}

bool registerNails() {
  bool ok = true;
  for (const NailKind& kind : kNails)
    ok = Engine::Templates::Register(nailTemplate(kind), [kind](GameObject& root) { buildNail(root, kind); }) && ok;
  return ok;
}
const bool templatesRegistered = registerNails();

// ---- [Scene] ----

void buildHammer(Engine::Transform& board, HammerManager& manager) {
  // The element's origin is the hammer's striking face, where the finger pressed.
  RectTransform& rect = at(board, "Hammer", {160.0f, -300.0f}, {360.0f, 360.0f}, {0.222f, 0.208f});
  auto* hammer = rect.gameObject().AddComponent<Hammer>();
  for (const char* frame : {"Raised", "Swing", "Down"}) hammer->sprHammer.push_back(art(std::string("Image/Hammer/") + frame));
  hammer->sprRender = &picture(rect, "Image/Hammer/Down");
  auto* trigger = rect.gameObject().AddComponent<Engine::BoxCollider2D>();
  trigger->SetSize({70.0f, 50.0f});
  trigger->SetIsTrigger(true);

  // The effects sit at the face, under the hammer's picture.
  const glm::vec2 face = glm::vec2(0.5f) * glm::vec2(360.0f) - glm::vec2(0.222f, 0.208f) * glm::vec2(360.0f);
  RectTransform& sparks = at(rect.transform(), "Sparks", -face, {240.0f, 240.0f});
  picture(sparks, "Image/Hammer/Sparks");
  hammer->anitor1 = sparks.gameObject().AddComponent<HammerEffect>();
  sparks.gameObject().SetActive(false);
  RectTransform& dust = at(rect.transform(), "Dust", -face + glm::vec2(0.0f, -10.0f), {240.0f, 130.0f});
  picture(dust, "Image/Hammer/Dust");
  hammer->anitor2 = dust.gameObject().AddComponent<HammerEffect>();
  dust.gameObject().SetActive(false);
  sparks.transform().SetAsFirstSibling();
  dust.transform().SetAsFirstSibling();
  manager.tsmHammer = &rect.gameObject();
}

void BuildHammerScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  // The board takes the presses; the nails and the hammer lie on it.
  RectTransform& board = at(content, "Board", {0.0f, kBoardY}, {880.0f, 1640.0f});
  Image& wood = picture(board, "Image/Hammer/Board");
  wood.raycastTarget = true;
  auto* manager = board.gameObject().AddComponent<HammerManager>();
  manager->mainCamera = toy.camera;
  manager->cameraRange = 0.75f;
  manager->acLists = {"Audio/Hammer/Miss1", "Audio/Hammer/Miss2", "Audio/Hammer/Miss3"};
  manager->acDing = "Audio/Hammer/Ding";
  for (const NailKind& kind : kNails) manager->objTemplates.push_back(nailTemplate(kind));

  // The layout's ranges are centred on the nails' parent: the middle of the screen below the bar.
  RectTransform& nails = at(board.transform(), "Nails", {0.0f, -kBoardY}, glm::vec2(0.0f));
  manager->content = &nails.gameObject();
  buildHammer(nails.transform(), *manager);

  // A small score pill in the board's top corner, clear of where nails go.
  RectTransform& card = Theme::Panel(content, "ScoreCard", {230.0f, 100.0f}, Theme::Card);
  Engine::UI::Place(card, {1.0f, 1.0f}, {-140.0f, -62.0f}, {230.0f, 100.0f});
  RectTransform& caption = at(card.transform(), "Caption", {-40.0f, 2.0f}, {130.0f, 46.0f});
  Theme::Label(caption.transform(), "Text", Kit_Local("Score"), Theme::FontSmall, kInkSoft);
  RectTransform& value = at(card.transform(), "Score", {58.0f, 2.0f}, {100.0f, 70.0f});
  manager->countText = &Theme::Label(value.transform(), "Text", "0", Theme::FontHeading, kInk);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Hammer", &BuildHammerScene);

}  // namespace Kestrune::Game
