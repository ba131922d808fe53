// The "UIDemo" scene: the UI canvas on one phone screen. A title over a wobbling blob (a mesh graphic), a
// rounded panel with tabs (a toggle group), buttons, two switches, a volume slider, an input field and a
// drop-down, and a scrolling list of 60 toy cards in two sections with headers, a scrollbar and video
// badges on the locked ones; text in English, Simplified and Traditional Chinese. Objects are named as the
// game's windows name theirs, so tests and the window manager find them by path.
//
// Sections: [Look] palette and art · [Pieces] element helpers · [Panel] · [List] · [Scene]
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"

namespace Kestrune::Engine::UI {
namespace {

// ---- [Look] ----

constexpr Color kBackground{0.99f, 0.93f, 0.89f, 1.0f};
// Besides colouring text, this is the dark that pillButton mixes into a tint for its caption's
// outline.
constexpr Color kInk{0.36f, 0.32f, 0.42f, 1.0f};
constexpr Color kPlum{0.42f, 0.33f, 0.52f, 1.0f};
constexpr Color kSoftInk{0.58f, 0.53f, 0.63f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMint{0.60f, 0.86f, 0.77f, 1.0f};
constexpr Color kPink{0.97f, 0.70f, 0.77f, 1.0f};
constexpr Color kButter{1.0f, 0.85f, 0.54f, 1.0f};
constexpr Color kLilac{0.80f, 0.72f, 0.94f, 1.0f};
constexpr Color kTrackOff{0.88f, 0.85f, 0.92f, 1.0f};
// Card tints, each a pastel mixed well toward white.
constexpr std::array<Color, 6> kCardTints{{{0.85f, 0.96f, 0.92f, 1.0f},
                                           {0.99f, 0.89f, 0.92f, 1.0f},
                                           {1.0f, 0.95f, 0.83f, 1.0f},
                                           {0.87f, 0.93f, 1.0f, 1.0f},
                                           {0.93f, 0.90f, 0.99f, 1.0f},
                                           {1.0f, 0.92f, 0.86f, 1.0f}}};
// card() picks by index modulo the length. Both this and kCardTints have six entries, so a tint
// keeps the same icon all down the list; changing the length of one alone breaks that pairing.
constexpr std::array<const char*, 6> kIcons{"Image/Common/IconLeaf", "Image/Common/IconHeart",
                                            "Image/Common/IconStar", "Image/Common/IconNote",
                                            "Image/Common/Circle",   "Image/Common/IconStar"};

std::shared_ptr<const Sprite> art(const char* path) { return RenderResources::Art().LoadSprite(path); }

// Both pointers refer to string literals, which live as long as the program, so a click handler
// can keep a copy of a Toy.
struct Toy {
  const char* name;
  const char* local;  // Simplified or Traditional Chinese
};

// Forty everyday toys and twenty quiet ones.
constexpr std::array<Toy, 60> kToys{{
    {"Merge Fruit", "合成水果"},   {"2048", "数字方块"},         {"Wooden Fish", "敲木魚"},
    {"Incense", "上一炷香"},       {"Bubble Wrap", "泡泡纸"},    {"Fidget Spinner", "指尖陀螺"},
    {"Hammer", "敲釘子"},          {"Knife Throw", "飞刀"},      {"Shooting", "打靶"},
    {"Dice", "擲骰子"},            {"Tic-tac-toe", "井字棋"},    {"Fifteen", "數字推盤"},
    {"X-ray", "透视扫描"},         {"Razor", "刮鬍刀"},          {"Lighter", "打火机"},
    {"Chicken", "下蛋雞"},         {"Mandala", "曼陀罗"},        {"Breathe", "深呼吸"},
    {"Cup Toss", "投杯子"},        {"Can Shelf", "易拉罐"},      {"Xylophone", "木琴"},
    {"Piano", "鋼琴"},             {"Chalkboard", "黑板"},       {"Magnets", "磁鐵"},
    {"Stretchy Ball", "解压球"},   {"Carrot", "切胡萝卜"},       {"Bubbles", "泡泡"},
    {"Click Pen", "按壓筆"},       {"Light Switch", "开关灯"},   {"Letters", "找爱心"},
    {"Zen Stones", "禪石"},        {"Water Lily", "睡莲"},       {"Pea Pod", "剥豌豆"},
    {"Daisy", "雛菊"},             {"Bubble Maker", "吹泡泡"},   {"Kaleidoscope", "萬花筒"},
    {"Pendulum", "摆锤"},          {"Balance", "天平"},          {"Flip Book", "翻頁書"},
    {"Conveyor", "传送带"},        {"Stress Ball", "捏捏球"},    {"Toilet", "馬桶"},
    {"Chainsaw", "电锯"},          {"Drill", "電鑽"},            {"Breaker", "电闸"},
    {"Tissues", "抽紙巾"},         {"Nose Hair", "拔鼻毛"},      {"Candle", "蜡烛"},
    {"Singing Bowl", "頌缽"},      {"Synth Pad", "合成器"},      {"Sound Slider", "音量条"},
    {"Marbles", "彈珠"},           {"Jelly", "果冻"},            {"Sand", "沙子"},
    {"Snow Globe", "水晶球"},      {"Rain", "聽雨"},             {"Lanterns", "灯笼"},
    {"Origami", "摺紙"},           {"Clouds", "云朵"},           {"Stars", "星星"},
}};
// Splits kToys by position: indices 0 to 39 go to the first section and 40 to 59 to the second, so
// a toy added to the first group must go before index 40 and raise this number.
constexpr int kEverydayToys = 40;

// ---- [Pieces] ----

Image& image(RectTransform& rect, const char* path, Color color = kWhite, ImageType type = ImageType::Simple) {
  // A null path gives an Image without a sprite. The component goes on the rect's own object, and
  // the reference returned lets callers chain further settings.
  auto* img = rect.gameObject().AddComponent<Image>(path ? art(path) : nullptr);
  img->SetType(type);
  img->SetColor(color);
  return *img;
}

// Captions take no raycasts, so a press on the words reaches the button, tab or card behind them.
// Wrapping is off: a caption stays on one line, and its rect has to be wide enough or use best
// fit, as the card names do.
Text& label(RectTransform& rect, std::string text, float size, Color color, TextAnchor alignment) {
  auto* t = rect.gameObject().AddComponent<Text>(std::move(text));
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(alignment);
  t->SetWrap(false);
  t->raycastTarget = false;
  return *t;
}

Button& pillButton(const std::string& name, Transform& parent, glm::vec2 position, std::string text, Color tint) {
  RectTransform& rect = PlaceNew(parent, name, {0.5f, 1.0f}, position, {270.0f, 104.0f});
  image(rect, "Image/Common/ButtonSoft", tint, ImageType::Sliced).SetPixelsPerUnitMultiplier(1.6f);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->scaleOnPress = true;
  RectTransform& caption = CreateElement("Label", &rect.transform());
  caption.Stretch({0.0f, 10.0f, 0.0f, 0.0f});
  Text& t = label(caption, std::move(text), 42.0f, kWhite, TextAnchor::MiddleCenter);
  // The outline is the tint taken 45% of the way to kInk, so white words stand out on a pale
  // button: kMint (0.60, 0.86, 0.77) gives about (0.49, 0.62, 0.61).
  t.SetOutline(3.0f, glm::mix(tint, kInk, 0.45f));
  return *button;
}

// A switch: a grey track, a mint "on" track that fades in, and a knob that slides across.
Toggle& switchToggle(const std::string& name, Transform& parent, glm::vec2 position, bool on) {
  // The parts are built first and then handed to the Toggle: the track as the graphic it targets,
  // the "On" image as the one it shows for its state. Only the track takes raycasts, so presses
  // anywhere on the switch land on one object.
  RectTransform& rect = PlaceNew(parent, name, {0.5f, 1.0f}, position, {150.0f, 90.0f});
  Image& track = image(rect, "Image/Common/ToggleTrack", kTrackOff);
  RectTransform& onRect = CreateElement("On", &rect.transform());
  onRect.Stretch();
  Image& onTrack = image(onRect, "Image/Common/ToggleTrack", kMint);
  onTrack.raycastTarget = false;
  // The knob has to start at the right end by itself, because the state is set below without
  // notifying and the sliding callback does not run. The 32 here and in the callback must stay the
  // same, or the first press moves the knob to a different resting place.
  RectTransform& knob = PlaceNew(rect.transform(), "Knob", {0.5f, 0.5f}, {on ? 32.0f : -32.0f, 0.0f}, {82.0f, 82.0f});
  image(knob, "Image/Common/ToggleKnob").raycastTarget = false;
  auto* toggle = rect.gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = &track;
  toggle->graphic = &onTrack;
  toggle->SetIsOnWithoutNotify(on);
  // The callback holds a Ref and tests it before use, rather than keeping a bare reference to the
  // knob.
  Ref<RectTransform> knobRef(&knob);
  toggle->onValueChanged.Add([knobRef](bool isOn) {
    // OutBack carries the knob slightly past its end and lets it settle back.
    if (RectTransform* k = knobRef.get()) DOAnchorPosX(*k, isOn ? 32.0f : -32.0f, 0.18f).SetEase(Ease::OutBack).SetUpdate(true);
  });
  return *toggle;
}

// Sways like a soft jelly: its fan is built again every frame, straight into the mesh.
class Wobble : public Copyable<Wobble, MeshGraphic> {
 protected:
  // The outline depends on the time, so the mesh must be marked dirty each frame; otherwise the
  // blob would keep the shape it was last built with.
  void Update() override { SetVerticesDirty(); }

  // Builds a triangle fan: one hub in the middle, then rim vertices whose distance from it is
  // stretched by two sine waves. Reading the rect each time makes the shape follow any change of
  // size.
  void OnPopulateMesh(UIMeshBuilder& mesh) override {
    const Rect r = rectTransform().rect();
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f), radius(r.width * 0.5f, r.height * 0.5f);
    const float t = Time::RealtimeSinceStartup();
    constexpr int kSegments = 48;
    const uint32_t hub = mesh.AddVertex(centre, {0.5f, 0.5f}, color());
    // Runs to kSegments inclusive, so 49 rim vertices make 48 triangles. The last vertex repeats
    // the angle of the first, which closes the fan without a special case.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = float(i) / float(kSegments) * glm::two_pi<float>();
      // The factors 3 and 5 must stay whole numbers, or the rim would not meet itself after a full
      // turn. The time terms have opposite signs, so the two waves travel in opposite directions.
      // The result lies between 0.915 and 1.085: a blob 600 wide, with radius 300, can reach up to
      // 25.5 outside its rect.
      const float wave = 1.0f + 0.05f * std::sin(3.0f * a + t * 1.6f) + 0.035f * std::sin(5.0f * a - t * 1.1f);
      const glm::vec2 d(std::cos(a), std::sin(a));
      // The texture coordinates leave out the wave, so they stay on a circle of radius 0.5 about
      // the middle and the picture stretches with the outline.
      const uint32_t v = mesh.AddVertex(centre + d * radius * wave, glm::vec2(0.5f) + d * 0.5f, color());
      // The first rim vertex has no neighbour yet. Using v - 1 relies on AddVertex numbering
      // vertices in the order they are added.
      if (i > 0) mesh.AddTriangle(hub, v - 1, v);
    }
  }
};

// ---- [Panel] ----

void buildTabs(Transform& panel) {
  // Anchor and pivot are both at the top centre, so the row begins 56 below the panel's top edge
  // and ends at 152. The tabs get no size or position of their own; the layout group on this
  // object arranges them.
  RectTransform& tabs = PlaceNew(panel, "Tabs", {0.5f, 1.0f}, {0.0f, -56.0f}, {840.0f, 96.0f}, {0.5f, 1.0f});
  auto* row = tabs.gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 18.0f;
  auto* group = tabs.gameObject().AddComponent<ToggleGroup>();
  const char* names[] = {"Toys · 玩具", "Sounds · 声音", "Me · 我的"};
  for (int i = 0; i < 3; ++i) {
    RectTransform& tab = CreateElement(Format("Tab{0}", i + 1), &tabs.transform());
    Image& back = image(tab, "Image/Common/Tab", {1.0f, 1.0f, 1.0f, 0.75f}, ImageType::Sliced);
    back.SetPixelsPerUnitMultiplier(1.4f);
    // Made before the label, so the lit picture lies over the plain tab but under the words.
    RectTransform& lit = CreateElement("On", &tab.transform());
    lit.Stretch();
    Image& on = image(lit, "Image/Common/Tab", kLilac, ImageType::Sliced);
    on.SetPixelsPerUnitMultiplier(1.4f);
    on.raycastTarget = false;
    RectTransform& caption = CreateElement("Label", &tab.transform());
    caption.Stretch();
    label(caption, names[i], 36.0f, kInk, TextAnchor::MiddleCenter);
    auto* toggle = tab.gameObject().AddComponent<Toggle>();
    toggle->targetGraphic = &back;
    toggle->graphic = &on;
    // One tab, the first, is on from the start. It is set without notifying, before the toggle
    // joins the group, so building the row counts as no change of tab.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
  }
}

void buildControls(Transform& panel) {
  // The buttons are 270 wide and stand 290 apart, leaving 20 between them. Each row of controls
  // has its own fixed offset from the panel's top (-232, -352, -456, -566, -680), so a row put in
  // between means moving the ones below it by hand.
  pillButton("BtnPlay", panel, {-290.0f, -232.0f}, "Play", kMint);
  pillButton("BtnShop", panel, {0.0f, -232.0f}, "Shop", kPink);
  pillButton("BtnGift", panel, {290.0f, -232.0f}, "Gift", kButter);

  // The pivot on the left edge makes x the start of the words: this label and "Volume" both begin
  // at -410 whatever their widths. This one runs to -180, short of its switch.
  RectTransform& music = PlaceNew(panel, "MusicLabel", {0.5f, 1.0f}, {-410.0f, -352.0f}, {230.0f, 90.0f}, {0.0f, 0.5f});
  label(music, "Music · 音乐", 38.0f, kInk, TextAnchor::MiddleLeft);
  switchToggle("TogMusic", panel, {-95.0f, -352.0f}, true);
  RectTransform& sound = PlaceNew(panel, "SoundLabel", {0.5f, 1.0f}, {12.0f, -352.0f}, {240.0f, 90.0f}, {0.0f, 0.5f});
  label(sound, "Sound · 音效", 38.0f, kInk, TextAnchor::MiddleLeft);
  switchToggle("TogSound", panel, {345.0f, -352.0f}, false);

  // Volume: a label, the slider and its value.
  RectTransform& name = PlaceNew(panel, "VolumeLabel", {0.5f, 1.0f}, {-410.0f, -456.0f}, {220.0f, 80.0f}, {0.0f, 0.5f});
  label(name, "Volume", 40.0f, kInk, TextAnchor::MiddleLeft);
  RectTransform& slider = PlaceNew(panel, "Volume", {0.5f, 1.0f}, {30.0f, -456.0f}, {460.0f, 80.0f});
  RectTransform& back = CreateElement("Background", &slider.transform());
  back.Stretch({0.0f, 22.0f, 0.0f, 22.0f});
  image(back, "Image/Common/SliderTrack", kTrackOff, ImageType::Sliced);
  RectTransform& fillArea = CreateElement("Fill Area", &slider.transform());
  // The same insets as the background, so the fill lies exactly over the track: 80 less 22 twice
  // leaves 36 of height.
  fillArea.Stretch({0.0f, 22.0f, 0.0f, 22.0f});
  RectTransform& fill = CreateElement("Fill", &fillArea.transform());
  fill.Stretch();
  image(fill, "Image/Common/SliderTrack", kMint, ImageType::Sliced).raycastTarget = false;
  RectTransform& handleArea = CreateElement("Handle Slide Area", &slider.transform());
  // Shortens the knob's path by 36 at both ends: 460 less 72 leaves 388 of travel, which keeps the
  // wide knob from hanging far past the track.
  handleArea.Stretch({36.0f, 0.0f, 36.0f, 0.0f});
  RectTransform& handle = CreateElement("Handle", &handleArea.transform());
  handle.SetSizeDelta({84.0f, 4.0f});
  image(handle, "Image/Common/ToggleKnob");
  auto* s = slider.gameObject().AddComponent<Slider>();
  s->fillRect = &fill;
  s->handleRect = &handle;
  s->targetGraphic = handle.gameObject().GetComponent<Image>();
  // Set without notifying, and before the listener below exists, so nothing writes the first
  // percentage. The "60%" given to the value label must therefore be changed together with this
  // number.
  s->SetValueWithoutNotify(0.6f);
  RectTransform& value = PlaceNew(panel, "VolumeValue", {0.5f, 1.0f}, {410.0f, -456.0f}, {120.0f, 80.0f}, {1.0f, 0.5f});
  Text& shown = label(value, "60%", 38.0f, kSoftInk, TextAnchor::MiddleRight);
  Ref<Text> shownRef(&shown);
  s->onValueChanged.Add([shownRef](float v) {
    // Rounds rather than cuts off: 0.678 shows as 68%, where a plain cast would give 67%.
    if (Text* t = shownRef.get()) t->SetText(Format("{0}%", int(std::lround(v * 100.0f))));
  });

  // A wish typed in, at most sixteen characters.
  RectTransform& wish = PlaceNew(panel, "Wish", {0.5f, 1.0f}, {0.0f, -566.0f}, {840.0f, 104.0f});
  image(wish, "Image/Common/InputBox", kWhite, ImageType::Sliced).SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& area = CreateElement("Text Area", &wish.transform());
  // Leaves 760 of the 840 for text. The mask on this area cuts a long wish off there, before it
  // runs over the box's edge.
  area.Stretch({40.0f, 8.0f, 40.0f, 8.0f});
  area.gameObject().AddComponent<RectMask2D>();
  // Fills the same area as the typed text and has the same size and alignment, so the first letter
  // typed appears where the hint began.
  RectTransform& hint = CreateElement("Placeholder", &area.transform());
  hint.Stretch();
  label(hint, "Make a wish · 许个愿望", 38.0f, {0.72f, 0.68f, 0.78f, 1.0f}, TextAnchor::MiddleLeft);
  RectTransform& typed = CreateElement("Text", &area.transform());
  typed.Stretch();
  Text& typedText = label(typed, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  auto* field = wish.gameObject().AddComponent<InputField>();
  field->textComponent = &typedText;
  field->placeholder = hint.gameObject().GetComponent<Text>();
  field->characterLimit = 16;
  field->caretColor = kPlum;

  // How many incense sticks: a drop-down.
  RectTransform& incense = PlaceNew(panel, "Incense", {0.5f, 1.0f}, {0.0f, -680.0f}, {840.0f, 100.0f});
  image(incense, "Image/Common/InputBox", kWhite, ImageType::Sliced).SetPixelsPerUnitMultiplier(1.2f);
  RectTransform& caption = CreateElement("Label", &incense.transform());
  // The wider inset of 100 keeps the caption clear of the arrow at the right end; 700 of the 840
  // is left for the words.
  caption.Stretch({40.0f, 0.0f, 100.0f, 0.0f});
  Text& captionText = label(caption, "", 38.0f, kInk, TextAnchor::MiddleLeft);
  RectTransform& arrow = PlaceNew(incense.transform(), "Arrow", {1.0f, 0.5f}, {-56.0f, 0.0f}, {56.0f, 56.0f});
  image(arrow, "Image/Common/ArrowDown").raycastTarget = false;
  auto* dropdown = incense.gameObject().AddComponent<Dropdown>();
  dropdown->captionText = &captionText;
  dropdown->listSprite = art("Image/Common/InputBox");
  dropdown->AddOptions({"Incense: one stick · 一炷香", "Incense: three sticks · 三炷香", "Candles only · 只點蠟燭"});
}

// ---- [List] ----

void card(Transform& parent, int index, bool locked, Text& status) {
  // The index counts through the whole of kToys, not within a section, so object names stay
  // unique: the second section starts at Level41. The card sets no size because the grid it is
  // created in has a fixed cell size.
  const Toy& toy = kToys[size_t(index)];
  RectTransform& rect = CreateElement(Format("Level{0}", index + 1), &parent);
  image(rect, "Image/Common/Card", kCardTints[size_t(index) % kCardTints.size()], ImageType::Sliced);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->scaleOnPress = true;
  button->pressedScale = 0.96f;
  Ref<Text> statusRef(&status);
  // The toy is captured by value, not as the reference declared above, and the status text through
  // a Ref that is tested first. A locked card gets this same handler; the lock only adds a badge.
  button->onClick.Add([statusRef, toy] {
    if (Text* t = statusRef.get()) t->SetText(Format("{0} · {1}", toy.name, toy.local));
  });

  RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.0f, 0.5f}, {92.0f, 4.0f}, {112.0f, 112.0f});
  image(icon, kIcons[size_t(index) % kIcons.size()]).SetPreserveAspect(true);
  icon.gameObject().GetComponent<Image>()->raycastTarget = false;
  RectTransform& name = CreateElement("Name", &rect.transform());
  // The left inset of 168 clears the icon. In a card 176 high the name gets 66 (176 - 84 - 26) and
  // the local name 52 (176 - 34 - 90).
  name.Stretch({168.0f, 84.0f, 24.0f, 26.0f});
  // With wrapping off a long name cannot take a second line, so best fit may shrink it from 36
  // down to 24. The name sits at the bottom of its box and the local name at the top of the other,
  // which keeps them close at any size.
  label(name, toy.name, 36.0f, kInk, TextAnchor::LowerLeft).SetBestFit(true, 24.0f, 36.0f);
  RectTransform& local = CreateElement("Local", &rect.transform());
  local.Stretch({168.0f, 34.0f, 24.0f, 90.0f});
  label(local, toy.local, 30.0f, kSoftInk, TextAnchor::UpperLeft);
  if (locked) {
    RectTransform& badge = PlaceNew(rect.transform(), "AdIcon", {1.0f, 1.0f}, {-58.0f, -46.0f}, {88.0f, 68.0f});
    image(badge, "Image/Common/IconVideo").raycastTarget = false;
  }
}

