// The stand-in's own screen: draws what its ads and dialogs show above everything the game draws, takes
// the fingers and the back key that belong to them, and nudges itself when the game vibrates. The program
// installs one over the process-wide stand-in; tests make their own over a stand-in of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/HookList.h"
#include "sdk/OverlayLayout.h"

namespace Kestrune::Engine {
class FrameSignature;
class Renderer;
}  // namespace Kestrune::Engine

namespace Kestrune::Sdk {

class DesktopSdk;

class SdkOverlay {
 public:
  static constexpr float kNudgePixels = 7.0f;     // reference pixels at the start of a nudge
  static constexpr float kMaxNudgeSeconds = 0.35f;  // a long buzz is still only a nudge

  // Hooks into the frame (pointer events, the late frame phase, drawing) at once; the App may come later.
  explicit SdkOverlay(DesktopSdk& sdk);
  ~SdkOverlay();
  SdkOverlay(const SdkOverlay&) = delete;
  SdkOverlay& operator=(const SdkOverlay&) = delete;

  // The program's overlay over Desktop(), made once. "vibrator" calls through Ins() then nudge it, so
  // install it before the client first reaches the SDK.
  static void Install();
  static void Uninstall();
  static SdkOverlay* Installed();
  // How the overlay's own texts reach the player's language: the program hands in the game's translation,
  // which this layer may not reach itself. None: English as written.
  static void SetTranslator(std::function<std::string(std::string_view)> local);

  // Shakes the overlay by a few pixels, fading out over `seconds` (at most kMaxNudgeSeconds).
  void Nudge(float seconds);
  glm::vec2 ShakeOffset() const;

  // What the overlay shows right now, in reference units: tests and scripts find the buttons here.
  OverlayFrame Frame() const;

 private:
  class Raycaster;

  void update();
  void lateUpdate();
  void draw(Engine::Renderer& renderer, Engine::FrameSignature& signature);
  void onPointer(const Engine::PointerEvent& event);
  void perform(const OverlayButton& button);
  Engine::TextLayout& text(size_t index);

  DesktopSdk& sdk_;
  std::shared_ptr<Raycaster> raycaster_;
  bool registered_ = false;  // the raycaster is known to the running App's pointer events
  Engine::PointerEventSystem pointer_;  // the overlay's own taps, over its raycaster alone
  std::optional<OverlayButton> pressed_;
  OverlayModal backOwner_ = OverlayModal::None;  // what was on top when this frame's back key went down
  float nudgeTotal_ = 0.0f, nudgeLeft_ = 0.0f, nudgeClock_ = 0.0f;
  std::vector<std::unique_ptr<Engine::TextLayout>> texts_;  // reused frame to frame, one per label
  uint64_t updateHook_ = 0, lateHook_ = 0, drawHook_ = 0, quitHook_ = 0;
};

}  // namespace Kestrune::Sdk
