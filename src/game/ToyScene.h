// The frame every toy scene starts from, in one call: the toy's own camera (tagged main), a canvas drawn by
// that camera (SetMainCamera) with a soft vertical gradient behind everything, and a content area that
// leaves the top free for the in-game bar the window manager draws over every toy. The camera sees one
// canvas unit as one world unit, so 2D physics under the canvas reads in canvas units too.
#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "ui/common/Theme.h"

namespace Kestrune::Engine {
class CameraComponent;
namespace UI {
class Canvas;
class RectTransform;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// Canvas units at the top of the 1080 x 1920 screen that the in-game bar (home, settings) covers.
inline constexpr float kTopBarSpace = 160.0f;

// The background's two colours; the shell's cream and peach unless a toy wants its own.
struct ToyLook {
  Engine::Color top = GameUI::Theme::BackgroundTop;
  Engine::Color bottom = GameUI::Theme::Background;
};

struct ToyScene {
  Engine::CameraComponent* camera = nullptr;
  Engine::UI::Canvas* canvas = nullptr;
  Engine::UI::RectTransform* root = nullptr;     // the whole canvas, 1080 x 1920 units around its centre
  Engine::UI::RectTransform* content = nullptr;  // the canvas below the bar: where the toy lays itself out
};

// In the active scene (call it from the scene's builder). `name` names the canvas object.
ToyScene CreateToyScene(const std::string& name, const ToyLook& look = {});

}  // namespace Kestrune::Game
