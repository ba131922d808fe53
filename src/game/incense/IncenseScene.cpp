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
#include "game/ToyScene.h"
#include "game/incense/BurnIncense.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::Place;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr Color rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

constexpr Color kSkyTop = rgb(232, 222, 246);
constexpr Color kSkyBottom = rgb(253, 243, 236);
constexpr Color kInk = rgb(104, 78, 96);
constexpr Color kSoftInk = rgb(160, 134, 150);
constexpr Color kGold = rgb(204, 150, 80);
constexpr Color kTrackOff = rgb(232, 224, 236);
constexpr Color kTrackOn = rgb(228, 150, 130);

RectTransform& element(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
  return Engine::UI::PlaceNew(parent, name, anchor, position, size, pivot);
}

Engine::UI::Image& picture(RectTransform& rect, const char* path, Color color = Theme::White) {
  Engine::UI::Image& image = Theme::AddImage(rect, path, color);
  image.raycastTarget = false;
  return image;
}

Text& text(RectTransform& rect, const std::string& value, float size, Color color, TextAnchor alignment) {
  auto* t = rect.gameObject().AddComponent<Text>(value);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(alignment);
  t->SetWrap(false);
  t->raycastTarget = false;
  return *t;
}

// ---- [Motion] ----

// A flame that breathes: it stretches, sways and glows a little, each one out of step with the others.
class Flicker : public Engine::Component {
 public:
  float phase = 0.0f;

 protected:
  void Update() override {
    const float t = Engine::Time::TimeSinceStart() + phase;
    transform().SetLocalScale({1.0f + 0.05f * std::sin(t * 9.1f), 1.0f + 0.09f * std::sin(t * 6.3f + 1.3f), 1.0f});
    transform().SetLocalEulerAngles({0.0f, 0.0f, 4.0f * std::sin(t * 3.7f) + 2.0f * std::sin(t * 8.9f)});
  }
};

// Wisps of smoke that rise, sway and fade, one after another, for as long as their parent shows.
void addSmoke(Engine::Transform& parent, int wisps, float phase) {
  // A thread of smoke that always leaves the tip, swaying, under the wisps that drift away.
  RectTransform& thread = element("Thread", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 150.0f}, {0.5f, 0.0f});
  picture(thread, "Image/Incense/Smoke").SetColor({1.0f, 1.0f, 1.0f, 0.7f});
  thread.gameObject().AddComponent<Flicker>()->phase = phase;
  for (int i = 0; i < wisps; ++i) {
    RectTransform& wisp = element("Smoke", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 180.0f}, {0.5f, 0.0f});
    Engine::UI::Image& image = picture(wisp, "Image/Incense/Smoke");
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    const float delay = float(i) * 1.1f;
    const float sway = (i % 2 == 0) ? 26.0f : -26.0f;
    Engine::Sequence rise = Engine::NewSequence();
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
  void Update() override {
    if (!toggle || !knob) return;
    const float x = toggle->IsOn() ? 32.0f : -32.0f;
    const glm::vec2 at = knob->AnchoredPosition();
    if (std::abs(at.x - x) > 0.01f) knob->SetAnchoredPosition({at.x + (x - at.x) * 0.35f, at.y});
  }
};

