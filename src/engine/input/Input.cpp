// Sections: [State] [Fingers] [Mouse] [Keys and tilt] [Frame and events] [Accessors]
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"

namespace Kestrune::Engine {
namespace {

// [State] ------------------------------------------------------------------------------------------------

enum class FingerSource { Mouse, MouseMirror, Device };

// One contact: the Touch that game code sees, plus what is needed to match later events to it. The
// device ids count only when the source is Device.
struct Finger {
  Touch touch;
  FingerSource source = FingerSource::Device;
  SDL_TouchID deviceTouch = 0;
  SDL_FingerID deviceFinger = 0;
  // Position when the frame began, or where the finger went down; deltaPosition is measured from
  // here.
  glm::vec2 frameStart{0.0f};
  // A finger that goes down and up between two frames still shows its Began frame; the end comes next frame.
  bool endPending = false;
  // Has a meaning only while endPending is set; BeginFrame then copies it into the touch.
  TouchPhase pendingPhase = TouchPhase::Ended;

  // False as soon as an end is pending, even though the touch still shows Began, so later events
  // can't move or end the finger twice.
  bool Down() const {
    return !endPending && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  }
};

// held lasts across frames, while down and up are edges that BeginFrame clears. A quick press and
// release can set both in one frame.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// After 0.2 s of holding an arrow, about 63% of the way to the new tilt is covered.
constexpr float kTiltSeconds = 0.2f;  // time constant of the keyboard tilt's approach
constexpr float kShakeAmplitude = 3.5f;
constexpr float kShakeHertz = 6.0f;
constexpr glm::vec2 kUprightTilt{0.0f, -1.0f};

// Everything Input knows, in one place, so that Reset can replace it whole.
struct State {
  int width = 540;
  int height = 960;
  float pixelsPerPoint = 1.0f;

  // Oldest first: new fingers are appended and removal keeps the order. Appending may move the
  // elements, so a Finger pointer must not be used after addFinger.
  std::vector<Finger> fingers;
  std::vector<Touch> touches;  // what Touches() hands out, rebuilt after every change
  bool multiTouch = true;

  ButtonState buttons[3];
  // The physical mouse buttons, kept apart from buttons[0], which touch fingers hold down as well.
  bool leftHeld = false;
  bool rightHeld = false;
  glm::vec2 cursor{0.0f};
  glm::vec2 frameStartCursor{0.0f};

  std::unordered_set<SDL_Keycode> keysHeld, keysDown, keysUp;

