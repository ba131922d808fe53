// The "WoodenFish" scene: a warm glow behind the wooden fish on its cushion, the stick raised beside it,
// the floating prayer line's template, and the settings card (automatic knocking and the prayer line)
// with its open and close buttons in the top corner, clear of the in-game bar.
//
// Sections: [Look] · [Pieces] switch, input box, buttons · [Scene]
#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/woodenfish/WoodenFish.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::Place;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr Color kSkyTop = rgb(250, 222, 196);
constexpr Color kSkyBottom = rgb(253, 244, 232);
constexpr Color kInk = rgb(122, 82, 60);
constexpr Color kSoftInk = rgb(170, 132, 108);
constexpr Color kGold = rgb(214, 160, 74);
constexpr Color kTrackOff = rgb(236, 224, 214);
constexpr Color kTrackOn = rgb(226, 170, 104);

// ---- [Pieces] ----

// The switch's knob eases to its side however the value was set, quietly from the saved state too.
class KnobFollow : public Engine::Component {
 public:
  // Update does nothing until both references are set.
  Engine::Ref<Engine::UI::Toggle> toggle;
  Engine::Ref<RectTransform> knob;

 protected:
  void Update() override {
    if (!toggle || !knob) return;
    // The knob is 82 wide on a 150 track: at 32 its edge reaches 32 + 41 = 73, leaving 2 units to
    // the track's end at 75.
    const float x = toggle->IsOn() ? 32.0f : -32.0f;
    const glm::vec2 at = knob->AnchoredPosition();
    // Covers 35% of the remaining way per update: from −32 towards 32 it goes to −9.6, then about
    // 5. Within 0.01 it stops, so a settled knob is no longer moved.
    if (std::abs(at.x - x) > 0.01f) knob->SetAnchoredPosition({at.x + (x - at.x) * 0.35f, at.y});
  }
};

// The pieces are made from back to front: the off track, the on track over it, then the knob. The
// Toggle sits on the off track's object and shows the on track as its graphic.
Engine::UI::Toggle& switchToggle(Engine::Transform& parent, const std::string& name, glm::vec2 position) {
  // Anchor and pivot are both at the right middle, so position zero puts the switch flush with the
  // row's right end.
  RectTransform& rect = PlaceNew(parent, name, {1.0f, 0.5f}, position, {150.0f, 90.0f}, {1.0f, 0.5f});
  Engine::UI::Image& track = Theme::AddImage(rect, "Image/Common/ToggleTrack", kTrackOff);
  RectTransform& onRect = Engine::UI::CreateElement("On", &rect.transform());
  onRect.Stretch();
  Engine::UI::Image& onTrack = Theme::AddImage(onRect, "Image/Common/ToggleTrack", kTrackOn);
  // Touches pass through to the off track, which is the toggle's own target.
  onTrack.raycastTarget = false;
  // Starts on the off side; if the saved state is on, KnobFollow slides it across.
  RectTransform& knob = PlaceNew(rect.transform(), "Knob", {0.5f, 0.5f}, {-32.0f, 0.0f}, {82.0f, 82.0f});
  Picture(knob, "Image/Common/ToggleKnob");
  auto* toggle = rect.gameObject().AddComponent<Engine::UI::Toggle>();
  toggle->targetGraphic = &track;
  toggle->graphic = &onTrack;
  auto* follow = rect.gameObject().AddComponent<KnobFollow>();
  follow->toggle = toggle;
  follow->knob = &knob;
  return *toggle;
}

