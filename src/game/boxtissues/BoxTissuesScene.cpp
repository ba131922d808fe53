// The "BoxTissues" scene: a tissue box on the wall with its mouth underneath and a sheet hanging from it,
// the pile of used sheets on the floor beside it, and a clear layer over everything catching the drags.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <string>

#include "engine/components/RenderResources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/boxtissues/BoxTissues.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::UI::Image;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr ToyLook kLook{rgb(232, 244, 255), rgb(255, 238, 242)};
constexpr Color kInkSoft = rgb(92, 100, 136);
constexpr int kPileStages = 6;
constexpr int kBoxImages = 7;  // full, then one per pile stage
constexpr glm::vec2 kBoxSize{720.0f, 440.0f};
constexpr float kBoxY = 210.0f;  // its centre above the middle of the content area; its mouth is 50 above its foot

// ---- [Pieces] ----

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  return PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

// ---- [Scene] ----

void BuildBoxTissuesScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  Picture(at(content, "Hanger", {0.0f, kBoxY + kBoxSize.y / 2.0f + 10.0f}, {600.0f, 60.0f}), "Image/BoxTissues/Hanger");
  Picture(at(content, "Floor", {0.0f, -760.0f}, {1080.0f, 240.0f}), "Image/BoxTissues/Floor");

  RectTransform& next = PlaceNew(content, "NextSheet", {0.5f, 0.0f}, {0.0f, BoxTissues::kRestY}, {340.0f, 380.0f},
                                 {0.5f, 1.0f});
  Picture(next, "Image/BoxTissues/Sheet");
  // The sheet hangs from the mouth: its top (its pivot) sits BoxTissues::kRestY above the content's foot.
  RectTransform& sheet = PlaceNew(content, "Sheet", {0.5f, 0.0f}, {0.0f, BoxTissues::kRestY}, {340.0f, 380.0f},
                                  {0.5f, 1.0f});
  Picture(sheet, "Image/BoxTissues/Sheet");

  RectTransform& box = at(content, "Box", {0.0f, kBoxY}, kBoxSize);
  Image& boxImage = Picture(box, "Image/BoxTissues/Box0");

  RectTransform& piles = at(content, "Piles", {250.0f, -600.0f}, {380.0f, 300.0f});
  std::vector<Engine::Ref<Engine::GameObject>> stages;
  for (int i = 0; i < kPileStages; ++i) {
    RectTransform& pile = at(piles.transform(), "Pile" + std::to_string(i), {0.0f, 0.0f}, {380.0f, 300.0f});
    Picture(pile, "Image/BoxTissues/Pile" + std::to_string(i));
    pile.gameObject().SetActive(false);
    stages.emplace_back(&pile.gameObject());
  }

  // On a soft pill, large and dark enough to read at a glance in every language.
  RectTransform& hint = Theme::Panel(content, "Hint", {640.0f, 124.0f}, rgb(255, 255, 255, 0.85f));
  Engine::UI::Place(hint, {0.5f, 1.0f}, {0.0f, -110.0f}, {640.0f, 124.0f});
  if (auto* pill = hint.gameObject().GetComponent<Image>()) pill->raycastTarget = false;
  Engine::UI::Text& hintText = Theme::Label(hint.transform(), "Text", Kit_Local("Pull down for a tissue"), 54.0f, kInkSoft);
  hintText.transform().SetLocalPosition({0.0f, 14.0f, 0.0f});  // centred on the pill, whose shadow lies below it

  RectTransform& catcher = Engine::UI::CreateLayer(content, "Catcher");
  catcher.gameObject().AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto* tissues = catcher.gameObject().AddComponent<BoxTissues>();
  tissues->rect = &sheet;
  tissues->rect_Tissues = &box;
  tissues->img_Tissues = &boxImage;
  tissues->objTissues = std::move(stages);
  for (int i = 0; i < kBoxImages; ++i)
    tissues->sprList.push_back(Theme::Art("Image/BoxTissues/Box" + std::to_string(i)));
  tissues->ac_tissues = "Audio/BoxTissues/Pull";
  tissues->nextSheet = &next;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("BoxTissues", &BuildBoxTissuesScene);

}  // namespace Kestrune::Game
