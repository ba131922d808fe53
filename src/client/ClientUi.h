// The client's way to the UI shell: the common overlays (tip, waiting message, fade), windows, screens and
// the UI's placement of ads. The UI layer installs its implementation when it starts; until then, and in
// headless runs, the base class writes log lines and runs completions itself (at once, or after the asked
// delay), so every flow still reaches its end. Tests install a recording subclass.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::GameClient {

// A UI rectangle's world corners: lower left, upper left, upper right, lower right.
using RectCorners = std::array<glm::vec3, 4>;

enum class WindowEnum : int32_t {
  Start = 1000,
  Main = 1001,
  QuietPack = 1002,
  FreeTry = 1003,
  Setting = 1004,
  Game = 2000,
  GamePause = 2001,
};

enum class UILayer : int32_t { Bottom, Center, Top };

// The screens of the screen layer.
enum class ScreenViewEnum : int32_t {
  Main = 0,  // the level list
  Game = 1,  // a running toy
};

class ClientUi {
 public:
  using Done = std::function<void()>;

  virtual ~ClientUi() = default;

  // The installed implementation, else the logging default.
  static ClientUi& Inst();
  // nullptr puts the default back.
  static void Install(std::unique_ptr<ClientUi> ui);

  // A short message that fades away by itself (Component_CommonTip).
  virtual void ShowTip(const std::string& text);
  // The waiting message, without ad badge and without pausing the game (Component_WaitTip).
  virtual void ShowWait(const std::string& text);
  // Replaces the waiting message's text, e.g. with a result before a delayed hide.
  virtual void SetWaitInfo(const std::string& text);
  // Hides the waiting message after delaySeconds of unscaled time (0: at once), then runs onDone.
  virtual void HideWait(float delaySeconds, Done onDone = {});
  // Covers the screen, runs onDone while it is covered, then uncovers it (Component_FadeBG).
  virtual void Fade(Done onDone);
  // The screen layer's navigation; entering the screen already current does nothing.
  virtual void ShowScreen(ScreenViewEnum screen);
  // Shows a window on a layer, with the mask reset and the window recorded in the history.
  virtual void ShowWindow(WindowEnum window, UILayer layer);
  // Where a full-screen placed ad goes (the window manager's top layer) and the camera drawing it; nothing
  // and null until the UI is up.
  virtual std::optional<RectCorners> TopLayerCorners();
  virtual const Engine::CameraComponent* MainCamera();
};

}  // namespace Kestrune::GameClient