  glm::vec2 keyTilt = kUprightTilt;
  bool scriptTiltSet = false;
  glm::vec2 scriptTilt = kUprightTilt;
  // Negative while no accelerometer is open.
  SDL_SensorID sensorId = -1;
  // Stays false until the first reading arrives, so the keyboard tilt is used until then.
  bool sensorRead = false;
  glm::vec3 sensorAcceleration{0.0f, -1.0f, 0.0f};
  bool shaking = false;
  float shakeElapsed = 0.0f;
};

State& state() {
  static State s;
  return s;
}

// Must run after each change to the fingers, or Touches() and GetTouch hand out the previous
// state. The order of the fingers is kept.
void sync() {
  State& s = state();
  s.touches.clear();
  for (const Finger& f : s.fingers) s.touches.push_back(f.touch);
}

// Point reflection through the screen centre: on a 540 x 960 screen, (100, 200) becomes (440,
// 760).
glm::vec2 mirrored(glm::vec2 p) {
  const State& s = state();
  return {float(s.width) - p.x, float(s.height) - p.y};
}

// [Fingers] ----------------------------------------------------------------------------------------------

bool anyFingerDown() {
  return std::any_of(state().fingers.begin(), state().fingers.end(), [](const Finger& f) { return f.Down(); });
}

// The ids are compared only for device fingers, as there is at most one mouse finger and one
// mirror finger down at a time.
Finger* findDown(FingerSource source, SDL_TouchID touchId = 0, SDL_FingerID fingerId = 0) {
  for (Finger& f : state().fingers) {
    if (!f.Down() || f.source != source) continue;
    if (source == FingerSource::Device && (f.deviceTouch != touchId || f.deviceFinger != fingerId)) continue;
    return &f;
  }
  return nullptr;
}

// The lowest id not in the list. Ended fingers count as taken until BeginFrame removes them, so
// with 0 and 2 listed the next finger gets 1.
int32_t freeFingerId() {
  const auto& fingers = state().fingers;
  for (int32_t id = 0;; ++id) {
    if (std::none_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
      return id;
  }
}

// Moves the cursor only when f is the oldest finger down. The test compares addresses, so f has to
// be the element in the list and not a copy.
void primaryMoved(const Finger& f) {
  State& s = state();
  const auto oldest = std::find_if(s.fingers.begin(), s.fingers.end(), [](const Finger& g) { return g.Down(); });
  if (oldest != s.fingers.end() && &*oldest == &f) s.cursor = f.touch.position;
}

// Returns false when the finger is not taken (multi-touch off and another finger is down).
bool addFinger(FingerSource source, glm::vec2 position, SDL_TouchID touchId = 0, SDL_FingerID fingerId = 0) {
  State& s = state();
  // Taken before the new finger is appended, since afterwards the answer would always be false.
  const bool first = !anyFingerDown();
  if (!first && !s.multiTouch) return false;
  Finger f;
  f.touch.fingerId = freeFingerId();
  f.touch.position = position;
  f.touch.phase = TouchPhase::Began;
  f.source = source;
  f.deviceTouch = touchId;
  f.deviceFinger = fingerId;
  f.frameStart = position;
  s.fingers.push_back(f);
  if (first) {
    ButtonState& b = s.buttons[0];
    // The button can still be held with no finger down, when a quick tap's end waits for the next
    // frame. A press arriving then continues the hold without a second down edge.
    if (!b.held) b.down = true;
    b.held = true;
    // A new press far from the last one is a jump, not a movement.
    s.cursor = position;
    s.frameStartCursor = position;
  }
  return true;
}

void moveFinger(Finger& f, glm::vec2 position) {
  f.touch.position = position;
  // Measured from the frame's start and not from the last event, so two motions of 3 and 4 pixels
  // in one frame give 7.
  f.touch.deltaPosition = position - f.frameStart;
  // Began outlasts movement within the same frame, otherwise game code would miss the press.
  if (f.touch.phase != TouchPhase::Began) f.touch.phase = TouchPhase::Moved;
  primaryMoved(f);
}

// Button 0 goes up only with the last finger; lifting one of two leaves it held.
void releaseButtonZeroIfUp() {
  ButtonState& b = state().buttons[0];
  if (b.held && !anyFingerDown()) {
    b.held = false;
    b.up = true;
  }
}

void endFinger(Finger& f, TouchPhase phase) {
  // Button 0 is left alone on this path too: it stays held until BeginFrame applies the stored
  // phase and releases it.
  if (f.touch.phase == TouchPhase::Began) {
    f.endPending = true;
    f.pendingPhase = phase;
    return;
  }
  f.touch.phase = phase;
  releaseButtonZeroIfUp();
}

void endMouseFingers(bool mirrorOnly) {
  if (!mirrorOnly)
    if (Finger* f = findDown(FingerSource::Mouse)) endFinger(*f, TouchPhase::Ended);
  if (Finger* f = findDown(FingerSource::MouseMirror)) endFinger(*f, TouchPhase::Ended);
}

void cancelAll() {
  // endFinger only marks fingers and removes none, so the loop over the list stays valid.
  for (Finger& f : state().fingers)
    if (f.Down()) endFinger(f, TouchPhase::Canceled);
}

// [Mouse] ------------------------------------------------------------------------------------------------

glm::vec2 fromWindowPoint(int x, int y) {
  const State& s = state();
  // Window points count down from the top, screen pixels up from the bottom: with height 960 and 2
  // pixels per point, (10, 20) becomes (20, 920).
  return {float(x) * s.pixelsPerPoint, float(s.height) - float(y) * s.pixelsPerPoint};
}

bool ctrlHeld() {
  const auto& held = state().keysHeld;
  return held.contains(SDLK_LCTRL) || held.contains(SDLK_RCTRL);
}

// Needs a mouse finger that is down and no mirror yet. With multi-touch off, addFinger turns the
// mirror away and nothing changes.
void addMirrorFinger() {
  if (findDown(FingerSource::Mouse) && !findDown(FingerSource::MouseMirror))
    addFinger(FingerSource::MouseMirror, mirrored(state().cursor));
}

// Left and right share a single mouse finger, which goes down with the first of them and ends when
// both are up. Button 0 is never set here, as it follows from the fingers.
void mouseButton(const SDL_MouseButtonEvent& e, bool pressed) {
  State& s = state();
  s.cursor = fromWindowPoint(e.x, e.y);
  auto edge = [pressed](ButtonState& b) {
    if (pressed && !b.held) b.down = true;
    if (!pressed && b.held) b.up = true;
    b.held = pressed;
  };
  if (e.button == SDL_BUTTON_LEFT) {
    s.leftHeld = pressed;
    if (pressed) {
      if (!findDown(FingerSource::Mouse)) addFinger(FingerSource::Mouse, s.cursor);
      if (ctrlHeld()) addMirrorFinger();
    } else if (!s.rightHeld) {
      endMouseFingers(false);
    }
  } else if (e.button == SDL_BUTTON_RIGHT) {
    s.rightHeld = pressed;
    edge(s.buttons[1]);
    if (pressed) {
      if (!findDown(FingerSource::Mouse)) addFinger(FingerSource::Mouse, s.cursor);
      addMirrorFinger();
    } else if (!s.leftHeld) {
      endMouseFingers(false);
    } else if (!ctrlHeld()) {
      // Right was let go while left is still down: only the mirror ends, unless Ctrl keeps it.
      endMouseFingers(true);
    }
  } else if (e.button == SDL_BUTTON_MIDDLE) {
    edge(s.buttons[2]);
  }
}

void mouseMotion(const SDL_MouseMotionEvent& e) {
  State& s = state();
  s.cursor = fromWindowPoint(e.x, e.y);
  // moveFinger may set the cursor through primaryMoved, and the mirror would set it to the
  // mirrored point if it were the oldest finger down.
  if (Finger* f = findDown(FingerSource::Mouse)) moveFinger(*f, s.cursor);
  if (Finger* f = findDown(FingerSource::MouseMirror)) moveFinger(*f, mirrored(s.cursor));
  // The cursor is the pointer even when a device finger is the oldest one.
  s.cursor = fromWindowPoint(e.x, e.y);
}

// [Keys and tilt] ----------------------------------------------------------------------------------------

void startShake() {
  State& s = state();
  s.shaking = true;
  s.shakeElapsed = 0.0f;
}

void recordKey(SDL_Keycode code, bool pressed) {
  if (InputRecorder* recorder = InputRecorder::Active()) recorder->Key(code, pressed);
}

void key(const SDL_KeyboardEvent& e, bool pressed) {
  State& s = state();
  const SDL_Keycode code = e.keysym.sym;
  if (pressed) {
    // Key repeats give no new down edge and are not recorded.
    if (e.repeat || s.keysHeld.contains(code)) return;
    s.keysHeld.insert(code);
    s.keysDown.insert(code);
    recordKey(code, true);
    // Not Input::Shake: a recording keeps the key, whose replay shakes again.
    if (code == SDLK_s) startShake();
    if ((code == SDLK_LCTRL || code == SDLK_RCTRL) && s.leftHeld) addMirrorFinger();
  } else {
    // A release for a key not known as held is dropped, such as one that arrives after
    // releaseAllKeys has already let it go.
    if (!s.keysHeld.erase(code)) return;
    s.keysUp.insert(code);
    recordKey(code, false);
    // The mirror survives as long as the other Ctrl key or the right button still asks for it.
    if ((code == SDLK_LCTRL || code == SDLK_RCTRL) && !ctrlHeld() && !s.rightHeld) endMouseFingers(true);
  }
}

// Gives each held key its up edge and records it, so that a replay doesn't keep the key down.
void releaseAllKeys() {
  State& s = state();
  for (SDL_Keycode code : s.keysHeld) {
    s.keysUp.insert(code);
    recordKey(code, false);
  }
  s.keysHeld.clear();
}

// The fingers as they are now, for a recording: whatever made them (mouse, mirror, touch screen, script).
void recordFingers() {
  InputRecorder* recorder = InputRecorder::Active();
  if (!recorder) return;
  std::vector<InputRecorder::FingerState> fingers;
  // Down() and not the phase is recorded, so a quick tap already counts as lifted while its touch
  // still shows Began.
  for (const Finger& f : state().fingers) fingers.push_back({f.touch.fingerId, f.touch.position, f.Down()});
  recorder->Fingers(fingers);
}

void advanceKeyboardTilt(float dt) {
  State& s = state();
  // Opposite arrows cancel out to zero, which counts as no arrow; the test below also keeps
  // normalize away from a zero vector.
  glm::vec2 direction{0.0f};
  if (s.keysHeld.contains(SDLK_LEFT)) direction.x -= 1.0f;
  if (s.keysHeld.contains(SDLK_RIGHT)) direction.x += 1.0f;
  if (s.keysHeld.contains(SDLK_UP)) direction.y += 1.0f;
  if (s.keysHeld.contains(SDLK_DOWN)) direction.y -= 1.0f;
  // The arrows turn the phone so that gravity points their way; let go, it stands upright again.
  const glm::vec2 target = direction == glm::vec2(0.0f) ? kUprightTilt : glm::normalize(direction);
  // Exponential approach, independent of the frame rate: a frame of 0.1 s covers about 39% of what
  // is left. A negative dt counts as zero.
  const float step = 1.0f - std::exp(-std::max(dt, 0.0f) / kTiltSeconds);
  s.keyTilt += (target - s.keyTilt) * step;
}

// Picks z so that the vector has length 1: (0.6, 0) gives z = -0.8. A tilt longer than 1 gets z =
// 0 and keeps its length.
glm::vec3 tiltToAcceleration(glm::vec2 tilt) {
  const float rest = 1.0f - tilt.x * tilt.x - tilt.y * tilt.y;
  return {tilt.x, tilt.y, -std::sqrt(std::max(rest, 0.0f))};
}

void windowResized(const SDL_WindowEvent& e) {
  // The event carries window points, used as pixels if the window can't be found. 540 points
  // across 1080 pixels make 2 pixels per point.
  int pixelWidth = e.data1, pixelHeight = e.data2;
  if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  Input::SetScreenSize(pixelWidth, pixelHeight, e.data1 > 0 ? float(pixelWidth) / float(e.data1) : 1.0f);
}

}  // namespace

// [Frame and events] -------------------------------------------------------------------------------------

void Input::BeginFrame(float unscaledDeltaTime) {
  State& s = state();
  for (ButtonState& b : s.buttons) b.down = b.up = false;
  s.keysDown.clear();
  s.keysUp.clear();

  // Goes before the loop below: a pending end becomes Ended there and has to last this whole frame
  // before it is removed.
  std::erase_if(s.fingers, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : s.fingers) {
    if (f.endPending) {
      f.endPending = false;
      f.touch.phase = f.pendingPhase;
    } else {
      // Only a default for a finger that doesn't move; motion events later in the frame turn it
      // into Moved.
      f.touch.phase = TouchPhase::Stationary;
    }
    f.touch.deltaPosition = glm::vec2(0.0f);
    f.frameStart = f.touch.position;
  }
  // Comes after the pending ends are applied, so a quick tap releases the button now, and after
  // the edges are cleared, so its up edge lasts this frame.
  releaseButtonZeroIfUp();
  s.frameStartCursor = s.cursor;

  advanceKeyboardTilt(unscaledDeltaTime);
  if (s.shaking) {
    s.shakeElapsed += std::max(unscaledDeltaTime, 0.0f);
    if (s.shakeElapsed >= kShakeSeconds) s.shaking = false;
  }
  sync();
  if (InputRecorder* recorder = InputRecorder::Active()) recorder->BeginFrame(unscaledDeltaTime);
}

// Events left out return false early and touch nothing; those handled end in one sync and one
// recorded snapshot of the fingers.
bool Input::HandleEvent(const SDL_Event& event) {
  State& s = state();
  bool handled = true;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as a mouse; the finger events carry them already.
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      mouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& e = event.tfinger;
      if (e.touchId == SDL_MOUSE_TOUCHID) return false;
      // SDL gives touch positions as fractions from the top-left: (0.5, 0.25) on a 540 x 960
      // screen becomes (270, 720).
      const glm::vec2 position{e.x * float(s.width), (1.0f - e.y) * float(s.height)};
      Finger* f = findDown(FingerSource::Device, e.touchId, e.fingerId);
      if (event.type == SDL_FINGERDOWN && !f) {
        addFinger(FingerSource::Device, position, e.touchId, e.fingerId);
      } else if (f) {
        // A lift first moves the finger to its last position, then ends it. A second down event
        // for a finger already down counts as a move.
        moveFinger(*f, position);
        if (event.type == SDL_FINGERUP) endFinger(*f, TouchPhase::Ended);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowResized(event.window);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has focus never reach us: nothing may stay held.
        cancelAll();
        releaseAllKeys();
        s.leftHeld = s.rightHeld = false;
        // Starts at 1 because button 0 is released through the fingers that cancelAll ends.
        for (int b = 1; b < 3; ++b) {
          if (s.buttons[b].held) s.buttons[b].up = true;
          s.buttons[b].held = false;
        }
      } else {
        handled = false;
      }
      break;
    case SDL_SENSORUPDATE:
      // Readings from other sensors are ignored, as are those that arrive after the handle was
      // closed.
      if (s.sensorId < 0 || event.sensor.which != s.sensorId) return false;
      // SDL reports the push away from the earth in m/s²; the game wants gravity's pull in g.
      s.sensorAcceleration = -glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                             SDL_STANDARD_GRAVITY;
      s.sensorRead = true;
      // Replayed as a script's tilt: near enough, for gravity's pull is what toys read.
      if (InputRecorder* recorder = InputRecorder::Active())
        if (!s.scriptTiltSet) recorder->Tilt(glm::vec2(s.sensorAcceleration));
      break;
    default:
      handled = false;
  }
  if (handled) {
    sync();
    recordFingers();
  }
  return handled;
}

// Held keys and fingers vanish without up edges or Ended touches, and multi-touch is on again. The
// sensor id is kept so that an open accelerometer's events still match, but its last reading is
// dropped.
void Input::Reset() {
  State& s = state();
  State fresh;
  fresh.width = s.width;
  fresh.height = s.height;
  fresh.pixelsPerPoint = s.pixelsPerPoint;
  fresh.sensorId = s.sensorId;
  s = std::move(fresh);
  sync();
}

void Input::SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
  State& s = state();
  // At least 1, so a window reported with no size can't leave a zero width or height.
  s.width = std::max(pixelWidth, 1);
  s.height = std::max(pixelHeight, 1);
  s.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

int Input::ScreenWidth() { return state().width; }
int Input::ScreenHeight() { return state().height; }

// [Accessors] --------------------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && state().buttons[button].down; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && state().buttons[button].held; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && state().buttons[button].up; }
glm::vec2 Input::MousePosition() { return state().cursor; }
glm::vec2 Input::MouseDelta() { return state().cursor - state().frameStartCursor; }

int Input::TouchCount() { return int(state().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = state().touches;
  // The negative check comes first, since the cast would turn -1 into a huge index.
  if (index < 0 || size_t(index) >= touches.size())
    throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
  return touches[size_t(index)];
}

const std::vector<Touch>& Input::Touches() { return state().touches; }

bool Input::MultiTouchEnabled() { return state().multiTouch; }

void Input::SetMultiTouchEnabled(bool enabled) {
  State& s = state();
  s.multiTouch = enabled;
  if (enabled) return;
  bool kept = false;
  // The list runs oldest first, so the first finger found down is the one that stays.
  for (Finger& f : s.fingers) {
    if (!f.Down()) continue;
    if (kept) endFinger(f, TouchPhase::Canceled);
    kept = true;
  }
  // Not recorded: a replay's game cancels them again itself.
  sync();
}

bool Input::GetKey(SDL_Keycode key) { return state().keysHeld.contains(key); }
bool Input::GetKeyDown(SDL_Keycode key) { return state().keysDown.contains(key); }
bool Input::GetKeyUp(SDL_Keycode key) { return state().keysUp.contains(key); }
bool Input::BackPressed() { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }

// A script's tilt wins over the sensor, and the sensor over the arrow keys; the shake is added to
// whichever was chosen.
glm::vec3 Input::Acceleration() {
  const State& s = state();
  glm::vec3 a;
  if (s.scriptTiltSet)
    a = tiltToAcceleration(s.scriptTilt);
  else if (s.sensorId >= 0 && s.sensorRead)
    a = s.sensorAcceleration;
  else
    a = tiltToAcceleration(s.keyTilt);
  if (s.shaking) {
    // The cosine starts at its peak, so an upright phone reads (3.5, 2.5, 0) at the first moment.
    // At 6 Hz, the 0.4 s burst swings about 2.4 times.
    const float wave = std::cos(2.0f * std::numbers::pi_v<float> * kShakeHertz * s.shakeElapsed);
    a += kShakeAmplitude * wave * glm::vec3(1.0f, 1.0f, 0.0f);
  }
  return a;
}

void Input::SetTilt(glm::vec2 tilt) {
  State& s = state();
  s.scriptTiltSet = true;
  s.scriptTilt = tilt;
  if (InputRecorder* recorder = InputRecorder::Active()) recorder->Tilt(tilt);
}

void Input::Shake() {
  startShake();
  if (InputRecorder* recorder = InputRecorder::Active()) recorder->Shake();
}

SensorHandle Input::OpenAccelerometer() {
  State& s = state();
  // One accelerometer at a time: while a handle is open, another call gets an empty one.
  if (s.sensorId >= 0) return {};
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    Log::Warning(std::string("[Input] No sensors: ") + SDL_GetError());
    return {};
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
      s.sensorId = SDL_SensorGetInstanceID(sensor);
      s.sensorRead = false;
      Log::Info(std::string("[Input] Accelerometer ") + (SDL_SensorGetName(sensor) ? SDL_SensorGetName(sensor) : ""));
      return SensorHandle(sensor);
    }
  }
  // Balances the init above when no accelerometer opened; on success the subsystem stays up until
  // SensorCloser quits it.
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return {};
}

// Runs when a non-empty SensorHandle is destroyed or reset. The sensor is closed before its
// subsystem quits, and clearing the id lets OpenAccelerometer work again.
void SensorCloser::operator()(SDL_Sensor* sensor) const {
  State& s = state();
  SDL_SensorClose(sensor);
  s.sensorId = -1;
  s.sensorRead = false;
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

}  // namespace Kestrune::Engine