RectTransform& section(const std::string& name, Transform& content, const char* header, int first, int count,
                       Text& status) {
  // The header and the grid are separate children of the column, in this order, so the column
  // stacks the title above its cards.
  RectTransform& title = CreateElement("Header" + name, &content);
  label(title, header, 44.0f, kPlum, TextAnchor::MiddleLeft);
  auto* size = title.gameObject().AddComponent<LayoutElement>();
  size->preferredHeight = 84.0f;
  RectTransform& grid = CreateElement(name, &content);
  auto* cells = grid.gameObject().AddComponent<GridLayoutGroup>();
  // Two cells and the gap make 2 x 436 + 24 = 896. That is exactly what is left of the list: 1000
  // less the viewport's insets of 20 and 44 is 936, less the column's padding of 20 on both sides.
  // Changing one of these widths means working out the others again.
  cells->cellSize = {436.0f, 176.0f};
  cells->spacing = {24.0f, 20.0f};
  cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  cells->constraintCount = 2;
  // The badges hang on the section's name, so renaming "Quiets" here or in buildList would drop
  // them. There, two cards in three are locked: i = 0 and 1 are, 2 is not, which makes 14 of the
  // 20.
  for (int i = 0; i < count; ++i) card(grid.transform(), first + i, name == "Quiets" && i % 3 != 2, status);
  return grid;
}

