// The "Toilet" scene: a mint-tiled bathroom, the toilet (cistern, bowl, lid and the open water) with the
// little sprite hiding behind the cistern, the effect pieces over the bowl, and the bar of seven tools at
// the bottom, each with its video badge.
//
// Sections: [Look] · [Toilet] · [Effects] · [Bar] · [Scene]
#include <array>
#include <string>

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/toilet/CloseToolManager.h"
#include "game/toilet/Closetool_ToiletManager.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::Place;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr Color kTile = rgb(205, 235, 227);
constexpr Color kFloor = rgb(241, 210, 180);
constexpr Color kBar = rgb(255, 255, 255, 0.92f);
constexpr float kRimY = 372.0f;  // the bowl's rim above the toilet's foot

// A row's index is the tool's number throughout: in the toilet manager's items and effects, and on
// the bar. The art serves for both the tool and its icon; size and homeAngle apply to the tool in
// the bowl.
struct Tool {
  const char* art;
  glm::vec2 size;
  float homeAngle;
};
constexpr std::array<Tool, Closetool_ToiletManager::kTools> kToolArt{{
    {"Image/Toilet/Tool0", {130.0f, 180.0f}, 0.0f},
    {"Image/Toilet/Tool1", {100.0f, 220.0f}, 0.0f},
    {"Image/Toilet/Tool2", {130.0f, 210.0f}, 0.0f},
    {"Image/Toilet/Tool3", {170.0f, 150.0f}, 0.0f},
    {"Image/Toilet/Tool4", {170.0f, 150.0f}, -90.0f},
    {"Image/Toilet/Tool5", {110.0f, 190.0f}, 0.0f},
    {"Image/Toilet/Tool6", {130.0f, 195.0f}, 30.0f},
}};
// Copied by index into ac, which also has five slots, so a longer list here needs a larger ac.
constexpr std::array<const char*, 5> kToolSounds{"Audio/Toilet/Squirt", "Audio/Toilet/Scrub", "Audio/Toilet/Plunge",
                                                 "Audio/Toilet/Paper", "Audio/Toilet/Squeak"};

// Anchors a picture to the middle of its parent's bottom edge, so y counts upward from there. The
// default pivot puts the picture's centre at position, and {0.5, 0} puts its foot there.
RectTransform& art(const std::string& name, Engine::Transform& parent, const char* path, glm::vec2 position,
                   glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
  RectTransform& rect = PlaceNew(parent, name, {0.5f, 0.0f}, position, size, pivot);
  Picture(rect, path);
  return rect;
}

// A region above the rim that clips what sinks below it: things go down into the bowl.
RectTransform& clipAboveRim(const std::string& name, Engine::Transform& toilet) {
  // The bottom pivot puts the lower edge exactly at kRimY, which makes local y 0 the rim for what
  // is placed inside.
  RectTransform& clip = PlaceNew(toilet, name, {0.5f, 0.0f}, {0.0f, kRimY}, {1080.0f, 1400.0f}, {0.5f, 0.0f});
  clip.gameObject().AddComponent<Engine::UI::RectMask2D>();
  return clip;
}

// ---- [Toilet] ----

void buildSprite(Engine::Transform& toilet, Closetool_ToiletManager& m) {
  // Heights add up: home at 890 with the sprite at -450 gives 440, behind the tank and bowl, and
  // StopAni's -80 lifts it to 810, above the tank's top at 740.
  RectTransform& home = PlaceNew(toilet, "ManHome", {0.5f, 0.0f}, {60.0f, 890.0f}, {10.0f, 10.0f});
  RectTransform& man = PlaceNew(home.transform(), "Man", {0.5f, 0.5f}, {0.0f, -450.0f}, {300.0f, 360.0f});
  Picture(man, "Image/Toilet/ManBody");
  RectTransform& eyeL = PlaceNew(man.transform(), "Eye1", {0.5f, 0.5f}, {-48.0f, 30.0f}, {40.0f, 52.0f});
  Picture(eyeL, "Image/Toilet/Eye");
  RectTransform& eyeR = PlaceNew(man.transform(), "Eye2", {0.5f, 0.5f}, {48.0f, 30.0f}, {40.0f, 52.0f});
  Picture(eyeR, "Image/Toilet/Eye");
  RectTransform& calm = PlaceNew(man.transform(), "Calm", {0.5f, 0.5f}, {0.0f, -30.0f}, {80.0f, 40.0f});
  Picture(calm, "Image/Toilet/MouthCalm");
  RectTransform& happy = PlaceNew(man.transform(), "Happy", {0.5f, 0.5f}, {0.0f, -30.0f}, {80.0f, 40.0f});
  Picture(happy, "Image/Toilet/MouthHappy");
  // Starts with the calm mouth showing, as StopMan leaves it; StopAni swaps the two.
  happy.gameObject().SetActive(false);
  man.gameObject().SetActive(false);
  m.obj_man = &man.gameObject();
  m.man_1 = &calm.gameObject();
  m.man_2 = &happy.gameObject();
  m.man_4 = &eyeL.gameObject();
  m.man_5 = &eyeR.gameObject();
}

