// The "Shaver" scene: a soft mirror glow, the chosen razor standing in the middle with its switch and its
// indicator light, and the tool-set bar of the three razors at the bottom.
#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuild.h"
#include "game/ToolSetBar.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/shaver/Shaver.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// One row per razor. The art path serves twice, for the large picture in the middle and for the
// matching tool on the bar.
struct RazorLook {
  const char* art;
  Color button;
  float buttonY;  // from the razor's centre
};
// The row order is the razor's index everywhere: it names the frame, sets its place under
// CanvasContent and fixes the slot on the bar. Reordering rows moves all of these together.
constexpr std::array<RazorLook, 3> kRazors{{
    {"Image/Shaver/Razor1", rgb(96, 186, 164), -40.0f},
    {"Image/Shaver/Razor2", rgb(226, 128, 152), -60.0f},
    {"Image/Shaver/Razor3", rgb(154, 130, 214), -40.0f},
}};

// Builds one razor inside a stretched frame of its own. Shaver rewrites the razor's local position
// while it trembles, and the frame stays put, so the bar can show or hide the frame without
// touching that motion.
void buildRazor(Engine::Transform& parent, const RazorLook& look, int index) {
  RectTransform& frame = Engine::UI::CreateElement("Razor" + std::to_string(index + 1), &parent);
  frame.Stretch();
  RectTransform& razor = PlaceNew(frame.transform(), "Shaver", {0.5f, 0.5f}, {0.0f, 60.0f}, {420.0f, 820.0f});
  Theme::AddImage(razor, look.art).raycastTarget = false;
  auto* shaver = razor.gameObject().AddComponent<Shaver>();
  shaver->acShaver = "Audio/Shaver/Buzz";
  shaver->acBtn = "Audio/Shaver/Click";
  // Radius of the small circle that Shaver::Update traces with sine and cosine, so the razor
  // strays at most 6 units from its resting place.
  shaver->shakeMagnitude = 6.0f;  // canvas units: a tremble the eye catches at this size

  Engine::UI::Button& button = Theme::IconButton(razor.transform(), "BtnSwitch", "Image/Shaver/Power", {150.0f, 150.0f});
  // The button and the light are children of the razor and tremble with it. The light sits 130
  // above the button: for the second razor that is -60 + 130 = 70, for the other two 90.
  Engine::UI::Place(*button.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.0f, look.buttonY},
                    {150.0f, 150.0f});
  if (auto* icon = Engine::UI::FindComponent<Engine::UI::Image>(button.transform(), "Icon")) icon->SetColor(look.button);
  Engine::Ref<Shaver> ref(shaver);
  button.onClick.Add([ref] {
    if (ref) ref->BtnSwitch();
  });
  RectTransform& light = PlaceNew(razor.transform(), "Light", {0.5f, 0.5f}, {0.0f, look.buttonY + 130.0f},
                                  {120.0f, 120.0f});
  Theme::AddImage(light, "Image/Shaver/Light").raycastTarget = false;
  // Hidden to match isOpen, which starts false; BtnSwitch then shows and hides it through sprIcon.
  light.gameObject().SetActive(false);
  shaver->sprIcon = &light.gameObject();
}

void BuildShaverScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{rgb(214, 236, 248), rgb(246, 250, 253)});
  RectTransform& glow = PlaceNew(toy.root->transform(), "Mirror", {0.5f, 0.5f}, {0.0f, 80.0f}, {980.0f, 980.0f});
  Theme::AddImage(glow, "Image/Shaver/Glow").raycastTarget = false;
  glow.transform().SetSiblingIndex(1);

  RectTransform& razors = Engine::UI::CreateElement("CanvasContent", &toy.root->transform());
  razors.Stretch();
  for (size_t i = 0; i < kRazors.size(); ++i) buildRazor(razors.transform(), kRazors[i], int(i));

  auto* manager = razors.gameObject().AddComponent<ShaverManager>();
  manager->canvasContent = &razors.transform();
  // The sound sits on the parent of the frames, not on a razor, so all three razors share it and
  // Shaver::OnEnable can pause what the previous razor left running.
  manager->buzz = razors.gameObject().AddComponent<LoopingSound>();
  Engine::Ref<ShaverManager> ref(manager);
  ToolSetBar& bar = ToolSetBar::Build(toy.content->transform(),
                                      {ToolSetKind::Shaver,
                                       {kRazors[0].art, kRazors[1].art, kRazors[2].art},
                                       [ref](int index) {
                                         // The bar's index is used directly as a child index, so
                                         // the three frames must stay the only children of
                                         // CanvasContent, in table order.
                                         if (ref && ref->canvasContent) ShowOnlyChild(*ref->canvasContent, index);
                                       }});
  Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 40.0f}, bar.Rect().SizeDelta(), {0.5f, 0.0f});
  manager->content = &bar;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Shaver", &BuildShaverScene);

}  // namespace Kestrune::Game
