// The "Chicken" scene: a farmyard with its fence and grass, the hen on her feet, the nest at the left, the
// hatched-chick counter at the top, the hidden egg template with its hatch animation and its chick, and
// the tool-set bar of the five hen skins.
//
// Sections: [Look] · [Egg and chick] · [Scene]
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuild.h"
#include "game/ToolSetBar.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/chicken/Chicken.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr int kSkins = 5;
// Shared by the shell swap and the Hatch event so that both fall on the same moment. Keep it
// between 1.6, when the cracked picture appears, and 4.5, when the open one goes.
constexpr float kHatchAt = 2.2f;

// Skins count from 0 in code and from 1 in the art names: henArt(0) is Image/Chicken/Hen1,
// henArt(4) ends in Hen5.
std::string henArt(int i) { return "Image/Chicken/Hen" + std::to_string(i + 1); }

// ---- [Egg and chick] ----

Engine::GameObject& buildChick(Engine::Transform& born) {
  RectTransform& chick = PlaceNew(born, "Chick", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
  // The pivot is at the bottom centre, so the walk rocks the picture about its feet. Only this
  // child turns, which leaves the chick's own rotation alone.
  RectTransform& art = PlaceNew(chick.transform(), "Art", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}, {0.5f, 0.0f});
  Engine::UI::Image& image = Picture(art, "Image/Chicken/Hen1Chick");
  auto* walk = chick.gameObject().AddComponent<Engine::Animator>();
  // The first and last keys are equal, so the 0.3 second loop repeats without a jump.
  walk->AddState("walk").SetLoop(true).RotationTrack(
      "Art", {{0.0f, {0.0f, 0.0f, -7.0f}}, {0.15f, {0.0f, 0.0f, 7.0f}}, {0.3f, {0.0f, 0.0f, -7.0f}}},
      Engine::Interpolation::Smooth);
  walk->SetEnabled(false);
  auto* control = chick.gameObject().AddComponent<ChickControl>();
  control->ani = walk;
  control->imagChicken = &image;
  control->ac_3 = "Audio/Chicken/Peep";
  // The chick is part of the egg and comes after the shells, so left active it would show in front
  // of them from the start.
  chick.gameObject().SetActive(false);
  return chick.gameObject();
}

// Whole, it wobbles, cracks and opens; the chick comes out as it opens.
Engine::GameObject& buildEgg(Engine::Transform& holder) {
  // The low pivot, a tenth of the way up or 13.8 units, makes the egg rock on its base instead of
  // spinning about its middle.
  RectTransform& egg = PlaceNew(holder, "Egg", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 138.0f}, {0.5f, 0.1f});
  auto* laid = egg.gameObject().AddComponent<ChickenEgg>();
  Engine::UI::Image* stages[3];
  for (int i = 0; i < 3; ++i) {
    // The hatch clip finds the shells by these names, so Img1 to Img3 must change in both places.
    RectTransform& stage = Engine::UI::CreateElement("Img" + std::to_string(i + 1), &egg.transform());
    stage.Stretch();
    stages[i] = &Picture(stage, "Image/Chicken/Hen1_" + std::to_string(i + 1));
  }
  laid->imgEgg_1 = stages[0];
  laid->imgEgg_2 = stages[1];
  laid->imgEgg_3 = stages[2];
  // Anchored at the same point as the egg's pivot, so the wobble does not shift the place where
  // the chick comes out.
  RectTransform& born = PlaceNew(egg.transform(), "Born", {0.5f, 0.1f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  laid->tsmBorn = &born.transform();
  laid->chickTemplate = &buildChick(born.transform());
  laid->ac_2 = "Audio/Chicken/Hatch";
  auto* hatch = egg.gameObject().AddComponent<Engine::Animator>();
  // Whole shell until 1.6, cracked until 2.2, open until 4.5, then none. The rocking lasts from
  // 1.0 to 1.6 and is back at zero as the crack appears. Its empty path means the egg itself, so
  // the three shells turn together.
  hatch->AddState("hatch")
      .ActiveTrack("Img1", {{0.0f, true}, {1.6f, false}})
      .ActiveTrack("Img2", {{0.0f, false}, {1.6f, true}, {kHatchAt, false}})
      .ActiveTrack("Img3", {{0.0f, false}, {kHatchAt, true}, {4.5f, false}})
      .RotationTrack("", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 0.0f, 0.0f}}, {1.15f, {0.0f, 0.0f, 12.0f}},
                          {1.3f, {0.0f, 0.0f, -12.0f}}, {1.45f, {0.0f, 0.0f, 9.0f}}, {1.6f, {0.0f, 0.0f, 0.0f}}},
                     Engine::Interpolation::Smooth)
      .AddEvent(kHatchAt, "Hatch");
  laid->anHatch = hatch;
  return egg.gameObject();
}

// ---- [Scene] ----

void BuildChickenScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{rgb(223, 241, 251), rgb(167, 218, 152)});
  RectTransform& yard = Engine::UI::CreateElement("Yard", &toy.root->transform());
  yard.Stretch();
  yard.transform().SetSiblingIndex(1);  // over the backdrop, under the content with the bar and the counter
  Picture(yard, "Image/Chicken/Yard");

  // The whole yard above the bar takes the taps.
  RectTransform& area = PlaceNew(toy.root->transform(), "ChickenArea", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1300.0f});
  // Above the yard and below the content, so the tool-set bar still gets its own taps.
  area.transform().SetSiblingIndex(2);
  Theme::AddImage(area, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
  auto* control = area.gameObject().AddComponent<ChickenControl>();
  control->ac_1 = "Audio/Chicken/Lay";

  RectTransform& nest = PlaceNew(area.transform(), "Nest", {0.5f, 0.5f}, {-330.0f, -470.0f}, {360.0f, 180.0f});
  Picture(nest, "Image/Chicken/Nest");
  // Same point as the nest picture; move the two together.
  control->rect_chickenPlace = &PlaceNew(area.transform(), "NestPlace", {0.5f, 0.5f}, {-330.0f, -470.0f}, {10.0f, 10.0f});
  // Added between the nest and the hen, so what is placed in it draws over the nest and under the
  // hen.
  control->rect_eggPlace = &PlaceNew(area.transform(), "Eggs", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});

  RectTransform& hen = PlaceNew(area.transform(), "Chicken", {0.5f, 0.5f}, {120.0f, -60.0f}, {300.0f, 300.0f});
  // The feet are added before the body, which therefore covers them where they overlap. The left
  // one sits 30 units higher than the right, so the hen starts in mid-step.
  RectTransform& leftFoot = PlaceNew(hen.transform(), "LeftFoot", {0.5f, 0.1f}, {-40.0f, 15.0f}, {60.0f, 60.0f},
                                     {0.5f, 1.0f});
  Picture(leftFoot, "Image/Chicken/Foot");
  RectTransform& rightFoot = PlaceNew(hen.transform(), "RightFoot", {0.5f, 0.1f}, {40.0f, -15.0f}, {60.0f, 60.0f},
                                      {0.5f, 1.0f});
  Picture(rightFoot, "Image/Chicken/Foot");
  RectTransform& body = Engine::UI::CreateElement("Body", &hen.transform());
  body.Stretch();
  control->imgChicken = &Picture(body, henArt(0));
  control->objChicken = &hen.gameObject();
  control->rect_leftFoot = &leftFoot;
  control->rect_rightFoot = &rightFoot;

  RectTransform& templates = PlaceNew(toy.root->transform(), "Templates", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  control->objTemplate = &buildEgg(templates.transform());
  // Hides the egg through its holder and leaves the egg's own active flag on, unlike the chick,
  // which is switched off itself.
  templates.gameObject().SetActive(false);

  auto* manager = area.gameObject().AddComponent<ChickenManager>();
  manager->chickenControl = control;
  std::vector<std::string> icons;
  for (int i = 0; i < kSkins; ++i) {
    icons.push_back(henArt(i));
    manager->sprSkinLists.push_back(Theme::Art(henArt(i)));
    // Three shells per skin in one flat list: skin i, stage e lands at i * 3 + e - 1, so Hen3_2 is
    // at 7 and the list ends with 15 entries.
    for (int e = 1; e <= 3; ++e) control->sprSkinLists.push_back(Theme::Art(henArt(i) + "_" + std::to_string(e)));
  }
  control->sprChicken = manager->sprSkinLists.front();

  RectTransform& pill = PlaceNew(toy.content->transform(), "Counter", {0.5f, 1.0f}, {0.0f, -90.0f}, {300.0f, 120.0f});
  // Taps on the counter fall through to the yard beneath it.
  Theme::AddImage(pill, Theme::ArtPill).raycastTarget = false;
  RectTransform& chickIcon = PlaceNew(pill.transform(), "Icon", {0.5f, 0.5f}, {-70.0f, 4.0f}, {84.0f, 84.0f});
  Picture(chickIcon, "Image/Chicken/Hen1Chick");
  manager->textCount = &Theme::Label(
      PlaceNew(pill.transform(), "Value", {0.5f, 0.5f}, {50.0f, 4.0f}, {150.0f, 100.0f}).transform(), "Text", "0",
      64.0f, rgb(120, 96, 70));

  // The bar's callback keeps a Ref and tests it, so a choice made once the manager is gone does
  // nothing.
  Engine::Ref<ChickenManager> ref(manager);
  ToolSetBar::Setup setup{ToolSetKind::Chicken, icons, [ref](int index) {
                            if (ref) ref->SetChickenSkin(index);
                          }};
  setup.entrySize = {160.0f, 160.0f};
  setup.gap = 20.0f;
  ToolSetBar& bar = ToolSetBar::Build(toy.content->transform(), setup);
  Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 40.0f}, bar.Rect().SizeDelta(), {0.5f, 0.0f});
  manager->content = &bar;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Chicken", &BuildChickenScene);

}  // namespace Kestrune::Game