void buildToilet(Engine::Transform& toilet, Closetool_ToiletManager& m) {
  // Later siblings are drawn over earlier ones, so the sprite must come before the tank and bowl
  // to hide behind them.
  buildSprite(toilet, m);
  art("Tank", toilet, "Image/Toilet/Tank", {0.0f, 380.0f}, {420.0f, 360.0f}, {0.5f, 0.0f});
  art("Bowl", toilet, "Image/Toilet/Bowl", {0.0f, 0.0f}, {540.0f, 440.0f}, {0.5f, 0.0f});
  RectTransform& water = art("Water", toilet, "Image/Toilet/Water", {0.0f, kRimY + 8.0f}, {480.0f, 90.0f});
  water.gameObject().SetActive(false);
  m.obj_4 = &water.gameObject();
  // Built after the water to cover it: 520 wide against 480.
  RectTransform& lid = art("Lid", toilet, "Image/Toilet/Lid", {0.0f, kRimY + 14.0f}, {520.0f, 70.0f});
  m.obj_3 = &lid.transform();

  // The tools rest inside the bowl, out of sight, and rise out of it over the rim.
  RectTransform& tools = clipAboveRim("ItemClip", toilet);
  RectTransform& content = PlaceNew(tools.transform(), "ItemContent", {0.5f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  m.item_Content = &content.transform();
  for (size_t i = 0; i < kToolArt.size(); ++i) {
    // At -250 even the tallest tool, 220 high, lies wholly below the rim and is clipped.
    // Closetool_ToiletManager::Start records this place, and the tilt set below, as the tool's
    // home.
    RectTransform& tool = PlaceNew(content.transform(), Engine::Format("Item{0}", i + 1), {0.5f, 0.5f}, {0.0f, -250.0f},
                                   kToolArt[i].size);
    if (i == 4) {  // the duck's crown, shown while the sprite holds it up: its first child
      RectTransform& crown = PlaceNew(tool.transform(), "Crown", {0.5f, 1.0f}, {-30.0f, 10.0f}, {90.0f, 60.0f});
      Picture(crown, "Image/Toilet/Tool4Crown");
      crown.gameObject().SetActive(false);
    }
    Picture(tool, kToolArt[i].art);
    tool.transform().SetLocalEulerAngles({0.0f, 0.0f, kToolArt[i].homeAngle});
    tool.gameObject().SetActive(false);
    m.items[i] = &tool.gameObject();
  }
  // Covers the same region as ItemClip, so a tool that entry moves here on its way down is cut at
  // the same rim it rose over.
  m.obj_Mask = &clipAboveRim("Mask", toilet).transform();
}

// ---- [Effects] ----

void buildEffects(Engine::Transform& toilet, Closetool_ToiletManager& m) {
  // The effect pieces start hidden; effect() shows the one it needs and hides it again. They are
  // built after the toilet's parts and so are drawn over them.
  RectTransform& sparkle = art("Effect2", toilet, "Image/Toilet/Sparkle", {0.0f, kRimY + 110.0f}, {400.0f, 300.0f});
  sparkle.gameObject().SetActive(false);
  m.obj_effect2 = &sparkle.gameObject();
  RectTransform& pop = art("Effect3", toilet, "Image/Toilet/Pop", {0.0f, kRimY + 150.0f}, {320.0f, 320.0f});
  pop.gameObject().SetActive(false);
  m.obj_effect3 = &pop.gameObject();

  // The paper strip hangs from its top edge: it swings about -90° and sinks into the bowl.
  RectTransform& paperClip = clipAboveRim("PaperClip", toilet);
  // The node sits 560 above the rim, and the 330 long strip hangs from it down to 230. When
  // effect() lowers it to -250, even the top edge is below the rim and clipped.
  RectTransform& paper = PlaceNew(paperClip.transform(), "Effect4", {0.5f, 0.0f}, {0.0f, 560.0f}, {10.0f, 10.0f});
  paper.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  RectTransform& strip =
      PlaceNew(paper.transform(), "Strip", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 330.0f}, {0.5f, 1.0f});
  // Undoes the parent's -90°, so the strip hangs straight at rest and leans 3° to either side when
  // effect() swings the parent between -93° and -87°.
  strip.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Picture(strip, "Image/Toilet/PaperStrip");
  paper.gameObject().SetActive(false);
  m.obj_effect4 = &paper.gameObject();

  RectTransform& mist = art("Effect5", toilet, "Image/Toilet/Mist", {0.0f, kRimY + 170.0f}, {440.0f, 286.0f});
  mist.gameObject().SetActive(false);
  m.obj_effect5 = &mist.gameObject();
  RectTransform& hearts = PlaceNew(toilet, "Effect6", {0.5f, 0.0f}, {0.0f, kRimY + 60.0f}, {10.0f, 10.0f});
  // Listed from left to right, which is the order effect() starts them in, 0.1 s apart. It
  // animates all children of this node, so nothing but hearts belongs under it.
  const std::array<glm::vec2, 5> heartAt{{{-150.0f, 0.0f}, {-70.0f, 50.0f}, {0.0f, 10.0f}, {80.0f, 60.0f}, {150.0f, 0.0f}}};
  for (size_t i = 0; i < heartAt.size(); ++i) {
    RectTransform& heart =
        PlaceNew(hearts.transform(), Engine::Format("Heart{0}", i), {0.5f, 0.5f}, heartAt[i], {90.0f, 80.0f});
    Picture(heart, "Image/Toilet/Heart");
  }
  hearts.gameObject().SetActive(false);
  m.obj_effect6 = &hearts.gameObject();

  RectTransform& spawn = PlaceNew(toilet, "SpawnPoint", {0.5f, 0.0f}, {0.0f, kRimY + 20.0f}, {10.0f, 10.0f});
  m.spawnPoint = &spawn.transform();
  RectTransform& bubble = PlaceNew(spawn.transform(), "Bubble", {0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 92.0f});
  Picture(bubble, "Image/Toilet/Bubble");
  // bubbles() switches on the copies it makes; the template itself stays hidden.
  bubble.gameObject().SetActive(false);
  m.bubbleTemplate = &bubble.gameObject();
}

// ---- [Bar] ----

void buildBar(Engine::Transform& content, CloseToolManager& manager) {
  RectTransform& bar = Theme::Panel(content, "ToolBar", {1040.0f, 200.0f}, kBar);
  Place(bar, {0.5f, 0.0f}, {0.0f, 36.0f}, {1040.0f, 200.0f}, {0.5f, 0.0f});
  constexpr float kStep = 142.0f;
  for (size_t i = 0; i < kToolArt.size(); ++i) {
    // Centres seven buttons: 3 is the middle index, so the first is at -426, the fourth at 0 and
    // the last at 426. Another tool count needs another middle; the bar's 1040 width leaves 30
    // beyond the outer buttons.
    const float x = (float(i) - 3.0f) * kStep;
    RectTransform& rect =
        PlaceNew(bar.transform(), Engine::Format("Tool{0}", i + 1), {0.5f, 0.5f}, {x, 8.0f}, {128.0f, 128.0f});
    Engine::UI::Image& face = Theme::AddImage(rect, Theme::ArtRound, rgb(236, 248, 244));
    auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
    button->targetGraphic = &face;
    Theme::AddPressFeedback(*button);
    // The badge is the first child; the icon follows it.
    RectTransform& badge = PlaceNew(rect.transform(), "AdIcon", {1.0f, 1.0f}, {-14.0f, -12.0f}, {62.0f, 48.0f});
    Picture(badge, "Image/Common/IconVideo");
    RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {86.0f, 86.0f});
    Picture(icon, kToolArt[i].art).SetPreserveAspect(true);
    // Added once the badge exists, since Awake takes child 0 as the badge.
    rect.gameObject().AddComponent<AdToiletItem>();
    // The position in objList becomes the button's index in RefreshAdContent and is what PlayItem
    // receives, so the order must match kToolArt.
    manager.objList.push_back(&rect.gameObject());
  }
}

