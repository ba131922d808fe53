// What the stand-in's overlay shows, as plain data: shapes and labels in drawing order and the buttons a
// finger can press, in 1080 x 1920 reference units with y up. Built afresh from the stand-in's state each
// time it is asked, so drawing and hit-testing always agree; SdkOverlay turns it into sprites and texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/TextLayout.h"

namespace Kestrune::Sdk {

class DesktopSdk;

// The SVG art of the overlay (under Image/Sdk/).
enum class OverlayArt {
  Blank, Card, Tile, Pill, Track, Round, Cross, Play, Check, Bag, Avatar, Moon, Bloom, Cloud, SplashBack,
  Poster, VideoScene
};

struct OverlayArtInfo {
  const char* path;
  bool sliced;
  // The art's shadow and lip around what counts as the shape: left, bottom, right, top, in SVG pixels.
  glm::vec4 margins;
};
const OverlayArtInfo& ArtInfo(OverlayArt art);

struct OverlayShape {
  OverlayArt art = OverlayArt::Blank;
  Engine::Rect rect;  // the shape itself; its shadow falls outside
  Engine::Color color{1.0f};
};

struct OverlayLabel {
  std::string text;
  Engine::Rect box;
  float size = 40.0f;
  Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
  Engine::TextAlign align = Engine::TextAlign::Center;
  bool wrap = false;
};

using OverlayItem = std::variant<OverlayShape, OverlayLabel>;

enum class OverlayAction {
  Block,          // no button: the finger lands on the overlay and goes no further
  CloseAd,        // the full-screen ad's close button
  ClickAd,        // the ad itself; arg is its AdKind
  ClosePlaced,    // the × of a native, floating or box card; arg is its AdKind
  Pay,
  CancelStore,
  ChooseAccount,  // arg is the index into the sign-in dialog's accounts
  CancelSignIn,
  Quit,
  Stay,
};

struct OverlayButton {
  OverlayAction action = OverlayAction::Block;
  int arg = 0;
  Engine::Rect rect;
};

// The screen at the top of the overlay, which takes the back key and every finger.
enum class OverlayModal { None, Splash, Video, Inter, Store, SignIn, Quit };

struct OverlayFrame {
  std::vector<OverlayItem> items;      // back to front
  std::vector<OverlayButton> buttons;  // back to front; the last one under a finger takes it
  OverlayModal modal = OverlayModal::None;

  // The topmost button under a reference point.
  std::optional<OverlayButton> ButtonAt(glm::vec2 point) const;
  std::optional<OverlayButton> Find(OverlayAction action, int arg = 0) const;
};

struct OverlayLook {
  std::string gameName;
  std::optional<OverlayButton> pressed;  // drawn pushed in while a finger holds it
  // Puts the stand-in's own texts into the player's language (the game's tables); none: as written.
  std::function<std::string(std::string_view)> local;
};

inline constexpr float kInterCloseDelay = 1.5f;  // seconds before the interstitial's × appears

OverlayModal TopModal(DesktopSdk& sdk);
OverlayFrame BuildOverlayFrame(DesktopSdk& sdk, const OverlayLook& look);

}  // namespace Kestrune::Sdk
