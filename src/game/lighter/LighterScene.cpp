// The "Lighter" scene: a warm dusk backdrop, the chosen lighter in the middle (four flint lighters with a
// strike button and a put-out button, three lidded ones with a lid and a flint wheel), and the tool-set
// bar of the seven lighters at the bottom.
//
// Sections: [Look] · [Pieces] flame, spark, animations · [Flint lighter] · [Lidded lighter] · [Scene]
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuild.h"
#include "game/ToolSetBar.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/lighter/Lighter.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr int kLighters = 7;  // even: flint lighters, odd: lidded ones

std::string lighterArt(int i) { return "Image/Lighter/Lighter" + std::to_string(i); }

Engine::UI::Button& pressable(RectTransform& rect) {
  auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
  if (auto* image = rect.gameObject().GetComponent<Engine::UI::Image>()) {
    image->raycastTarget = true;
    button->targetGraphic = image;
  }
  return *button;
}

// ---- [Pieces] ----

// The flame and the spark above the nozzle at `at`; the flame starts out, its animator off.
void buildFlame(Engine::Transform& lighter, LighterFlame& flame, glm::vec2 at) {
  RectTransform& fire = PlaceNew(lighter, "Fire", {0.5f, 0.5f}, at, {140.0f, 240.0f}, {0.5f, 0.06f});
  Engine::UI::Image& fireImage = Picture(fire, "Image/Lighter/Flame");
  fireImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto* animator = fire.gameObject().AddComponent<Engine::Animator>();
  animator->AddState("fire")
      .SetLoop(true)
      .ScaleTrack("", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.15f, {0.94f, 1.08f, 1.0f}}, {0.32f, {1.05f, 0.95f, 1.0f}},
                       {0.5f, {1.0f, 1.0f, 1.0f}}},
                  Engine::Interpolation::Smooth)
      .RotationTrack("", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.2f, {0.0f, 0.0f, 3.0f}}, {0.4f, {0.0f, 0.0f, -3.0f}},
                          {0.5f, {0.0f, 0.0f, 0.0f}}},
                     Engine::Interpolation::Smooth);
  animator->SetEnabled(false);
  RectTransform& spark = PlaceNew(lighter, "Spark", {0.5f, 0.5f}, at + glm::vec2(0.0f, 20.0f), {150.0f, 150.0f});
  Engine::UI::Image& sparkImage = Picture(spark, "Image/Lighter/Spark");
  sparkImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  flame.an_fire = animator;
  flame.img_fire = &fireImage;
  flame.img_effect = &sparkImage;
}

// ---- [Flint lighter] ----

void buildFlint(Engine::Transform& frame, int i) {
  RectTransform& root = PlaceNew(frame, "Lighter", {0.5f, 0.5f}, {0.0f, -220.0f}, {260.0f, 560.0f});
  Picture(root, lighterArt(i));
  auto* lighter = root.gameObject().AddComponent<Lighter>();
  lighter->ad = "Audio/Lighter/Flint";
  // The thumb button over the cap; "fire_1" presses it down and lets it spring back.
  const glm::vec3 rest(50.0f, 260.0f, 0.0f);
  RectTransform& striker = PlaceNew(root.transform(), "Striker", {0.5f, 0.5f}, {rest.x, rest.y}, {130.0f, 76.0f});
  Picture(striker, "Image/Lighter/Striker");
  lighter->btn_2 = &pressable(striker);
  auto* animator = root.gameObject().AddComponent<Engine::Animator>();
  animator->AddState("idle").PositionTrack("Striker", {{0.0f, rest}});
  animator->AddState("fire_1").PositionTrack(
      "Striker", {{0.0f, rest}, {0.06f, rest + glm::vec3(0.0f, -20.0f, 0.0f)}, {0.22f, rest}},
      Engine::Interpolation::Smooth);
  animator->defaultState = "idle";
  lighter->an_lighter = animator;
  buildFlame(root.transform(), *lighter, {-40.0f, 250.0f});

  Engine::UI::Button& out = Theme::IconButton(frame, "BtnFire", "Image/Lighter/Puff", {150.0f, 150.0f});
  Engine::UI::Place(*out.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {320.0f, -380.0f},
                    {150.0f, 150.0f});
  if (auto* icon = Engine::UI::FindComponent<Engine::UI::Image>(out.transform(), "Icon")) icon->SetColor(rgb(140, 176, 214));
  lighter->btn_fire = &out;
}

