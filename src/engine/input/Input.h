// The frame's input state: pointer, touches, keys and device acceleration, read through static accessors.
// The loop calls BeginFrame, feeds every SDL event to HandleEvent, then runs the frame; the scripted input
// player feeds the same events, so game code cannot tell a script from a person.
//
// Positions are in screen pixels (the drawable size) with the origin at the bottom-left and y pointing up,
// as mobile engines report them. The mouse is the primary finger; holding the right button, or Ctrl while
// the left button is held, adds a second finger mirrored around the screen centre (pinches and two-finger
// presses by hand). Acceleration is in g, a phone held upright reads (0, -1, 0); without an accelerometer
// the arrow keys tilt the "phone" and S shakes it.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrune::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;  // small and stable while the finger is down; freed ids are reused
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

struct SensorCloser {
  void operator()(SDL_Sensor* sensor) const;
};
using SensorHandle = std::unique_ptr<SDL_Sensor, SensorCloser>;

class Input {
 public:
  // Starts a frame: clears the down/up edges, retires ended touches, advances keyboard tilt and shake.
  static void BeginFrame(float unscaledDeltaTime);
  // Takes mouse, finger, key, window and sensor events; true when the event changed the input state.
  static bool HandleEvent(const SDL_Event& event);
  // Back to the state of a fresh start (no fingers, no keys, no tilt); the screen size is kept.
  static void Reset();

  static void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint = 1.0f);
  static int ScreenWidth();
  static int ScreenHeight();

  // Button 0 is the primary pointer: held while any finger (or the left mouse button) is down.
  // Buttons 1 and 2 are the right and middle mouse buttons.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The cursor, or the oldest finger while one is down.
  static glm::vec2 MousePosition();
  // How far MousePosition moved this frame.
  static glm::vec2 MouseDelta();

  static int TouchCount();
  // Fingers in the order they went down; throws std::out_of_range past TouchCount().
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  // Off: only one finger at a time is seen. Switching it off cancels every finger but the oldest.
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKey(SDL_Keycode key);
  static bool GetKeyDown(SDL_Keycode key);
  static bool GetKeyUp(SDL_Keycode key);
  // The phone's back button: Escape on the desktop.
  static bool BackPressed();

  static glm::vec3 Acceleration();
  // A tilt set by a script: gravity's (x, y) in g, z follows for a unit vector. Wins over sensor and keys
  // until Reset.
  static void SetTilt(glm::vec2 tilt);
  // A short burst of large acceleration on top of the tilt, as a hard shake of the phone gives.
  static void Shake();
  static constexpr float kShakeSeconds = 0.4f;

  // Opens the first accelerometer SDL knows of; empty on most desktops (then the keyboard tilts). Keep the
  // handle while the loop runs; closing it hands the tilt back to the keyboard.
  static SensorHandle OpenAccelerometer();
};

}  // namespace Kestrune::Engine