void buildList(Transform& canvas, Text& status) {
  RectTransform& levels = PlaceNew(canvas, "Levels", {0.5f, 0.0f}, {0.0f, 40.0f}, {1000.0f, 756.0f}, {0.5f, 0.0f});
  image(levels, "Image/Common/Card", {1.0f, 1.0f, 1.0f, 0.6f}, ImageType::Sliced);
  // Clips to the card's rounded body, inside its shadow.
  auto* clip = levels.gameObject().AddComponent<RectMask2D>();
  // The mask sits on the whole list, so it clips the scrollbar as well as the cards. Its insets
  // match the viewport's except on the right, where the viewport stops 24 earlier (44 against 20)
  // to leave room for the bar.
  clip->padding = {20.0f, 30.0f, 20.0f, 14.0f};
  clip->cornerRadius = 40.0f;
  RectTransform& viewport = CreateElement("Viewport", &levels.transform());
  viewport.Stretch({20.0f, 30.0f, 44.0f, 14.0f});
  RectTransform& content = CreateElement("Content", &viewport.transform());
  // Anchored along the viewport's top edge with the pivot there too: the content takes the
  // viewport's width, and its height grows downwards from the first header.
  content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  content.SetPivot({0.5f, 1.0f});
  content.SetSizeDelta({0.0f, 0.0f});
  auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {20.0f, 20.0f, 16.0f, 24.0f};
  column->spacing = 12.0f;
  column->childForceExpandHeight = false;
  // Gives the content its height, which is set to 0 above; without it there would be nothing to
  // scroll. The 40 everyday toys alone fill 20 rows, 20 x 176 + 19 x 20 = 3900, against a viewport
  // 712 high.
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  section("Nomals", content.transform(), "Everyday toys · 日常玩具", 0, kEverydayToys, status);
  section("Quiets", content.transform(), "Quiet toys · 安靜小物", kEverydayToys, int(kToys.size()) - kEverydayToys,
          status);

  RectTransform& bar = CreateElement("Scrollbar", &levels.transform());
  bar.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
  bar.SetPivot({1.0f, 0.5f});
  // The anchors span the list's full height, so -96 means 96 shorter than the list: 660 of 756.
  // The shift of 8 upwards then leaves 56 below the bar and 40 above it.
  bar.SetSizeDelta({18.0f, -96.0f});
  // The bar covers 32 to 50 from the right edge. The cards end 64 from it (44 of inset and 20 of
  // padding), so 14 stays free between them.
  bar.SetAnchoredPosition({-32.0f, 8.0f});
  image(bar, "Image/Common/SliderTrack", {0.86f, 0.82f, 0.92f, 0.8f}, ImageType::Sliced).SetPixelsPerUnitMultiplier(2.2f);
  RectTransform& slide = CreateElement("Sliding Area", &bar.transform());
  slide.Stretch();
  RectTransform& handle = CreateElement("Handle", &slide.transform());
  handle.Stretch();
  image(handle, "Image/Common/SliderTrack", kLilac, ImageType::Sliced).SetPixelsPerUnitMultiplier(2.2f);
  auto* scrollbar = bar.gameObject().AddComponent<Scrollbar>();
  scrollbar->handleRect = &handle;
  scrollbar->targetGraphic = handle.gameObject().GetComponent<Image>();

  // Joins the pieces built above: it moves the content within the viewport, up and down only, and
  // works with the scrollbar.
  auto* scroll = levels.gameObject().AddComponent<ScrollRect>();
  scroll->content = &content;
  scroll->viewport = &viewport;
  scroll->horizontal = false;
  scroll->verticalScrollbar = scrollbar;
}

