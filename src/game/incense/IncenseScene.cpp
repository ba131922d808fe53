// The "Incense" scene: the prayer line (or the one-time hint) at the top, a bronze censer with three
// sticks between two candles, soft flickering flames and rising smoke once lit, and the settings card
// (candles, one or three sticks, the prayer line) with its open and close buttons in the top corner.
//
// Sections: [Look] · [Motion] flicker and smoke · [Pieces] switch, drop-down, input box · [Scene]
#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/incense/BurnIncense.h"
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

constexpr Color kSkyTop = rgb(232, 222, 246);
constexpr Color kSkyBottom = rgb(253, 243, 236);
constexpr Color kInk = rgb(104, 78, 96);
constexpr Color kSoftInk = rgb(160, 134, 150);
constexpr Color kGold = rgb(204, 150, 80);
constexpr Color kTrackOff = rgb(232, 224, 236);
constexpr Color kTrackOn = rgb(228, 150, 130);

// ---- [Motion] ----

// A flame that breathes: it stretches, sways and glows a little, each one out of step with the others.
class Flicker : public Engine::Component {
 public:
  // Seconds added to the clock; two flickers with the same phase move exactly together.
  float phase = 0.0f;

 protected:
  void Update() override {
    const float t = Engine::Time::TimeSinceStart() + phase;
    // Width stays within 0.95 to 1.05 and height within 0.91 to 1.09. The two sines run at
    // different rates, so the shape doesn't just grow and shrink as a whole. Scaling works from
    // the pivot, which is why the flame and the smoke thread have theirs at or near the bottom.
    transform().SetLocalScale({1.0f + 0.05f * std::sin(t * 9.1f), 1.0f + 0.09f * std::sin(t * 6.3f + 1.3f), 1.0f});
    // The two sways add up to at most 6 degrees either way (4 + 2).
    transform().SetLocalEulerAngles({0.0f, 0.0f, 4.0f * std::sin(t * 3.7f) + 2.0f * std::sin(t * 8.9f)});
  }
};

// Wisps of smoke that rise, sway and fade, one after another, for as long as their parent shows.
void addSmoke(Engine::Transform& parent, int wisps, float phase) {
  // A thread of smoke that always leaves the tip, swaying, under the wisps that drift away.
  RectTransform& thread = PlaceNew(parent, "Thread", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 150.0f}, {0.5f, 0.0f});
  Picture(thread, "Image/Incense/Smoke").SetColor({1.0f, 1.0f, 1.0f, 0.7f});
  thread.gameObject().AddComponent<Flicker>()->phase = phase;
  for (int i = 0; i < wisps; ++i) {
    RectTransform& wisp = PlaceNew(parent, "Smoke", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 180.0f}, {0.5f, 0.0f});
    Engine::UI::Image& image = Picture(wisp, "Image/Incense/Smoke");
    // Starts clear, so a wisp still waiting out its delay doesn't hang at the tip as a still
    // picture.
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // Starts are 1.1 s apart: three wisps leave at 0, 1.1 and 2.2 s, which spreads them evenly
    // over the 3.3 s one rise takes.
    const float delay = float(i) * 1.1f;
    // Even wisps drift right and odd ones left, so neighbours part as they climb.
    const float sway = (i % 2 == 0) ? 26.0f : -26.0f;
    Engine::Sequence rise = Engine::NewSequence();
    // The joined moves run together for 3.3 s. The wisp fades in over the first 0.4 s, holds until
    // 0.6 s, then fades out for 2.7 s, ending with the climb (0.6 + 2.7 = 3.3). It is therefore
    // clear when the loop puts it back at the tip, and the jump isn't seen.
    rise.Append(Engine::DOLocalMoveY(wisp.transform(), 300.0f, 3.3f).SetEase(Engine::Ease::OutSine))
        .Join(Engine::DOLocalMoveX(wisp.transform(), sway, 3.3f).SetEase(Engine::Ease::InOutSine))
        .Join(Engine::DOScale(wisp.transform(), 1.6f, 3.3f))
        .Join(Engine::UI::DOFade(image, 0.9f, 0.4f))
        .Insert(0.6f, Engine::UI::DOFade(image, 0.0f, 2.7f));
    rise.SetDelay(delay);
    rise.SetLoops(-1);
    rise.SetTarget(&wisp.transform());
  }
}

// ---- [Pieces] ----

