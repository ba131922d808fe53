// The "CircuitBreaker" scene: a cosy wall with a window, the breaker panel with its lever in a slot, the
// count on the panel's plate, and the night that falls over the room while the power is off. The drags are
// caught by a clear layer over everything.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/circuitbreaker/CircuitBreaker.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::UI::Image;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr ToyLook kLook{rgb(255, 238, 214), rgb(246, 226, 206)};
constexpr Color kInk = rgb(88, 96, 120);
constexpr Color kInkSoft = rgb(140, 148, 170);
constexpr Color kNight = rgb(18, 26, 78, 0.7f);
constexpr glm::vec2 kWindowAt{-250.0f, 620.0f};
constexpr glm::vec2 kWindowSize{330.0f, 385.0f};
constexpr float kLeverTravel = 112.0f;  // the lever sits this far above or below the slot's centre
constexpr float kPanelY = -60.0f;

// ---- [Pieces] ----

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  return PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

// ---- [Scene] ----

void BuildCircuitBreakerScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  Picture(at(content, "Window", kWindowAt, kWindowSize), "Image/CircuitBreaker/Window");

  // The night comes over the room, under the panel, so the lever stays easy to find.
  RectTransform& nightLayer = Engine::UI::CreateLayer(content, "Light");
  nightLayer.Stretch({0.0f, 0.0f, 0.0f, -kTopBarSpace});
  nightLayer.gameObject().AddComponent<Image>()->SetColor(kNight);
  nightLayer.gameObject().GetComponent<Image>()->raycastTarget = false;
  // The layer reaches up under the bar, so its centre sits half the bar higher than the content's.
  Picture(at(nightLayer.transform(), "Stars", kWindowAt - glm::vec2(0.0f, kTopBarSpace / 2.0f), kWindowSize),
          "Image/CircuitBreaker/Stars");
  nightLayer.gameObject().SetActive(false);

  RectTransform& panel = at(content, "Panel", {0.0f, kPanelY}, {640.0f, 980.0f});
  Picture(panel, "Image/CircuitBreaker/Panel");
  Picture(at(panel.transform(), "Slot", {0.0f, 40.0f}, {200.0f, 480.0f}), "Image/CircuitBreaker/Slot");
  RectTransform& lever = at(panel.transform(), "Lever", {0.0f, 40.0f - kLeverTravel}, {240.0f, 220.0f});
  RectTransform& on = at(lever.transform(), "On", {0.0f, 0.0f}, {240.0f, 220.0f});
  Picture(on, "Image/CircuitBreaker/LeverOn");
  RectTransform& off = at(lever.transform(), "Off", {0.0f, 0.0f}, {240.0f, 220.0f});
  Picture(off, "Image/CircuitBreaker/LeverOff");
  off.gameObject().SetActive(false);

  RectTransform& plate = at(panel.transform(), "Plate", {0.0f, -345.0f}, {360.0f, 150.0f});
  Picture(plate, "Image/CircuitBreaker/Plate");
  RectTransform& caption = at(plate.transform(), "Caption", {0.0f, 34.0f}, {320.0f, 44.0f});
  Theme::Label(caption.transform(), "Text", Kit_Local("Count"), Theme::FontSmall, kInkSoft);
  RectTransform& value = at(plate.transform(), "Count", {0.0f, -22.0f}, {320.0f, 80.0f});
  Engine::UI::Text& count = Theme::Label(value.transform(), "Text", "0", Theme::FontHeading, kInk);

  RectTransform& hint = PlaceNew(content, "Hint", {0.5f, 0.0f}, {0.0f, 110.0f}, {900.0f, 60.0f});
  Theme::Label(hint.transform(), "Text", Kit_Local("Drag the lever up or down"), Theme::FontBody, kInkSoft);

  // Drags anywhere below the bar move the lever.
  RectTransform& catcher = Engine::UI::CreateLayer(content, "Catcher");
  catcher.gameObject().AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto* breaker = catcher.gameObject().AddComponent<CircuitBreaker>();
  breaker->objOn = &on.gameObject();
  breaker->objOff = &off.gameObject();
  breaker->objlight = &nightLayer.gameObject();
  breaker->lever = &lever.gameObject();
  breaker->ac_off = "Audio/CircuitBreaker/Switch";
  breaker->ac_night = "Audio/CircuitBreaker/Night";
  breaker->night = catcher.gameObject().AddComponent<LoopingSound>();
  breaker->textCount = &count;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("CircuitBreaker", &BuildCircuitBreakerScene);

}  // namespace Kestrune::Game
