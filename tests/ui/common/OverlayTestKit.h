// What the overlay tests share: a headless App stepping 1/60 s frames with the window manager up, and a
// journal of the game-pause notifications the overlays send.
#pragma once

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Time.h"
#include "engine/ui/UITestKit.h"
#include "framework/WindowManager.h"
#include "ui/GamePause.h"

namespace Kestrune::GameUI::Testing {

class OverlayTest : public Engine::UI::Testing::UIAppTest {
 protected:
  void SetUp() override {
    Start(nullptr);
    manager = &Framework::WindowManager::Create();
    pauseHook = OnGamePause().Add([this](bool pause) { pauses.push_back(pause); });
    Frames(1);
  }
  void TearDown() override {
    OnGamePause().Remove(pauseHook);
    Engine::Time::SetTimeScale(1.0f);
  }
  // Whole frames of 1/60 s.
  void Seconds(float seconds) { Frames(int(std::lround(seconds * 60.0f))); }
  // The mouse pointer to a canvas point (the 1080 x 1920 reference, y up), read by the next frame.
  static void MoveMouse(glm::vec2 canvasPoint) {
    const glm::vec2 screen = Screen(canvasPoint);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(screen.x);
    e.motion.y = Engine::Input::ScreenHeight() - int(screen.y);
    SDL_PushEvent(&e);
  }
  // The components T on the top layer, open or not.
  template <typename T>
  std::vector<T*> OnTop() const {
    return manager->TopLayer().gameObject().GetComponentsInChildren<T>(true);
  }

  Framework::WindowManager* manager = nullptr;
  std::vector<bool> pauses;
  Engine::HookList<bool>::Handle pauseHook{};
};

}  // namespace Kestrune::GameUI::Testing
