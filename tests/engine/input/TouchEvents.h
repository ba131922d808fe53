// A touch as SDL delivers a touch screen's, for tests that drive the game through real input: a finger
// event at a point in window pixels (y up from the bottom edge), read by the App's next frame.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace Kestrune::Engine::Testing {

inline constexpr SDL_TouchID kTestTouchId = 0x7E57;

// A point of the 1080 x 1920 UI reference (y up) in window pixels.
inline glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) {
  return canvasPoint * (float(Input::ScreenHeight()) / 1920.0f);
}

inline void PushFinger(Uint32 type, glm::vec2 screen, SDL_FingerID finger = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kTestTouchId;
  e.tfinger.fingerId = finger;
  e.tfinger.x = screen.x / float(Input::ScreenWidth());
  e.tfinger.y = 1.0f - screen.y / float(Input::ScreenHeight());
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&e);
}

}  // namespace Kestrune::Engine::Testing
