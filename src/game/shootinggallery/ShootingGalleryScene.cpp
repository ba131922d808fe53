// The "ShootingGallery" scene: a fairground booth with a striped awning and a wooden counter, the targets
// popping up over its back wall with their ring timers, the reticle the finger drags, and the score. All on
// the toy's canvas, whose units are world units, so the reticle's trigger reads in canvas units too.
//
// Sections: [Look] · [Pieces] · [Templates] · [Scene]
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
#include "game/shootinggallery/ShootingGame_Manager.h"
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

constexpr ToyLook kLook{rgb(255, 240, 226), rgb(250, 232, 240)};
constexpr Color kInk = rgb(120, 72, 88);
constexpr Color kInkSoft = rgb(170, 120, 136);
constexpr const char* kTargetTemplate = "ShootingGallery/Target";
constexpr const char* kMarkTemplate = "ShootingGallery/Mark";
constexpr float kTargetSize = 240.0f;

// ---- [Pieces] ----

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  return PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

// ---- [Templates] ----

// A target: the bullseye and, around it, the ring that fills up over its life.
void buildTarget(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta(glm::vec2(kTargetSize));
  root.AddComponent<Image>(Theme::Art("Image/ShootingGallery/Target"))->raycastTarget = false;
  root.AddComponent<Engine::CircleCollider2D>()->SetRadius(kTargetSize * 0.45f);
  RectTransform& ringRect = at(root.transform(), "Ring", {0.0f, 0.0f}, glm::vec2(kTargetSize + 56.0f));
  Image& ring = Picture(ringRect, "Image/ShootingGallery/Timer");
  ring.SetType(Engine::UI::ImageType::Filled);
  ring.SetFillMethod(Engine::UI::FillMethod::Radial360);
  ring.SetFillOrigin(Engine::UI::FillOrigin::Top);
  ring.SetFillClockwise(true);
  root.AddComponent<ShootingGame_Target>()->img_1 = &ring;
}

void buildMark(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta(glm::vec2(90.0f));
  root.AddComponent<Image>(Theme::Art("Image/ShootingGallery/Mark"))->raycastTarget = false;
}

const bool templatesRegistered = Engine::Templates::Register(kTargetTemplate, &buildTarget) &&
                                 Engine::Templates::Register(kMarkTemplate, &buildMark);

// ---- [Scene] ----

void BuildShootingGalleryScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  Picture(PlaceNew(content, "Awning", {0.5f, 1.0f}, {0.0f, -10.0f}, {1080.0f, 200.0f}, {0.5f, 1.0f}),
          "Image/ShootingGallery/Awning");
  Picture(PlaceNew(content, "Counter", {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 260.0f}, {0.5f, 0.0f}),
          "Image/ShootingGallery/Counter");

  // Targets and the reticle live in world units: their parent sits at the world origin.
  RectTransform& field = at(content, "Field", {0.0f, kTopBarSpace / 2.0f}, glm::vec2(0.0f));

  RectTransform& targets = at(field.transform(), "Targets", {0.0f, 0.0f}, glm::vec2(0.0f));
  RectTransform& reticle = at(field.transform(), "Reticle", {0.0f, -200.0f}, glm::vec2(190.0f));
  Picture(reticle, "Image/ShootingGallery/Reticle");
  auto* trigger = reticle.gameObject().AddComponent<Engine::CircleCollider2D>();
  trigger->SetRadius(36.0f);
  trigger->SetIsTrigger(true);
  auto* sight = reticle.gameObject().AddComponent<ShootingGame_Reticle>();
  sight->objTemplate = kMarkTemplate;
  sight->ac = "Audio/ShootingGallery/Shot";

  RectTransform& card = Theme::Panel(content, "ScoreCard", {300.0f, 110.0f}, Theme::Card);
  Engine::UI::Place(card, {0.5f, 1.0f}, {0.0f, -250.0f}, {300.0f, 110.0f});
  RectTransform& caption = at(card.transform(), "Caption", {-52.0f, 2.0f}, {160.0f, 46.0f});
  Theme::Label(caption.transform(), "Text", Kit_Local("Score"), Theme::FontSmall, kInkSoft);
  RectTransform& value = at(card.transform(), "Score", {78.0f, 2.0f}, {120.0f, 70.0f});
  Engine::UI::Text& score = Theme::Label(value.transform(), "Text", "0", Theme::FontHeading, kInk);

  RectTransform& hint = PlaceNew(content, "Hint", {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 60.0f});
  Theme::Label(hint.transform(), "Text", Kit_Local("Drag the sight onto the targets"), Theme::FontBody, Theme::White)
      .SetShadow(true, {0.0f, -3.0f}, {0.3f, 0.15f, 0.1f, 0.35f});

  GameObject* controller = GameObject::Create("ShootingGame_Manager");
  auto* manager = controller->AddComponent<ShootingGame_Manager>();
  manager->camera = toy.camera;
  manager->objReticle = &reticle.gameObject();
  manager->content = &targets.gameObject();
  manager->objTemplate = kTargetTemplate;
  manager->txtScore = &score;
  manager->margin = 150.0f;
  manager->topSpace = kTopBarSpace + 260.0f;  // the bar, the awning and the score card
  manager->bottomSpace = 200.0f;                // the counter
  reticle.transform().SetAsLastSibling();
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("ShootingGallery", &BuildShootingGalleryScene);

}  // namespace Kestrune::Game