// ---- [Scene] ----

void BuildToiletScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{kTile, kFloor});
  Engine::Transform& content = toy.content->transform();
  RectTransform& room = Engine::UI::CreateElement("Room", &toy.root->transform());
  room.Stretch();
  room.transform().SetSiblingIndex(1);  // over the backdrop, under the content
  Picture(room, "Image/Toilet/Wall");

  // The toilet stands on the floor and shakes about its foot.
  RectTransform& toilet = PlaceNew(content, "Toilet", {0.5f, 0.5f}, {0.0f, -500.0f}, {560.0f, 760.0f}, {0.5f, 0.0f});
  auto* scenes = toilet.gameObject().AddComponent<Closetool_ToiletManager>();
  buildToilet(toilet.transform(), *scenes);
  buildEffects(toilet.transform(), *scenes);
  scenes->ac_bg = "Audio/Toilet/Ambience";
  for (size_t i = 0; i < kToolSounds.size(); ++i) scenes->ac[i] = kToolSounds[i];

  // CloseToolManager::Start moves this object to x 2000. The bar is built under content and not
  // under it, so the buttons stay where they are.
  RectTransform& managerRect = PlaceNew(content, "CloseToolManager", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* manager = managerRect.gameObject().AddComponent<CloseToolManager>();
  manager->closetoolToiletManager = scenes;
  buildBar(content, *manager);
}

}  // namespace

// The initialiser runs with the program's other static objects and makes the scene known by name;
// nothing else here calls BuildToiletScene.
static const bool registered = Engine::SceneRegistry::Add("Toilet", &BuildToiletScene);

}  // namespace Kestrune::Game