// Hint and typed text fill the same area with the same size and alignment, so the typing starts
// exactly where the hint stood.
Engine::UI::InputField& inputBox(Engine::Transform& parent, const std::string& name, glm::vec2 position,
                                 const std::string& hint) {
  RectTransform& box = PlaceNew(parent, name, {0.5f, 0.5f}, position, {840.0f, 110.0f});
  Theme::AddImage(box, "Image/Common/InputBox").SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& area = Engine::UI::CreateElement("Text Area", &box.transform());
  // Leaves 840 − 80 = 760 by 110 − 16 = 94 units for text; the mask added next cuts off a line
  // that runs past it.
  area.Stretch({40.0f, 8.0f, 40.0f, 8.0f});
  area.gameObject().AddComponent<Engine::UI::RectMask2D>();
  RectTransform& placeholder = Engine::UI::CreateElement("Placeholder", &area.transform());
  placeholder.Stretch();
  Text& hintText = Caption(placeholder, hint, 38.0f, kSoftInk, TextAnchor::MiddleLeft);
  RectTransform& typed = Engine::UI::CreateElement("Text", &area.transform());
  typed.Stretch();
  Text& typedText = Caption(typed, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  auto* field = box.gameObject().AddComponent<Engine::UI::InputField>();
  field->textComponent = &typedText;
  field->placeholder = &hintText;
  // Keeps the prayer line short enough to float as a single line of up to 24 characters.
  field->characterLimit = 24;
  field->caretColor = kInk;
  return *field;
}

// The open and close buttons both come from here and share one spot; WoodenFish shows one and
// hides the other.
Engine::UI::Button& cornerButton(Engine::Transform& parent, const std::string& name, const char* icon) {
  Engine::UI::Button& button = Theme::IconButton(parent, name, icon, {136.0f, 136.0f});
  Place(*button.gameObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-96.0f, -96.0f}, {136.0f, 136.0f});
  // The icon is looked up by its child name; if there is none, the button keeps its own colours.
  if (auto* art = Engine::UI::FindComponent<Engine::UI::Image>(button.transform(), "Icon")) art->SetColor(kGold);
  return button;
}

// ---- [Scene] ----

void buildFish(Engine::Transform& content, WoodenFish& fish) {
  // Glow, cushion, fish, stick and prayer line are created from back to front, since later
  // siblings draw over earlier ones.
  RectTransform& glow = PlaceNew(content, "Glow", {0.5f, 0.5f}, {0.0f, 130.0f}, {1100.0f, 1100.0f});
  Picture(glow, "Image/WoodenFish/Glow");
  Engine::Transform& breathing = glow.transform();
  // Each leg lasts 2.4 s, out to 1.06 and back to the starting scale, without end.
  // WoodenFish::Update resumes the tween after a pause.
  fish.glowBreath = Engine::DOScale(breathing, 1.06f, 2.4f)
                        .SetEase(Engine::Ease::InOutSine)
                        .SetLoops(-1, Engine::LoopType::Yoyo)
                        .OnStepComplete([self = Engine::Ref<WoodenFish>(&fish), &breathing] {
                          // Runs at the end of each leg. At the large end the scale is 1.06, above
                          // 1.03, so the breath goes on; it pauses only at the small end, and only
                          // once the fish is resting. The glow therefore stops a little after the
                          // 8 s are up, never while enlarged.
                          if (self && self->Resting() && breathing.LocalScale().x < 1.03f) self->glowBreath.Pause();
                        });

  RectTransform& cushion = PlaceNew(content, "Cushion", {0.5f, 0.5f}, {0.0f, -160.0f}, {760.0f, 220.0f});
  Picture(cushion, "Image/WoodenFish/Cushion");
  // The pivot near the bottom keeps the fish seated on its cushion while a knock squashes it.
  RectTransform& body = PlaceNew(content, "Fish", {0.5f, 0.5f}, {0.0f, -80.0f}, {640.0f, 520.0f}, {0.5f, 0.1f});
  Picture(body, "Image/WoodenFish/Fish");
  fish.traFish = &body.transform();

  // The stick turns about its handle end; at rest its head hangs over the fish, 20° up from the knock.
  RectTransform& stick = PlaceNew(content, "Stick", {0.5f, 0.5f}, {430.0f, 480.0f}, {560.0f, 120.0f}, {0.93f, 0.5f});
  Picture(stick, "Image/WoodenFish/Stick");
  // The pivot at 0.93 of the 560 width leaves 520.8 units to the head end, so a 20° strike lowers
  // it by about 178. Without this reference KnockOnce does nothing.
  fish.traStick = &stick.transform();

  // Copies of the line are added under this parent, and their rise to local y 400 is measured from
  // it.
  RectTransform& prayArea = PlaceNew(content, "PrayTexts", {0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 100.0f});
  RectTransform& line = PlaceNew(prayArea.transform(), "PrayText", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 100.0f});
  Text& shown = Caption(line, "", 56.0f, kGold, TextAnchor::MiddleCenter);
  shown.SetOutline(4.0f, rgb(255, 250, 240));
  shown.SetShadow(true, {0.0f, -4.0f}, rgb(122, 82, 60, 0.25f));
  // Only the template is hidden; floatPrayText switches each copy on.
  line.gameObject().SetActive(false);
  fish.goPrayText = &line.gameObject();
}

