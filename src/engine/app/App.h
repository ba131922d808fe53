// App: the running program. It owns the window, the renderer, the scene runtime, the audio output, the
// pointer events and the scripted input, and runs the frame loop:
//   Input::BeginFrame → SDL events (to Input and to the window handling below) → input script →
//   Runtime::Step (pointer events and module updates first, tweens in their phase) → audio → draw → swap,
// paced to the target frame rate with vertical sync off. Window focus lost, minimised or hidden pauses
// the application (OnApplicationPause(true)), restored resumes it; closing the window quits. Escape is the
// phone's back key (Input::BackPressed), never quit.
//
// Settings and hooks are process-wide, so the client layer reaches them without holding the App; a new
// App starts from the default settings.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/app/Window.h"
#include "engine/components/Picking.h"
#include "engine/components/SceneRendering.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Runtime.h"

namespace Kestrune::Engine {

// The command line asks for something that cannot be (an unknown scene, an unreadable script).
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class App {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Opens the window and starts loading options.scene. Throws AppError for a bad request and
  // std::runtime_error when the window or GL cannot start.
  explicit App(const LaunchOptions& options);
  ~App();  // runs the quit hooks if Run did not
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();

  // Frames until quit (window closed, Quit(), --frames reached, or a headless script that has finished);
  // then the quit hooks and the final screenshot. 0, or 1 when a screenshot could not be written.
  int Run();
  // One frame; false once the loop should end.
  bool RunFrame();
  // What the loop does with each SDL event it polls (tests push their own).
  void HandleEvent(const SDL_Event& event);

  Window& GetWindow() { return *window_; }
  Renderer& GetRenderer() { return *renderer_; }
  Runtime& GetRuntime() { return *runtime_; }
  PointerEventSystem& PointerEvents() { return pointerEvents_; }
  int64_t FramesRun() const { return frames_; }
  int64_t FramesDrawn() const { return framesDrawn_; }
  bool Paused() const { return paused_; }

  // Application pause (true: to the background) and quit, for the client layer.
  static HookList<bool>& OnApplicationPause();
  static HookList<>& OnApplicationQuit();
  // Drawing after the scene's cameras and renderers (the UI canvas, overlays): submit to the renderer and
  // mix what was submitted into the signature, or the frame may be skipped as unchanged.
  static HookList<Renderer&, FrameSignature&>& OnDraw();

  // Frames per second the loop paces itself to; 0 or less: as fast as it goes. Fixed-step runs are
  // never paced.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  // On-demand rendering: draw only every n-th frame (1: every frame) while updates go on.
  static void SetRenderInterval(int frames);
  static int RenderInterval();
  // Draw the next due frame even if it looks unchanged (meshes edited in place, custom drawing).
  static void RequestRender();
  // Ends the loop after this frame.
  static void Quit();
  // The screen saver may blank the screen (default: kept awake while the game runs).
  static void SetScreenCanSleep(bool canSleep);

 private:
  void pumpEvents();
  void setPaused(bool paused);
  bool endsAfterThisFrame() const;
  void draw(const std::vector<std::string>& screenshots, bool force);
  void pace();
  void boundFramesInFlight();
  void shutdown();

  LaunchOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<InputScriptPlayer> script_;
  SensorHandle accelerometer_;
  PointerEventSystem pointerEvents_;
  // Sprites and meshes first, then 2D and 3D colliders (the UI canvas comes before them all).
  std::vector<std::shared_ptr<const PointerRaycaster>> raycasters_;
  uint64_t pointerHook_ = 0, tweenHook_ = 0, unloadHook_ = 0;  // ours in the frame's hook lists

  int64_t frames_ = 0;
  int64_t framesDrawn_ = 0;
  std::optional<FrameSignature> lastDrawn_;
  bool paused_ = false;
  bool finalShotTaken_ = false;
  bool failed_ = false;
  bool shutDown_ = false;
  bool paced_ = false;
  uint64_t lastFrameStart_ = 0;
  uint64_t nextDeadline_ = 0;
  void* frameFence_ = nullptr;  // GLsync of the last frame presented
  std::vector<std::string> shots_;  // this frame's screenshot files
};

}  // namespace Kestrune::Engine
