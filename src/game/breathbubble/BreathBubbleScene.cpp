// The "BreathBubble" scene, all on the toy's canvas: a soft bubble that grows and shrinks in the middle of
// the screen inside two faint rings, the breathing text over it, and the loop's volume slider below.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <memory>
#include <string>

#include "engine/components/RenderResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/LoopingSound.h"
#include "game/ToyScene.h"
#include "game/breathbubble/BreathBubble.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;

// ---- [Look] ----

constexpr glm::vec2 kBubbleAt{0.0f, 140.0f};  // in the content area below the bar
constexpr float kBubbleSize = 940.0f;
// Multiplies with the text's own tween from 0.7 to 1.0, so the words run from 0.56 to 0.8 of their
// laid-out size; at the peak the 700-wide box is 560 across.
constexpr float kTextFit = 0.8f;
constexpr ToyLook kLook{{0.86f, 0.95f, 0.96f, 1.0f}, {0.97f, 0.94f, 1.0f, 1.0f}};
constexpr Engine::Color kTrack{0.84f, 0.91f, 0.93f, 1.0f};
constexpr Engine::Color kFill{0.55f, 0.80f, 0.84f, 1.0f};

// ---- [Pieces] ----

Image& picture(RectTransform& rect, const std::string& path, Engine::Color color = GameUI::Theme::White,
               Engine::UI::ImageType type = Engine::UI::ImageType::Simple) {
  auto* image = rect.gameObject().AddComponent<Image>(GameUI::Theme::Art(path));
  image->SetType(type);
  image->SetColor(color);
  // Off by default, so that plain pictures let presses through; the slider's track and knob turn
  // it back on.
  image->raycastTarget = false;
  return *image;
}

// Builds the whole row but returns only the Slider, because the caller puts VolumeBar on that same
// object.
Engine::UI::Slider& volumeSlider(Engine::Transform& content) {
  RectTransform& row = Engine::UI::PlaceNew(content, "Volume", {0.5f, 0.0f}, {0.0f, 210.0f}, {820.0f, 150.0f});
  RectTransform& card = GameUI::Theme::Panel(row.transform(), "Card", {820.0f, 150.0f}, GameUI::Theme::White);
  (void)card;
  picture(Engine::UI::PlaceNew(row.transform(), "Speaker", {0.5f, 0.5f}, {-330.0f, 0.0f}, {96.0f, 96.0f}),
          "Image/BreathBubble/Speaker");

  // Shifted 50 to the right to leave room for the speaker: the slider covers -230 to 330 within
  // the row, and the speaker ends at -282.
  RectTransform& slider = Engine::UI::PlaceNew(row.transform(), "Slider", {0.5f, 0.5f}, {50.0f, 0.0f}, {560.0f, 80.0f});
  RectTransform& back = Engine::UI::CreateElement("Background", &slider.transform());
  // The insets take 44 off the slider's height of 80, which leaves a bar 36 high. The fill area
  // has the same insets, so the fill lies exactly over the track.
  back.Stretch({0.0f, 22.0f, 0.0f, 22.0f});
  picture(back, "Image/Common/SliderTrack", kTrack, Engine::UI::ImageType::Sliced).raycastTarget = true;
  RectTransform& fillArea = Engine::UI::CreateElement("Fill Area", &slider.transform());
  fillArea.Stretch({0.0f, 22.0f, 0.0f, 22.0f});
  RectTransform& fill = Engine::UI::CreateElement("Fill", &fillArea.transform());
  fill.Stretch();
  picture(fill, "Image/Common/SliderTrack", kFill, Engine::UI::ImageType::Sliced);
  RectTransform& handleArea = Engine::UI::CreateElement("Handle Slide Area", &slider.transform());
  // The side insets hold back the handle's travel: its centre moves over 560 - 72 = 488, and at
  // either end the 84-wide knob reaches 6 past the track.
  handleArea.Stretch({36.0f, 0.0f, 36.0f, 0.0f});
  RectTransform& handle = Engine::UI::CreateElement("Handle", &handleArea.transform());
  // The 4 is added to the area's height of 80, which makes the knob 84 square.
  handle.SetSizeDelta({84.0f, 4.0f});  // the slider anchors it over the area's height
  Image& knob = picture(handle, "Image/Common/ToggleKnob");
  knob.raycastTarget = true;
  auto* bar = slider.gameObject().AddComponent<Engine::UI::Slider>();
  bar->fillRect = &fill;
  bar->handleRect = &handle;
  bar->targetGraphic = &knob;
  return *bar;
}

// ---- [Scene] ----

void BuildBreathBubbleScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  picture(Engine::UI::PlaceNew(content, "Halo", {0.5f, 0.5f}, kBubbleAt, glm::vec2(kBubbleSize * 1.1f)),
          "Image/BreathBubble/Halo");
  RectTransform& circle = Engine::UI::PlaceNew(content, "Circle", {0.5f, 0.5f}, kBubbleAt, glm::vec2(kBubbleSize));
  picture(circle, "Image/BreathBubble/Circle");

  // The breathing tween takes the text up to full size; the holder keeps a long word ("OUT") inside the glass.
  RectTransform& textFit = Engine::UI::PlaceNew(content, "InOutFit", {0.5f, 0.5f}, kBubbleAt, {700.0f, 460.0f});
  // The factor sits on a holder of its own because BreathBubble sets the local scale of the inner
  // box, first directly and then through its tween, and would overwrite it there.
  textFit.transform().SetLocalScale({kTextFit, kTextFit, 1.0f});
  RectTransform& textBox =
      Engine::UI::PlaceNew(textFit.transform(), "InOut", {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 460.0f});
  Engine::UI::Text& text = GameUI::Theme::Label(textBox.transform(), "Text", BreathBubble::InText(), 72.0f,
                                                {0.26f, 0.26f, 0.26f, 0.0f});
  // InText and OutText carry size tags, which need rich text to take effect.
  text.SetRichText(true);

  RectTransform& breath = Engine::UI::PlaceNew(content, "BreathBubble", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(0.0f));
  // The sound goes on the same object as BreathBubble because Loop() looks it up there with
  // GetComponent.
  auto* loop = breath.gameObject().AddComponent<LoopingSound>();
  auto* bubble = breath.gameObject().AddComponent<BreathBubble>();
  bubble->breathAudio = "Audio/BreathBubble/Breath";
  bubble->traIn = &circle.transform();
  bubble->traInOutText = &textBox.transform();
  bubble->txtInOut = &text;

  Engine::UI::Slider& slider = volumeSlider(content);
  auto* volume = slider.gameObject().AddComponent<VolumeBar>();
  volume->sliVolume = &slider;
  // This is the LoopingSound the breath plays, so moving the slider changes the running loop.
  // BreathBubble passes the loop's own volume back to Play, so starting the breath doesn't impose
  // another level.
  volume->music = loop;
}

}  // namespace

// Initialising this constant is what runs Add; the builder is reached through the registry by its
// name.
static const bool registered = Engine::SceneRegistry::Add("BreathBubble", &BuildBreathBubbleScene);

}  // namespace Kestrune::Game