// ---- [Scene] ----

void BuildUIDemo(Scene&) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag(CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  // Half the height of the view: 19.2 units in all, which is 1920 pixels at 100 a unit.
  camera->camera.orthographicSize = 9.6f;
  camera->camera.backgroundColor = kBackground;

  Canvas& canvas = CreateCanvas("Canvas");
  Transform& root = canvas.transform();

  // Soft bokeh behind everything.
  const struct {
    glm::vec2 at;
    float size;
    Color tint;
  } bubbles[] = {{{-430.0f, 810.0f}, 340.0f, {1.0f, 1.0f, 1.0f, 0.35f}},
                 {{460.0f, 620.0f}, 190.0f, {0.86f, 0.9f, 1.0f, 0.4f}},
                 {{480.0f, -690.0f}, 280.0f, {1.0f, 1.0f, 1.0f, 0.35f}},
                 {{-480.0f, -150.0f}, 150.0f, {0.9f, 1.0f, 0.95f, 0.45f}}};
  // These come first because elements made later are drawn over earlier ones; the same order puts
  // the blob under the title. They take no raycasts, so they catch no presses.
  for (const auto& b : bubbles) {
    RectTransform& bokeh = PlaceNew(root, "Bokeh", {0.5f, 0.5f}, b.at, {b.size, b.size});
    image(bokeh, "Image/Common/Circle", b.tint).raycastTarget = false;
  }

  RectTransform& blob = PlaceNew(root, "Blob", {0.5f, 1.0f}, {0.0f, -124.0f}, {600.0f, 170.0f});
  auto* wobble = blob.gameObject().AddComponent<Wobble>();
  wobble->SetColor({1.0f, 1.0f, 1.0f, 0.7f});
  wobble->raycastTarget = false;
  RectTransform& title = PlaceNew(root, "Title", {0.5f, 1.0f}, {0.0f, -106.0f}, {900.0f, 110.0f});
  label(title, "UI Demo", 88.0f, kPlum, TextAnchor::MiddleCenter).SetShadow(true, {0.0f, -5.0f}, {0.55f, 0.45f, 0.7f, 0.3f});
  RectTransform& subtitle = PlaceNew(root, "Subtitle", {0.5f, 1.0f}, {0.0f, -184.0f}, {900.0f, 60.0f});
  label(subtitle, "Relax · 放松一下 · 放鬆一下", 40.0f, kInk, TextAnchor::MiddleCenter);

  // A ring that fills and empties, as a toy's timer does.
  RectTransform& ring = PlaceNew(root, "Timer", {1.0f, 1.0f}, {-110.0f, -130.0f}, {104.0f, 104.0f});
  // The pale disc stays whole beneath the pink one and shows wherever the pink is not filled.
  image(ring, "Image/Common/Circle", {0.93f, 0.9f, 0.99f, 1.0f}).raycastTarget = false;
  RectTransform& fillRing = CreateElement("Fill", &ring.transform());
  fillRing.Stretch();
  Image& pie = image(fillRing, "Image/Common/Circle", kPink, ImageType::Filled);
  // The tween starts from the current amount, so this has to be set first. It then swings between
  // 0.7 and 0.15, three seconds each way, without end.
  pie.SetFillAmount(0.7f);
  pie.raycastTarget = false;
  DOFillAmount(pie, 0.15f, 3.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  RectTransform& panel = PlaceNew(root, "Panel", {0.5f, 1.0f}, {0.0f, -240.0f}, {1000.0f, 800.0f}, {0.5f, 1.0f});
  image(panel, "Image/Common/Panel", kWhite, ImageType::Sliced);
  buildTabs(panel.transform());
  buildControls(panel.transform());

  // Placed from the bottom edge, like the list: the list ends at 40 + 756 = 796, and this line
  // sits just above it.
  RectTransform& statusRect = PlaceNew(root, "Status", {0.5f, 0.0f}, {0.0f, 842.0f}, {900.0f, 64.0f});
  Text& status = label(statusRect, "Tap a toy to play · 点一下开始", 38.0f, kSoftInk, TextAnchor::MiddleCenter);
  // Comes after the status text because each card's click handler keeps a Ref to it.
  buildList(root, status);
}

}  // namespace

// The call is what matters, not the value: it runs while statics are initialised, before main, and
// makes the scene known by its name.
static const bool registered = SceneRegistry::Add("UIDemo", &BuildUIDemo);

}  // namespace Kestrune::Engine::UI