// ---- [Lidded lighter] ----

void buildLidded(Engine::Transform& frame, int i) {
  RectTransform& root = PlaceNew(frame, "LighterPlus", {0.5f, 0.5f}, {0.0f, -240.0f}, {300.0f, 380.0f});
  Picture(root, lighterArt(i));
  auto* lighter = root.gameObject().AddComponent<LighterPlus>();
  lighter->ac_lighter = "Audio/Lighter/Wheel";
  lighter->ac_off = "Audio/Lighter/LidClose";
  RectTransform& chimney = PlaceNew(root.transform(), "Chimney", {0.5f, 1.0f}, {-30.0f, 0.0f}, {200.0f, 150.0f},
                                    {0.5f, 0.0f});
  Picture(chimney, "Image/Lighter/Chimney");
  buildFlame(root.transform(), *lighter, {-30.0f, 330.0f});
  // The lid turns about its lower right corner, the hinge, and stands up beside the chimney when open.
  RectTransform& lid = PlaceNew(root.transform(), "Lid", {1.0f, 1.0f}, {0.0f, 0.0f}, {300.0f, 150.0f}, {1.0f, 0.0f});
  Picture(lid, "Image/Lighter/Lid" + std::to_string(i));
  lighter->btn_2 = &pressable(lid);
  RectTransform& wheel = PlaceNew(root.transform(), "Wheel", {1.0f, 1.0f}, {40.0f, 60.0f}, {110.0f, 110.0f});
  Picture(wheel, "Image/Lighter/Wheel");
  lighter->btn_3 = &pressable(wheel);
  lighter->rect_3 = &wheel.transform();
  auto* animator = root.gameObject().AddComponent<Engine::Animator>();
  animator->AddState("closed").RotationTrack("Lid", {{0.0f, {0.0f, 0.0f, 0.0f}}});
  animator->AddState("fire_2On").RotationTrack(
      "Lid", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.25f, {0.0f, 0.0f, -105.0f}}}, Engine::Interpolation::Smooth);
  animator->AddState("fire_2Off").RotationTrack(
      "Lid", {{0.0f, {0.0f, 0.0f, -105.0f}}, {0.2f, {0.0f, 0.0f, 0.0f}}}, Engine::Interpolation::Smooth);
  animator->defaultState = "closed";
  lighter->ani_2 = animator;
}

// ---- [Scene] ----

void BuildLighterScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{rgb(92, 84, 132), rgb(246, 196, 170)});
  RectTransform& lighters = Engine::UI::CreateElement("CanvasContent", &toy.root->transform());
  lighters.Stretch();
  std::vector<std::string> icons;
  for (int i = 0; i < kLighters; ++i) {
    RectTransform& frame = Engine::UI::CreateElement("Lighter" + std::to_string(i + 1), &lighters.transform());
    frame.Stretch();
    if (i % 2 == 0)
      buildFlint(frame.transform(), i);
    else
      buildLidded(frame.transform(), i);
    icons.push_back(lighterArt(i));
  }
  auto* manager = lighters.gameObject().AddComponent<LighterManager>();
  manager->canvasContent = &lighters.transform();
  Engine::Ref<LighterManager> ref(manager);
  ToolSetBar::Setup setup{ToolSetKind::Lighter, icons, [ref](int index) {
                            if (ref && ref->canvasContent) ShowOnlyChild(*ref->canvasContent, index);
                          }};
  setup.entrySize = {120.0f, 120.0f};
  setup.gap = 20.0f;  // room between the seven entries and the bar's rounded ends
  ToolSetBar& bar = ToolSetBar::Build(toy.content->transform(), setup);
  Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 40.0f}, bar.Rect().SizeDelta(), {0.5f, 0.0f});
  manager->content = &bar;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Lighter", &BuildLighterScene);

}  // namespace Kestrune::Game
