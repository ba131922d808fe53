/*
 * Builds one text element under the window manager's top layer and refreshes it from the client's
 * frame-rate object in every late update. Install searches that layer for the object by name
 * first, so repeated calls return the overlay already there. LateUpdate follows the chain from
 * client to system to FPS, hides the text when a link is null or the switch is off, and otherwise
 * places, colours and fills it.
 */
#include "ui/startup/FpsOverlay.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModSystem.h"
#include "client/ShowFPS.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "framework/WindowManager.h"

namespace Kestrune::GameUI {

using namespace Engine;
using namespace Engine::UI;

namespace {
constexpr Color kLow{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kFine{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

FpsOverlay* FpsOverlay::Install() {
  Framework::WindowManager* windows = Framework::WindowManager::Inst();
  if (!windows) return nullptr;
  Transform& top = windows->TopLayer();
  if (Transform* existing = top.Find("FPS"))
    if (auto* overlay = existing->gameObject().GetComponent<FpsOverlay>()) return overlay;

  Canvas& canvas = CreateCanvas("FPS", SortingOrder, &top);
  canvas.overrideSorting = true;
  canvas.rectTransform().Stretch();
  RectTransform& rect = CreateElement("Text", &canvas.transform());
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  auto* text = rect.gameObject().AddComponent<Text>();
  text->SetWrap(false);
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->raycastTarget = false;
  // Only the text starts hidden. The component sits on the canvas object, which stays active, so
  // LateUpdate can switch the text on later.
  rect.gameObject().SetActive(false);
  auto* overlay = canvas.gameObject().AddComponent<FpsOverlay>();
  overlay->label_ = text;
  return overlay;
}

void FpsOverlay::LateUpdate() {
  Text* text = label_.get();
  if (!text) return;
  const GameClient::Client* client = GameClient::Client::Inst();
  const GameClient::ModSystem* system = client ? client->System : nullptr;
  const GameClient::ShowFPS* fps = system ? system->FPS : nullptr;
  const bool show = fps && fps->IsShow;
  text->gameObject().SetActive(show);
  if (!show) return;

  // The measurement speaks in screen pixels; the canvas in its own units.
  const int height = Input::ScreenHeight();
  const Canvas* canvas = CanvasOf(transform());
  // At a scale factor of 2, an area 400 pixels wide becomes 200 units. The floor of 0.001 keeps a
  // zero scale from dividing by zero.
  const float pixelsPerUnit = std::max(canvas ? canvas->ScaleFactor() : 1.0f, 0.001f);
  const GameClient::ShowFPS::Area area = GameClient::ShowFPS::TextArea(height);
  auto& rect = *text->gameObject().GetComponent<RectTransform>();
  rect.SetAnchoredPosition(glm::vec2(area.x, area.y) / pixelsPerUnit);
  rect.SetSizeDelta(glm::vec2(area.width, area.height) / pixelsPerUnit);
  text->SetFontSize(float(fps->FontPixels(height)) / pixelsPerUnit);
  text->SetColor(fps->IsLow() ? kLow : kFine);
  text->SetText(fps->Text(system->RenderFrameInterval()));
}

}  // namespace Kestrune::GameUI
