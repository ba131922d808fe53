// The start window: shown once, on the top layer over the loading screen, when the main screen is first
// entered. It runs the client's initialisation with loading dots typing meanwhile, and closes once the
// splash ad is over, at most 8 seconds after initialisation began, running its message's OnDone as it
// begins to close.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "client/ModEvent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Window_Start {
  std::function<void()> OnDone;  // once, when the window begins to close; may be empty
};

class Window_Start : public Framework::UIWindow {
 public:
  static constexpr const char* TemplatePath = "Windows/Window_Start";
  // The longest wait for the splash ad's end, and the short one once it is known to be over, in whole
  // seconds from the start of initialisation.
  static constexpr int64_t SplashWaitSeconds = 8;
  static constexpr int64_t AfterSplashWaitSeconds = 1;
  static constexpr float CloseFadeSeconds = 0.4f;
  static constexpr float DotsSeconds = 2.0f;
  // Rasterising the list's first screen during the wait takes at most this share of a frame (beyond one
  // picture), so the dots keep moving.
  static constexpr double WarmShareOfFrame = 0.5;

  Engine::Ref<Engine::UI::Text> txtLoading;  // "LoadTip/Ing"
  Msg_Window_Start Msg;
  float startTime = 0.0f;  // unscaled game seconds
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  bool isTryClose = false;
  bool isDoClose = false;
  Engine::Tween twClose;

  void StartInit();
  // What the window manager's close runs: the window stays until the splash wait is over.
  void Close() override;
  void DoClose();
  void OnSplashEnd(GameClient::EventEnum eventType, const GameClient::EventArgs& args);

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  Engine::UI::CanvasGroup* group();
  void listenSplash();
  void stopListeningSplash();
  Engine::Routine warmList();
  static bool overBudget(std::chrono::steady_clock::time_point frameStart);

  Engine::Tween dots_;
  Engine::Tween fade_;
  GameClient::EventHandle splashHandle_ = 0;
  bool warming_ = false;
};

}  // namespace Kestrune::GameUI