void buildSettings(Engine::Transform& content, WoodenFish& fish) {
  // The click handlers hold this reference and check it, so a click after the fish is gone does
  // nothing.
  Engine::Ref<WoodenFish> ref(&fish);
  Engine::UI::Button& open = cornerButton(content, "BtnSetting", "Image/UI/Settings");
  open.onClick.Add([ref] {
    if (ref) ref->BtnSetting();
  });
  Engine::UI::Button& close = cornerButton(content, "BtnCloseSetting", "Image/UI/Close");
  close.onClick.Add([ref] {
    if (ref) ref->BtnCloseSetting();
  });
  // Both buttons are still active here; Start hides the open button through BtnSetting.
  fish.goBtnSetting = &open.gameObject();
  fish.goBtnCloseSetting = &close.gameObject();

  RectTransform& panel = Theme::Panel(content, "Panel", {960.0f, 400.0f}, Theme::Card);
  // Seats the card 70 units above the bottom edge. With its pivot at the bottom, a change of
  // height grows it upwards.
  Place(panel, {0.5f, 0.0f}, {0.0f, 70.0f}, {960.0f, 400.0f}, {0.5f, 0.0f});
  RectTransform& autoRow = PlaceNew(panel.transform(), "AutoKnock", {0.5f, 1.0f}, {0.0f, -100.0f}, {840.0f, 100.0f});
  RectTransform& autoLabel =
      PlaceNew(autoRow.transform(), "Label", {0.0f, 0.5f}, {0.0f, 0.0f}, {600.0f, 90.0f}, {0.0f, 0.5f});
  Caption(autoLabel, Kit_Local("Knock by itself"), 44.0f, kInk, TextAnchor::MiddleLeft);
  // The label takes 600 from the left and the switch 150 from the right of the 840 row, leaving 90
  // between them.
  fish.togAutoKnock = &switchToggle(autoRow.transform(), "TogAutoKnock", {0.0f, 0.0f});

  Engine::UI::InputField& input = inputBox(panel.transform(), "InputPrayText", {0.0f, -80.0f},
                                           Kit_Local("Type a prayer line"));
  fish.inputText = &input;
  fish.goInput = &input.gameObject();
  fish.goPanel = &panel.gameObject();
}

void BuildWoodenFishScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{kSkyTop, kSkyBottom});
  Engine::Transform& content = toy.content->transform();
  // Added before the pieces are built, because both builders store their parts in it. All of them
  // must be in place by the time Start runs.
  auto* fish = toy.content->gameObject().AddComponent<WoodenFish>();
  fish->audioClips = {"Audio/WoodenFish/Knock1", "Audio/WoodenFish/Knock2", "Audio/WoodenFish/Knock3"};
  buildFish(content, *fish);
  buildSettings(content, *fish);
}

}  // namespace

// Registers the builder under its name during static initialisation, before any scene is asked
// for.
static const bool registered = Engine::SceneRegistry::Add("WoodenFish", &BuildWoodenFishScene);

}  // namespace Kestrune::Game
