// The "Xray" scene: a calm blue room, the chosen picture with its hidden X-ray window and scanner bar, the
// start and continue buttons under it, and the tool-set bar of the pictures at the bottom.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIBuild.h"
#include "game/ToolSetBar.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/xray/Xray.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// Each name is the key to three images: "Cat" gives Image/Xray/Cat for the photo, CatX for the
// X-ray and IconCat for the tool-set bar. The order here sets both the order of the pictures under
// Content and the order of the icons, so an icon's index matches its picture's child index.
constexpr std::array<const char*, 3> kPictures{"Cat", "Fish", "Gift"};

std::string artOf(const std::string& name) { return "Image/Xray/" + name; }

Engine::UI::Image& picture(RectTransform& rect, const std::string& path, bool touches = false) {
  Engine::UI::Image& image = Theme::AddImage(rect, path.c_str());
  // Off by default, so the photo, X-ray, glow and handle leave touches to the bar's grip.
  image.raycastTarget = touches;
  return image;
}

// The picture, its X-ray window (second child) and the scanner bar (third child).
void buildPicture(Engine::Transform& content, const std::string& name) {
  RectTransform& root = PlaceNew(content, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1400.0f});
  RectTransform& photo = PlaceNew(root.transform(), "Photo", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 800.0f});
  picture(photo, artOf(name));
  RectTransform& mask = PlaceNew(root.transform(), "Mask", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 260.0f});
  mask.gameObject().AddComponent<Engine::UI::RectMask2D>();
  // Same size and centre as the photo, so the two line up and the 260-high mask shows just the
  // band from -130 to 130. As a child of the mask it moves along with it: with the mask at y =
  // 100, it needs y = -100 to stay over the photo.
  RectTransform& xray = PlaceNew(mask.transform(), "XrayImage", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 800.0f});
  picture(xray, artOf(name + "X"));

  RectTransform& bar = PlaceNew(root.transform(), "Bar", {0.5f, 0.5f}, {0.0f, MaskMove_Xray::kBottom},
                                {940.0f, 180.0f});
  // Added directly, since picture() would turn raycastTarget off. At 940 by 180 it reaches past
  // both the glow and the handle.
  Theme::AddImage(bar, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});  // a wide grip for the finger
  RectTransform& glow = PlaceNew(bar.transform(), "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 110.0f});
  Engine::UI::Image& glowImage = picture(glow, "Image/Xray/Glow");
  RectTransform& handle = PlaceNew(bar.transform(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 80.0f});
  picture(handle, "Image/Xray/ScanBar");
  auto* move = bar.gameObject().AddComponent<MaskMove_Xray>();
  move->rect_Mask = &mask;
  move->rect_Xray = &xray;
  move->recc_effect = &glow.transform();
  move->img_effect = &glowImage;

  root.gameObject().AddComponent<XrayContentManager>();
  // Mask and bar start hidden, so a fresh picture shows just its photo.
  mask.gameObject().SetActive(false);
  bar.gameObject().SetActive(false);
}

Engine::UI::Button& scanButton(Engine::Transform& parent, const std::string& name, const std::string& text) {
  Engine::UI::Button& button = Theme::TextButton(parent, name, text, {460.0f, 130.0f});
  // Both buttons get this same spot, so one has to be hidden while the other shows. Content sits
  // at 180, so the photo ends at 180 - 400 = -220, clear of the button's top edge at -600 + 65 =
  // -535.
  Engine::UI::Place(*button.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.0f, -600.0f},
                    {460.0f, 130.0f});
  return button;
}

void BuildXrayScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{rgb(206, 226, 246), rgb(238, 246, 252)});
  RectTransform& stage = Engine::UI::CreateElement("Stage", &toy.root->transform());
  stage.Stretch();
  RectTransform& pictures = PlaceNew(stage.transform(), "Content", {0.5f, 0.5f}, {0.0f, 180.0f}, {900.0f, 1400.0f});
  std::vector<std::string> icons;
  for (const char* name : kPictures) {
    buildPicture(pictures.transform(), name);
    icons.push_back(artOf(std::string("Icon") + name));
  }

  RectTransform& managerRect = PlaceNew(stage.transform(), "XrayManager", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* controller = managerRect.gameObject().AddComponent<ScrollrectContentManager_Xray>();
  controller->content = &pictures.transform();
  controller->ac_Xray = "Audio/Xray/Scan";
  controller->ac_Win = "Audio/Xray/Win";
  controller->music = managerRect.gameObject().AddComponent<LoopingSound>();
  // The callbacks below keep this Ref and test it on each call, so a click after the controller is
  // gone does nothing.
  Engine::Ref<ScrollrectContentManager_Xray> ref(controller);
  Engine::UI::Button& start = scanButton(stage.transform(), "BtnStartScanning", Kit_Local("Start Scan"));
  start.onClick.Add([ref] {
    if (ref) ref->SetActiveMove();
  });
  Engine::UI::Button& again = scanButton(stage.transform(), "BtnContinueScanning", Kit_Local("Scan Again"));
  again.onClick.Add([ref] {
    if (ref) ref->SetActiveMove();
  });
  again.gameObject().SetActive(false);
  controller->startScanning = &start.gameObject();
  controller->continueScanning = &again.gameObject();

  ToolSetBar& bar = ToolSetBar::Build(toy.content->transform(), {ToolSetKind::Xray, icons, [ref](int index) {
                                                                   if (ref) ref->RefreshContent(index);
                                                                 }});
  // Anchor and pivot are both bottom centre, so the bar's lower edge stands 40 above its parent's.
  // Passing SizeDelta back in keeps the size Build gave it.
  Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 40.0f}, bar.Rect().SizeDelta(), {0.5f, 0.0f});
  controller->adContent = &bar;
}

}  // namespace

// Runs during static initialisation, so the name is already known when main checks --scene against
// the registry, before the App exists.
static const bool registered = Engine::SceneRegistry::Add("Xray", &BuildXrayScene);

}  // namespace Kestrune::Game