class KnobFollow : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Toggle> toggle;
  Engine::Ref<RectTransform> knob;

 protected:
  // Reads the toggle every frame instead of listening for its event, so the knob also follows
  // changes made without notifying, as RefreshInfo makes them.
  void Update() override {
    if (!toggle || !knob) return;
    const float x = toggle->IsOn() ? 32.0f : -32.0f;
    const glm::vec2 at = knob->AnchoredPosition();
    // Covers 35% of what is left each frame: from -32 towards 32 the knob goes to -9.6, then to
    // 4.96, slowing as it nears. The 0.01 limit ends the writes once it has arrived. The step is
    // per frame, so the slide's length depends on the frame rate.
    if (std::abs(at.x - x) > 0.01f) knob->SetAnchoredPosition({at.x + (x - at.x) * 0.35f, at.y});
  }
};

// Builds the switch from two stacked tracks, the off colour below and the on colour above as the
// toggle's graphic, with a knob over both that KnobFollow slides.
Engine::UI::Toggle& switchToggle(Engine::Transform& parent, const std::string& name) {
  RectTransform& rect = PlaceNew(parent, name, {1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 90.0f}, {1.0f, 0.5f});
  Engine::UI::Image& track = Theme::AddImage(rect, "Image/Common/ToggleTrack", kTrackOff);
  RectTransform& onRect = Engine::UI::CreateElement("On", &rect.transform());
  onRect.Stretch();
  Engine::UI::Image& onTrack = Theme::AddImage(onRect, "Image/Common/ToggleTrack", kTrackOn);
  // The on track covers the whole switch, so it must let presses through to the track below it.
  onTrack.raycastTarget = false;
  // Starts at 32, the on position KnobFollow uses, to match the toggle being set on below;
  // otherwise the knob would slide across when the scene opens.
  RectTransform& knob = PlaceNew(rect.transform(), "Knob", {0.5f, 0.5f}, {32.0f, 0.0f}, {82.0f, 82.0f});
  Picture(knob, "Image/Common/ToggleKnob");
  auto* toggle = rect.gameObject().AddComponent<Engine::UI::Toggle>();
  toggle->targetGraphic = &track;
  toggle->graphic = &onTrack;
  toggle->SetIsOnWithoutNotify(true);
  auto* follow = rect.gameObject().AddComponent<KnobFollow>();
  follow->toggle = toggle;
  follow->knob = &knob;
  return *toggle;
}

Engine::UI::Dropdown& dropdown(Engine::Transform& parent, const std::string& name) {
  RectTransform& box = PlaceNew(parent, name, {1.0f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f}, {1.0f, 0.5f});
  Theme::AddImage(box, "Image/Common/InputBox").SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& caption = Engine::UI::CreateElement("Label", &box.transform());
  // The 90 inset keeps a long caption from running under the arrow.
  caption.Stretch({36.0f, 0.0f, 90.0f, 0.0f});
  Text& captionText = Caption(caption, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  RectTransform& arrow = PlaceNew(box.transform(), "Arrow", {1.0f, 0.5f}, {-50.0f, 0.0f}, {52.0f, 52.0f});
  Picture(arrow, "Image/Common/ArrowDown", kSoftInk);
  auto* drop = box.gameObject().AddComponent<Engine::UI::Dropdown>();
  drop->captionText = &captionText;
  drop->listSprite = Theme::Art("Image/Common/InputBox");
  drop->itemTextColor = kInk;
  // The order is a contract with BurnIncense, which reads entry 0 as one stick and entry 1 as
  // three; swapping these would swap the choices.
  drop->AddOptions({Kit_Local("One stick"), Kit_Local("Three sticks")});
  return *drop;
}

// Builds the box with the hint and the typed text as two layers in one masked area. It only makes
// the field; the controller hooks its end-of-edit event in Start.
Engine::UI::InputField& inputBox(Engine::Transform& parent, const std::string& name, glm::vec2 position,
                                 const std::string& hint) {
  RectTransform& box = PlaceNew(parent, name, {0.5f, 1.0f}, position, {840.0f, 110.0f});
  Theme::AddImage(box, "Image/Common/InputBox").SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& area = Engine::UI::CreateElement("Text Area", &box.transform());
  area.Stretch({40.0f, 8.0f, 40.0f, 8.0f});
  // Clips the text to the inset area, so a line wider than the box doesn't spill over its edge.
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
  field->characterLimit = 24;
  field->caretColor = kInk;
  return *field;
}

// Both corner buttons come from here and land on the same spot, so just one of them may show at a
// time; BtnSetting and BtnCloseSetting keep it that way.
Engine::UI::Button& cornerButton(Engine::Transform& parent, const std::string& name, const char* icon) {
  Engine::UI::Button& button = Theme::IconButton(parent, name, icon, {136.0f, 136.0f});
  Place(*button.gameObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-96.0f, -96.0f}, {136.0f, 136.0f});
  if (auto* art = Engine::UI::FindComponent<Engine::UI::Image>(button.transform(), "Icon")) art->SetColor(kGold);
  return button;
}

