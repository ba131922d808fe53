/*
 * Drives the UI widgets through a headless App with fingers, typed text and keys, then checks
 * their state, their look and what their listeners heard. The builder passed to Start runs during
 * the frames Start steps, so the pointers it fills in can be used once Start returns. Down, Move,
 * Up, TypeText, Compose and PressKey only queue SDL events, so a Frames call has to follow before
 * a check can see their effect. Tap and Drag run their own frames. Positions are canvas points,
 * and the expected values follow from the sizes given in the builders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI::Testing {
namespace {

// An element of `size` centred on a canvas point, with a white image on it.
RectTransform& box(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
  // The {0, 0} anchor ties the position to the parent's lower left corner. Directly under the
  // canvas that makes `centre` a canvas point, which is why the tests can tap the same numbers
  // they build with.
  RectTransform& r = Place(CreateElement(name, &parent), {0, 0}, centre, size);
  r.gameObject().AddComponent<Image>();
  return r;
}

// The dropdown test finds its popup by a path that starts with this name, so the two have to
// change together.
Canvas& canvas() { return CreateCanvas("Canvas"); }

class WidgetTest : public UIAppTest {};

// The button covers x 390 to 690 and y 900 to 1020, so {600, 980} is a press on it and {900, 1400}
// is well off it.
TEST_F(WidgetTest, AButtonClicksOnATapOverItOnlyAndShowsItsPress) {
  Button* button = nullptr;
  int clicks = 0;
  Start([&] {
    button = box("Button", canvas().transform(), {540, 960}, {300, 120}).gameObject().AddComponent<Button>();
    button->onClick.Add([&] { ++clicks; });
  });
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "a tap on it";

  Down({600, 980});
  Frames(10);  // the tint has faded to the pressed colour
  EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
  EXPECT_EQ(button->targetGraphic->Tint(), button->colors.pressedColor);
  Move({900, 1400});
  Frames(10);
  EXPECT_EQ(button->targetGraphic->Tint(), button->colors.normalColor) << "the finger slid off";
  // Up lifts the finger where the last Move left it, at {900, 1400}. That makes this a release
  // outside the button.
  Up();
  Frames();
  EXPECT_EQ(clicks, 1) << "released away from it";

  // The finger passes 543 and ends at 546, six points from where it went down, so it still counts
  // as a tap and not as a drag.
  Drag({540, 960}, {546, 960}, 2);
  EXPECT_EQ(clicks, 2) << "a wobble below the drag threshold still taps";

  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 2) << "not interactable";
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
}

// Records the taps a world sprite gets.
class WorldTaps : public Copyable<WorldTaps>, public IPointerHandler {
 public:
  int taps = 0;
  void OnPointerClick(const PointerEvent&) override { ++taps; }
};

// The scene stacks three things under one point: the world sprite, the button and, above both, a
// panel. The panel spans y 660 to 1260, so {540, 960} hits all three while {540, 1500} reaches the
// sprite alone. The group flags are then changed one at a time, and both counters show where each
// tap ended up.
TEST_F(WidgetTest, UIComesBeforeTheWorldAndCanvasGroupsDecideWhatItStops) {
  Button* button = nullptr;
  CanvasGroup* cover = nullptr;
  CanvasGroup* buttonGroup = nullptr;
  WorldTaps* world = nullptr;
  int clicks = 0;
  Start([&] {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<CameraComponent>()->camera.orthographicSize = 9.6f;
    GameObject* toy = GameObject::Create("Toy");
    toy->transform().SetLocalScale({10, 10, 1});  // under the whole screen
    toy->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite("Image/Common/Circle"));
    world = toy->AddComponent<WorldTaps>();

    Transform& root = canvas().transform();
    // The holder has no image, only the group. The button sits at its middle, so it is centred on
    // {540, 960} as well, and the group's settings reach it from the parent.
    RectTransform& holder = Place(CreateElement("Holder", &root), {0, 0}, {540, 960}, {400, 200});
    buttonGroup = holder.gameObject().AddComponent<CanvasGroup>();
    RectTransform& b = Place(CreateElement("Button", &holder.transform()), {0.5f, 0.5f}, {0, 0}, {300, 120});
    b.gameObject().AddComponent<Image>();
    button = b.gameObject().AddComponent<Button>();
    button->onClick.Add([&] { ++clicks; });
    // A panel without any handler over the button, as a dimming background lies over a window.
    RectTransform& panel = box("Panel", root, {540, 960}, {1080, 600});
    // The panel is created after the holder and so lies in front of the button. Swapping the two
    // would let the first tap through.
    cover = panel.gameObject().AddComponent<CanvasGroup>();
  });
  const glm::vec2 onButton{540, 960}, beside{540, 1500};

  Tap(onButton);
  EXPECT_EQ(clicks, 0) << "the panel stops the tap";
  EXPECT_EQ(world->taps, 0) << "so the world behind it gets nothing";
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen(onButton)));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen(beside)));
  Tap(beside);
  EXPECT_EQ(world->taps, 1) << "outside the UI the world gets it";

  cover->blocksRaycasts = false;
  Tap(onButton);
  EXPECT_EQ(clicks, 1) << "a group that does not block lets the tap through to the button";

  // The cover still lets taps through here, so it is the button that receives this one. It does
  // not click, but the world count stays at 1 because its image goes on catching the finger.
  buttonGroup->interactable = false;
  Tap(onButton);
  EXPECT_EQ(clicks, 1) << "a group that is not interactable silences the button";
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(world->taps, 1) << "but still stops the tap";
}

// The fingers lift in the opposite order to their presses, so each release has to be matched to
// its own button by finger id. With one shared pressed button, one of the clicks would be lost.
// The test kit remembers positions for ids 0 to 10.
TEST_F(WidgetTest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0, right = 0;
  Start([&] {
    Transform& root = canvas().transform();
    box("Left", root, {300, 960}, {300, 200}).gameObject().AddComponent<Button>()->onClick.Add([&] { ++left; });
    box("Right", root, {780, 960}, {300, 200}).gameObject().AddComponent<Button>()->onClick.Add([&] { ++right; });
  });
  Down({300, 960}, 1);
  Down({780, 960}, 2);
  Frames();
  Up(2);
  Frames();
  Up(1);
  Frames();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

// Follows one group through its rules: one toggle on from the start, a switch by tap, a tap on the
// toggle that is already on, a quiet change from code, and finally switching off altogether.
TEST_F(WidgetTest, AToggleGroupKeepsOneOnAndTellsTheListeners) {
  std::vector<Toggle*> toggles;
  ToggleGroup* group = nullptr;
  std::vector<std::string> heard;
  Start([&] {
    Transform& root = canvas().transform();
    group = root.gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // The centres are 240, 540 and 840. With a width of 260 the second tab spans 410 to 670, so
      // the tabs do not overlap and a tap at 540 can only mean the second.
      RectTransform& r = box("Tab" + std::to_string(i), root, {240.0f + 300.0f * float(i), 960}, {260, 120});
      RectTransform& mark = box("On", r.transform(), {0, 0}, {100, 100});
      auto* t = r.gameObject().AddComponent<Toggle>();
      t->graphic = mark.gameObject().GetComponent<Image>();
      t->SetGroup(group);
      // `i` is captured by value because the listener is called long after the loop variable has
      // gone. `heard` lives in the test body and can be captured by reference.
      t->onValueChanged.Add([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); });
      toggles.push_back(t);
    }
  });
  // None was on: the group switches the first one on as it starts.
  EXPECT_TRUE(toggles[0]->IsOn());
  // Drops whatever the switch at start-up reported, so that the next check sees the tap alone.
  heard.clear();

  Tap({540, 960});
  // The order is part of the check: the old toggle reports off before the new one reports on.
  EXPECT_EQ(heard, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_FALSE(toggles[0]->IsOn());
  // The marks fade over several frames, so their alpha is only compared once the fade has had time
  // to finish.
  Frames(10);
  EXPECT_FLOAT_EQ(toggles[1]->graphic->Tint().a, 1.0f) << "its mark faded in";
  EXPECT_FLOAT_EQ(toggles[0]->graphic->Tint().a, 0.0f) << "the other one's faded out";

  heard.clear();
  Tap({540, 960});
  EXPECT_TRUE(toggles[1]->IsOn()) << "the one that is on stays on";
  EXPECT_TRUE(heard.empty());

  // The quiet call still keeps the group's rule: toggle 1 goes off as toggle 2 comes on, and
  // neither tells its listeners.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(heard.empty()) << "set from saved state quietly";
  EXPECT_FALSE(toggles[1]->IsOn());

  // With this set, a tap may switch off the last toggle that is on. `heard` was still empty, so
  // the single "2 off" comes from this tap.
  group->allowSwitchOff = true;
  Tap({840, 960});
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_TRUE(group->ActiveToggles().empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"2 off"}));
}

// The track is 600 wide and centred on 540, so it runs from x 240 to 840 and a value v in 0 to 1
// lies at 240 + 600 * v. The taps and drags below are written as 240 plus a distance to show this.
TEST_F(WidgetTest, ASliderJumpsToAPressAndFollowsTheHandle) {
  Slider* slider = nullptr;
  std::vector<float> heard;
  Start([&] {
    RectTransform& s = Place(CreateElement("Slider", &canvas().transform()), {0, 0}, {540, 960}, {600, 80});
    RectTransform& back = CreateElement("Background", &s.transform());
    back.Stretch();
    back.gameObject().AddComponent<Image>();
    RectTransform& fillArea = CreateElement("Fill Area", &s.transform());
    fillArea.Stretch();
    RectTransform& fill = CreateElement("Fill", &fillArea.transform());
    // Having no extra size of its own, the fill takes its width from the slider's value alone:
    // 0.25 of 600 gives the 150 checked below.
    fill.SetSizeDelta({0, 0});
    fill.gameObject().AddComponent<Image>()->raycastTarget = false;
    RectTransform& area = CreateElement("Handle Slide Area", &s.transform());
    area.Stretch();
    RectTransform& handle = CreateElement("Handle", &area.transform());
    // After the first tap the handle is centred on 390 and spans 360 to 420. The drag that starts
    // at 400 therefore grabs it instead of making it jump.
    handle.SetSizeDelta({60, 0});
    handle.gameObject().AddComponent<Image>();
    slider = s.gameObject().AddComponent<Slider>();
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
  });
  Tap({240 + 150, 960});
  EXPECT_NEAR(slider->Value(), 0.25f, 0.01f) << "a press on the track";
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_NEAR(slider->fillRect->Size().x, 150.0f, 1.0f) << "the fill reaches the value";

  // Grabbed 10 to the right of the handle's centre, moved to 80%: the handle keeps that offset.
  Drag({400, 960}, {240 + 480 + 10, 960}, 8);
  // The finger stops at 730. Less the offset of 10 that is 720, and (720 - 240) / 600 is 0.8.
  EXPECT_NEAR(slider->Value(), 0.8f, 0.01f);

  // A new range keeps the value itself and not its share of the track: 0.8 stays 0.8 instead of
  // becoming 8, and whole numbers then round it to 1.
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "0.8 kept, then rounded";
  // 200 of 600 is a third of the range 0 to 10, about 3.33, which rounds to 3.
  Tap({240 + 200, 960});
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f) << "a third of the way, rounded";
  heard.clear();
  slider->SetValueWithoutNotify(5);
  EXPECT_TRUE(heard.empty());
}

// Takes one field through its life in order: typing without focus, focus by tap, committed and
// composed text, the limit, caret keys, submitting, losing focus, and a content type that filters.
// Later steps build on the text and the `ended` count left by earlier ones.
TEST_F(WidgetTest, AnInputFieldTakesTypedAndComposedTextUpToItsLimit) {
  InputField* field = nullptr;
  std::vector<std::string> submitted, ended;
  int changes = 0;
  // Declared after the strings and counters that the listeners write to, so it is destroyed before
  // them. The test finishes with the field still focused, and the App's quit can still call those
  // listeners.
  const auto stop = StopAtEnd();
  Start([&] {
    Transform& root = canvas().transform();
    RectTransform& f = box("Wish", root, {540, 960}, {800, 120});
    RectTransform& text = CreateElement("Text", &f.transform());
    text.Stretch({30, 0, 30, 0});
    auto* t = text.gameObject().AddComponent<Text>();
    t->SetAlignment(TextAnchor::MiddleLeft);
    RectTransform& hint = CreateElement("Placeholder", &f.transform());
    hint.Stretch({30, 0, 30, 0});
    hint.gameObject().AddComponent<Text>("Make a wish");
    field = f.gameObject().AddComponent<InputField>();
    field->textComponent = t;
    field->placeholder = hint.gameObject().GetComponent<Text>();
    field->characterLimit = 10;
    field->onValueChanged.Add([&](const std::string&) { ++changes; });
    field->onSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
  });
  Text& shown = *field->textComponent;
  TypeText("ignored");
  Frames();
  EXPECT_EQ(field->GetText(), "") << "nothing is typed into a field without focus";

  Tap({540, 960});
  ASSERT_TRUE(field->IsFocused());
  TypeText("Hi ");
  // Composed text is only shown and is not part of GetText, so it adds nothing to `changes`.
  Compose("ni hao");
  Frames();
  EXPECT_EQ(field->GetText(), "Hi ");
  EXPECT_EQ(shown.GetText(), "Hi ni hao") << "the composition shows where the caret is";
  EXPECT_FALSE(field->placeholder->gameObject().ActiveSelf());

  TypeText("你好");
  PressKey(SDLK_BACKSPACE);
  // Backspace left "Hi 你", four characters. Six of these seven fit under the limit of ten and the
  // last 呀 is dropped. In UTF-8 the string takes 21 bytes, which fits the 32-byte text of one SDL
  // event.
  TypeText("好世界和平呀呀");
  Frames();
  EXPECT_EQ(field->GetText(), "Hi 你好世界和平呀") << "ten characters, however many bytes";
  EXPECT_EQ(shown.GetText(), field->GetText());
  // One call each for "Hi ", 你好, the backspace and the last, shortened text.
  EXPECT_EQ(changes, 4);

  // Two steps left from the end put the caret between 和 and 平, so Delete removes 平, the character
  // after it.
  PressKey(SDLK_LEFT);
  PressKey(SDLK_LEFT);
  PressKey(SDLK_DELETE);
  PressKey(SDLK_RETURN);
  Frames();
  EXPECT_EQ(submitted, (std::vector<std::string>{"Hi 你好世界和呀"}));
  EXPECT_EQ(ended, submitted);
  EXPECT_FALSE(field->IsFocused());

  Tap({540, 960});
  ASSERT_TRUE(field->IsFocused());
  // This point is below the field, which spans y 900 to 1020. Losing focus ends the edit too,
  // which brings `ended` to two.
  Tap({540, 300});
  EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends the editing";
  EXPECT_EQ(ended.size(), 2u);

  field->contentType = ContentType::IntegerNumber;
  field->SetText("");
  Tap({540, 960});
  TypeText("-12a.5");
  Frames();
  // The letter and the point are dropped one by one and the rest is kept, so the 5 after the point
  // still arrives.
  EXPECT_EQ(field->GetText(), "-125");
}

// The dropdown spans y 1150 to 1250 and its list opens below it. The test picks from the list,
// then opens it again and leaves without picking.
TEST_F(WidgetTest, ADropdownOpensPicksAnOptionAndClosesOnATapOutside) {
  Dropdown* dropdown = nullptr;
  std::vector<int> heard;
  Start([&] {
    RectTransform& d = box("Incense", canvas().transform(), {540, 1200}, {600, 100});
    RectTransform& caption = CreateElement("Label", &d.transform());
    caption.Stretch();
    dropdown = d.gameObject().AddComponent<Dropdown>();
    dropdown->captionText = caption.gameObject().AddComponent<Text>();
    dropdown->captionText->raycastTarget = false;
    dropdown->AddOptions({"One stick", "Three sticks", "Candles"});
    dropdown->onValueChanged.Add([&](int v) { heard.push_back(v); });
  });
  // The first option is shown before anything has been picked.
  EXPECT_EQ(dropdown->captionText->GetText(), "One stick");
  Tap({540, 1200});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Items hang below the dropdown, 96 high after 16 of padding: the third is centred 16 + 2.5 * 96 below.
  Tap({540, 1150 - 8 - 16 - 240});
  // The tap before this landed at y 886. The first item starts at 1150 - 8 - 16 = 1126, so the
  // third spans 934 to 838 and 886 is its middle.
  Frames();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_EQ(dropdown->captionText->GetText(), "Candles");
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Canvas/Dropdown Popup"), nullptr) << "the list is gone";

  Tap({540, 1200});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Far from both the dropdown and its list. The tap closes the list and leaves the value at 2.
  Tap({100, 1800});
  EXPECT_FALSE(dropdown->IsExpanded()) << "the blocker closed it";
  EXPECT_EQ(dropdown->Value(), 2);

  // The caption follows the quiet change, while `heard` still holds only the earlier pick.
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->captionText->GetText(), "Three sticks");
  EXPECT_EQ(heard, std::vector<int>{2});
}


// The canvas is placed in front of a perspective camera, so a tap has to be carried through that
// camera to reach the button. The ball covers x 390 to 690 and y 810 to 1110. {600, 1050} is
// inside but off centre, and x 740 is 50 beyond its right edge.
TEST_F(WidgetTest, AToyCanvasSeenThroughItsPerspectiveCameraTakesTaps) {
  int clicks = 0;
  Start([&] {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<CameraComponent>();
    camera->camera.projection = CameraProjection::Perspective;
    Canvas& toy = CreateCanvas("ToyCanvas");
    toy.renderMode = RenderMode::ScreenSpaceCamera;
    toy.worldCamera = camera;
    toy.planeDistance = 10;
    // The canvas and the ball are both put on this layer, because box() does not set one.
    toy.gameObject().SetLayer(Layers::kGameUI);
    RectTransform& b = box("Ball", toy.transform(), {540, 960}, {300, 300});
    b.gameObject().SetLayer(Layers::kGameUI);
    b.gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  });
  Tap({600, 1050});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({600, 1050}))) << "the toy's own UI layer counts";
  Tap({540 + 200, 960});
  EXPECT_EQ(clicks, 1) << "beside it";
}

TEST_F(WidgetTest, ATextShrinksToFitWhenAskedAndShowsWhatTheLocaliserMakesOfItsKey) {
  Text* fitted = nullptr;
  Text* local = nullptr;
  // The localiser is shared by all texts, so it is set before the builder asks for a key and taken
  // away again after Start. A key it does not know comes back unchanged.
  Text::SetLocalizer([](const std::string& key) { return key == "Loading" ? std::string("加载中") : key; });
  Start([&] {
    Transform& root = canvas().transform();
    RectTransform& a = Place(CreateElement("Fitted", &root), {0, 0}, {540, 960}, {300, 100});
    fitted = a.gameObject().AddComponent<Text>("Fidget Spinner");
    // Without wrapping the text stays on one line, so only a smaller font can make it fit the
    // width of 300.
    fitted->SetWrap(false);
    fitted->SetBestFit(true, 12, 60);
    RectTransform& b = Place(CreateElement("Local", &root), {0, 0}, {540, 600}, {300, 60});
    local = b.gameObject().AddComponent<Text>();
    local->SetLocalizedText("Loading");
  });
  Text::SetLocalizer(nullptr);
  const float size = fitted->ShownFontSize();
  EXPECT_LT(size, 60.0f);
  EXPECT_GE(size, 12.0f);
  // The layout is measured in pixels. Dividing by its scale gives canvas units, which can be
  // compared with the box, with half a unit to spare for rounding.
  const float pixels = fitted->LayoutScale();
  EXPECT_LE(fitted->Layout().Bounds().width / pixels, 300.5f) << "it fits the width";
  // No frame runs between the change and the check, so the shown size has to be worked out afresh
  // when it is asked for.
  fitted->SetText("Fidget");
  EXPECT_FLOAT_EQ(fitted->ShownFontSize(), 60.0f) << "a shorter text grows back";
  // The localiser has already been removed, so the translated text must have been stored with the
  // key beside it.
  EXPECT_EQ(local->GetText(), "加载中");
  EXPECT_EQ(local->LocalizationKey(), "Loading");
}

}  // namespace
}  // namespace Kestrune::Engine::UI::Testing