Engine::UI::Toggle& switchToggle(Engine::Transform& parent, const std::string& name) {
  RectTransform& rect = element(name, parent, {1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 90.0f}, {1.0f, 0.5f});
  Engine::UI::Image& track = Theme::AddImage(rect, "Image/Common/ToggleTrack", kTrackOff);
  RectTransform& onRect = Engine::UI::CreateElement("On", &rect.transform());
  onRect.Stretch();
  Engine::UI::Image& onTrack = Theme::AddImage(onRect, "Image/Common/ToggleTrack", kTrackOn);
  onTrack.raycastTarget = false;
  RectTransform& knob = element("Knob", rect.transform(), {0.5f, 0.5f}, {32.0f, 0.0f}, {82.0f, 82.0f});
  picture(knob, "Image/Common/ToggleKnob");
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
  RectTransform& box = element(name, parent, {1.0f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f}, {1.0f, 0.5f});
  Theme::AddImage(box, "Image/Common/InputBox").SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& caption = Engine::UI::CreateElement("Label", &box.transform());
  caption.Stretch({36.0f, 0.0f, 90.0f, 0.0f});
  Text& captionText = text(caption, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  RectTransform& arrow = element("Arrow", box.transform(), {1.0f, 0.5f}, {-50.0f, 0.0f}, {52.0f, 52.0f});
  picture(arrow, "Image/Common/ArrowDown", kSoftInk);
  auto* drop = box.gameObject().AddComponent<Engine::UI::Dropdown>();
  drop->captionText = &captionText;
  drop->listSprite = Theme::Art("Image/Common/InputBox");
  drop->itemTextColor = kInk;
  drop->AddOptions({Kit_Local("One stick"), Kit_Local("Three sticks")});
  return *drop;
}

Engine::UI::InputField& inputBox(Engine::Transform& parent, const std::string& name, glm::vec2 position,
                                 const std::string& hint) {
  RectTransform& box = element(name, parent, {0.5f, 1.0f}, position, {840.0f, 110.0f});
  Theme::AddImage(box, "Image/Common/InputBox").SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& area = Engine::UI::CreateElement("Text Area", &box.transform());
  area.Stretch({40.0f, 8.0f, 40.0f, 8.0f});
  area.gameObject().AddComponent<Engine::UI::RectMask2D>();
  RectTransform& placeholder = Engine::UI::CreateElement("Placeholder", &area.transform());
  placeholder.Stretch();
  Text& hintText = text(placeholder, hint, 38.0f, kSoftInk, TextAnchor::MiddleLeft);
  RectTransform& typed = Engine::UI::CreateElement("Text", &area.transform());
  typed.Stretch();
  Text& typedText = text(typed, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  auto* field = box.gameObject().AddComponent<Engine::UI::InputField>();
  field->textComponent = &typedText;
  field->placeholder = &hintText;
  field->characterLimit = 24;
  field->caretColor = kInk;
  return *field;
}

Engine::UI::Button& cornerButton(Engine::Transform& parent, const std::string& name, const char* icon) {
  Engine::UI::Button& button = Theme::IconButton(parent, name, icon, {136.0f, 136.0f});
  Place(*button.gameObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-96.0f, -96.0f}, {136.0f, 136.0f});
  if (auto* art = Engine::UI::FindComponent<Engine::UI::Image>(button.transform(), "Icon")) art->SetColor(kGold);
  return button;
}

RectTransform& settingRow(Engine::Transform& panel, const std::string& name, float y, const std::string& caption) {
  RectTransform& row = element(name, panel, {0.5f, 1.0f}, {0.0f, y}, {840.0f, 100.0f});
  RectTransform& label = element("Label", row.transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {400.0f, 90.0f}, {0.0f, 0.5f});
  text(label, caption, 44.0f, kInk, TextAnchor::MiddleLeft);
  return row;
}

// ---- [Scene] ----

// The hit area is wider than the thin stick, so a finger finds it easily.
Engine::GameObject* buildStick(Engine::Transform& parent, const std::string& name, float x, float angle, float phase) {
  RectTransform& hit = element(name, parent, {0.5f, 0.5f}, {x, -130.0f}, {120.0f, 560.0f}, {0.5f, 0.0f});
  Theme::AddImage(hit, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
  hit.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  RectTransform& rod = element("Stick", hit.transform(), {0.5f, 0.0f}, {0.0f, 0.0f}, {40.0f, 560.0f}, {0.5f, 0.0f});
  picture(rod, "Image/Incense/Stick");
  RectTransform& burn = element("Burn", hit.transform(), {0.5f, 1.0f}, {0.0f, -22.0f}, {70.0f, 70.0f});
  RectTransform& ember = element("Ember", burn.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
  picture(ember, "Image/Incense/Ember");
  ember.gameObject().AddComponent<Flicker>()->phase = phase;
  addSmoke(burn.transform(), 3, phase);
  auto* incense = hit.gameObject().AddComponent<Incense>();
  incense->burn = &burn.gameObject();
  burn.gameObject().SetActive(false);
  return &hit.gameObject();
}

Engine::GameObject* buildCandle(Engine::Transform& parent, const std::string& name, float x, float phase) {
  RectTransform& body = element(name, parent, {0.5f, 0.5f}, {x, -300.0f}, {180.0f, 400.0f}, {0.5f, 0.0f});
  Theme::AddImage(body, "Image/Incense/Candle");
  RectTransform& burn = element("Burn", body.transform(), {0.5f, 1.0f}, {0.0f, -14.0f}, {100.0f, 170.0f}, {0.5f, 0.1f});
  RectTransform& flame = element("Flame", burn.transform(), {0.5f, 0.1f}, {0.0f, 0.0f}, {100.0f, 170.0f}, {0.5f, 0.1f});
  picture(flame, "Image/Incense/Flame");
  flame.gameObject().AddComponent<Flicker>()->phase = phase;
  auto* candle = body.gameObject().AddComponent<Candle>();
  candle->burn = &burn.gameObject();
  burn.gameObject().SetActive(false);
  return &body.gameObject();
}

void buildAltar(Engine::Transform& content, BurnIncense& controller) {
  RectTransform& title = element("Title", content, {0.5f, 1.0f}, {0.0f, -210.0f}, {900.0f, 200.0f});
  Text& line = text(title, "", 56.0f, kInk, TextAnchor::MiddleCenter);
  line.SetBestFit(true, 30.0f, 56.0f);
  line.SetLineSpacing(1.2f);
  line.SetShadow(true, {0.0f, -3.0f}, rgb(104, 78, 96, 0.15f));
  controller.txtTitle = &line;

  RectTransform& altar = element("Altar", content, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1000.0f});
  // Drawn back to front: the sticks stand in the censer, the candles beside it.
  controller.goIncense1 = buildStick(altar.transform(), "Incense1", -100.0f, 5.0f, 0.0f);
  controller.goIncense2 = buildStick(altar.transform(), "Incense2", 0.0f, 0.0f, 1.7f);
  controller.goIncense3 = buildStick(altar.transform(), "Incense3", 100.0f, -5.0f, 3.1f);
  RectTransform& censer = element("Censer", altar.transform(), {0.5f, 0.5f}, {0.0f, -160.0f}, {560.0f, 320.0f});
  picture(censer, "Image/Incense/Censer");
  controller.goCandle1 = buildCandle(altar.transform(), "Candle1", -380.0f, 0.4f);
  controller.goCandle2 = buildCandle(altar.transform(), "Candle2", 380.0f, 2.2f);
}

void buildSettings(Engine::Transform& content, BurnIncense& controller) {
  Engine::Ref<BurnIncense> ref(&controller);
  Engine::UI::Button& open = cornerButton(content, "BtnSetting", "Image/UI/Settings");
  open.onClick.Add([ref] {
    if (ref) ref->BtnSetting();
  });
  Engine::UI::Button& close = cornerButton(content, "BtnCloseSetting", "Image/UI/Close");
  close.onClick.Add([ref] {
    if (ref) ref->BtnCloseSetting();
  });
  controller.goBtnSetting = &open.gameObject();
  controller.goBtnCloseSetting = &close.gameObject();

  RectTransform& panel = Theme::Panel(content, "Panel", {960.0f, 500.0f}, Theme::Card);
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

void BuildIncenseScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{kSkyTop, kSkyBottom});
  Engine::Transform& content = toy.content->transform();
  auto* controller = toy.content->gameObject().AddComponent<BurnIncense>();
  buildAltar(content, *controller);
  buildSettings(content, *controller);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Incense", &BuildIncenseScene);

}  // namespace Kestrune::Game