// The y is measured from the panel's top edge, so it is negative going down. Rows are 100 high,
// and the two in use, at -90 and -210, leave a gap of 20.
RectTransform& settingRow(Engine::Transform& panel, const std::string& name, float y, const std::string& caption) {
  RectTransform& row = PlaceNew(panel, name, {0.5f, 1.0f}, {0.0f, y}, {840.0f, 100.0f});
  // The label takes the left 400 of the row's 840, which leaves exactly the 440 the drop-down
  // needs at the right.
  RectTransform& label = PlaceNew(row.transform(), "Label", {0.0f, 0.5f}, {0.0f, 0.0f}, {400.0f, 90.0f}, {0.0f, 0.5f});
  Caption(label, caption, 44.0f, kInk, TextAnchor::MiddleLeft);
  return row;
}

// ---- [Scene] ----

// The hit area is wider than the thin stick, so a finger finds it easily.
Engine::GameObject* buildStick(Engine::Transform& parent, const std::string& name, float x, float angle, float phase) {
  // The pivot at the bottom centre makes the stick lean from its foot, so the tilt doesn't move
  // the point where it stands.
  RectTransform& hit = PlaceNew(parent, name, {0.5f, 0.5f}, {x, -130.0f}, {120.0f, 560.0f}, {0.5f, 0.0f});
  // Fully clear, yet still an image, so the pointer has something to hit across the whole 120
  // width while only the 40 wide rod is seen.
  Theme::AddImage(hit, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
  // A positive angle leans the stick left and a negative one right. At 5 degrees the tip of a 560
  // stick moves about 49 to the side.
  hit.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  RectTransform& rod = PlaceNew(hit.transform(), "Stick", {0.5f, 0.0f}, {0.0f, 0.0f}, {40.0f, 560.0f}, {0.5f, 0.0f});
  Picture(rod, "Image/Incense/Stick");
  // A child of the tilted hit area, anchored to its top edge, so the ember and smoke stay on the
  // tip whatever the angle. Showing or hiding this one object lights or clears the whole effect.
  RectTransform& burn = PlaceNew(hit.transform(), "Burn", {0.5f, 1.0f}, {0.0f, -22.0f}, {70.0f, 70.0f});
  RectTransform& ember = PlaceNew(burn.transform(), "Ember", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
  Picture(ember, "Image/Incense/Ember");
  ember.gameObject().AddComponent<Flicker>()->phase = phase;
  addSmoke(burn.transform(), 3, phase);
  // Sits on the same object as the clear image, which is the one the finger meets.
  auto* incense = hit.gameObject().AddComponent<Incense>();
  incense->burn = &burn.gameObject();
  // Hidden last, once its children are built; Burnable::Start hides it again when the toy begins.
  burn.gameObject().SetActive(false);
  return &hit.gameObject();
}

// Works like a stick, but the candle's own picture is wide enough to be the hit area, and a flame
// takes the place of ember and smoke.
Engine::GameObject* buildCandle(Engine::Transform& parent, const std::string& name, float x, float phase) {
  RectTransform& body = PlaceNew(parent, name, {0.5f, 0.5f}, {x, -300.0f}, {180.0f, 400.0f}, {0.5f, 0.0f});
  Theme::AddImage(body, "Image/Incense/Candle");
  RectTransform& burn =
      PlaceNew(body.transform(), "Burn", {0.5f, 1.0f}, {0.0f, -14.0f}, {100.0f, 170.0f}, {0.5f, 0.1f});
  // The pivot a tenth of the way up (17 of 170) lies on the anchor point in Burn, so the flame
  // stretches and sways about its base and doesn't lift off the candle.
  RectTransform& flame =
      PlaceNew(burn.transform(), "Flame", {0.5f, 0.1f}, {0.0f, 0.0f}, {100.0f, 170.0f}, {0.5f, 0.1f});
  Picture(flame, "Image/Incense/Flame");
  flame.gameObject().AddComponent<Flicker>()->phase = phase;
  auto* candle = body.gameObject().AddComponent<Candle>();
  candle->burn = &burn.gameObject();
  burn.gameObject().SetActive(false);
  return &body.gameObject();
}

void buildAltar(Engine::Transform& content, BurnIncense& controller) {
  RectTransform& title = PlaceNew(content, "Title", {0.5f, 1.0f}, {0.0f, -210.0f}, {900.0f, 200.0f});
  Text& line = Caption(title, "", 56.0f, kInk, TextAnchor::MiddleCenter);
  // A long prayer line shrinks from 56 down to 30 at the least, to stay within the title's 900 by
  // 200.
  line.SetBestFit(true, 30.0f, 56.0f);
  line.SetLineSpacing(1.2f);
  line.SetShadow(true, {0.0f, -3.0f}, rgb(104, 78, 96, 0.15f));
  controller.txtTitle = &line;

  RectTransform& altar = PlaceNew(content, "Altar", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1000.0f});
  // Drawn back to front: the sticks stand in the censer, the candles beside it.
  controller.goIncense1 = buildStick(altar.transform(), "Incense1", -100.0f, 5.0f, 0.0f);
  // The middle stick stands upright and stays in both settings; the outer two lean away from it
  // and come and go together. Each has its own phase so the glows don't pulse as one.
  controller.goIncense2 = buildStick(altar.transform(), "Incense2", 0.0f, 0.0f, 1.7f);
  controller.goIncense3 = buildStick(altar.transform(), "Incense3", 100.0f, -5.0f, 3.1f);
  RectTransform& censer = PlaceNew(altar.transform(), "Censer", {0.5f, 0.5f}, {0.0f, -160.0f}, {560.0f, 320.0f});
  Picture(censer, "Image/Incense/Censer");
  controller.goCandle1 = buildCandle(altar.transform(), "Candle1", -380.0f, 0.4f);
  controller.goCandle2 = buildCandle(altar.transform(), "Candle2", 380.0f, 2.2f);
}

void buildSettings(Engine::Transform& content, BurnIncense& controller) {
  // The button callbacks hold this reference and test it, so a click after the controller has gone
  // does nothing.
  Engine::Ref<BurnIncense> ref(&controller);
  Engine::UI::Button& open = cornerButton(content, "BtnSetting", "Image/UI/Settings");
  open.onClick.Add([ref] {
    if (ref) ref->BtnSetting();
  });
  Engine::UI::Button& close = cornerButton(content, "BtnCloseSetting", "Image/UI/Close");
  close.onClick.Add([ref] {
    if (ref) ref->BtnCloseSetting();
  });
  // Both buttons are active at this point; the controller's Start opens the card and so hides the
  // first.
  controller.goBtnSetting = &open.gameObject();
  controller.goBtnCloseSetting = &close.gameObject();

  RectTransform& panel = Theme::Panel(content, "Panel", {960.0f, 500.0f}, Theme::Card);
  // Moves the card to the bottom edge: with its pivot at the bottom centre, it stands 50 above the
  // edge of the content.
  Place(panel, {0.5f, 0.0f}, {0.0f, 50.0f}, {960.0f, 500.0f}, {0.5f, 0.0f});
  RectTransform& candles = settingRow(panel.transform(), "UseCandle", -90.0f, Kit_Local("Candles"));
  controller.togUseCandle = &switchToggle(candles.transform(), "TogUseCandle");
  RectTransform& sticks = settingRow(panel.transform(), "IncenseCount", -210.0f, Kit_Local("Incense"));
  controller.dropIncenseCount = &dropdown(sticks.transform(), "DropIncenseCount");
  Engine::UI::InputField& input = inputBox(panel.transform(), "InputPrayText", {0.0f, -350.0f},
                                           Kit_Local("Type a prayer line"));
  controller.inputPrayText = &input;
  controller.goInput = &input.gameObject();
  controller.goPanel = &panel.gameObject();
}

// The controller is added first and its references are filled in by the two builders. Its Start
// has to come after them, since a control that is still empty then would get no hook.
void BuildIncenseScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{kSkyTop, kSkyBottom});
  Engine::Transform& content = toy.content->transform();
  auto* controller = toy.content->gameObject().AddComponent<BurnIncense>();
  buildAltar(content, *controller);
  buildSettings(content, *controller);
}

}  // namespace

// The bool is there only so that the scene registers itself during static initialisation, before
// anything asks for it by name; the name must match the one used to open it.
static const bool registered = Engine::SceneRegistry::Add("Incense", &BuildIncenseScene);

}  // namespace Kestrune::Game
