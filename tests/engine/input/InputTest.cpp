/*
 * Each test plays a short timeline into the static Input class: BeginFrame opens a frame,
 * hand-built SDL events go in through HandleEvent, and the queries then tell what that frame saw.
 * Since Input is shared by the whole process, the fixture puts it back to a known state before
 * each test. SDL measures y down from the top edge while Input reports it up from the bottom, so
 * most expected positions are worked out as height minus y. The tests cover the three sources that
 * feed one touch model (mouse, real fingers, Ctrl or right-button emulation) as well as keys,
 * tilt, shake and window events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/input/Input.h"

namespace Kestrune::Engine {
namespace {

// The coordinates are SDL's, with y counted down from the top of the window. The which field stays
// zero, so the event counts as coming from a real mouse and not as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger coordinates are fractions of the window from 0 to 1, again with y going down. The default
// device only has to differ from SDL_MOUSE_TOUCHID, because fingers from that device are ignored.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The result of HandleEvent is dropped here; a test that cares whether an event was taken calls
// HandleEvent itself.
void feed(std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) Input::HandleEvent(e);
}

class InputTest : public ::testing::Test {
 protected:
  // The size is set again each time because some tests change it, one of them together with a
  // pixel scale of 2. BeginFrame with zero seconds opens the first frame without moving tilt or
  // shake forward.
  void SetUp() override {
    Input::SetScreenSize(540, 960);
    Input::Reset();
    Input::BeginFrame(0.0f);
  }
};

TEST_F(InputTest, ButtonAndKeyEdgesLastOneFrame) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), key(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
  // Back follows the press edge of Escape, so it is gone in the next frame although the key is
  // still held.
  EXPECT_TRUE(Input::BackPressed());

  Input::BeginFrame(0.016f);
  feed({key(SDL_KEYDOWN, SDLK_ESCAPE, true)});  // auto-repeat is no new press
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
  EXPECT_FALSE(Input::BackPressed());

  Input::BeginFrame(0.016f);
  feed({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), key(SDL_KEYUP, SDLK_ESCAPE)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(SDLK_ESCAPE));
  EXPECT_FALSE(Input::GetKey(SDLK_ESCAPE));

  // An empty frame shows that the release edges clear by themselves, without a further event.
  Input::BeginFrame(0.016f);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(SDLK_ESCAPE));
  // A button number that no event has touched reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST_F(InputTest, MousePositionIsInPixelsFromTheBottomLeft) {
  // The third argument is pixels per window unit. The mouse at (10, 20) becomes x = 10 * 2 = 20
  // and y = 1920 - 20 * 2 = 1880.
  Input::SetScreenSize(1080, 1920, 2.0f);
  feed({mouseMotion(10, 20)});
  EXPECT_EQ(Input::MousePosition(), glm::vec2(20, 1880));
  Input::BeginFrame(0.016f);
  feed({mouseMotion(15, 10), mouseMotion(30, 10)});
  EXPECT_EQ(Input::MousePosition(), glm::vec2(60, 1900));
  // The delta covers the whole frame, not just the last motion: from (20, 1880) to (60, 1900) is
  // (40, 20). A frame without motion must bring it back to zero.
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(40, 20));
  Input::BeginFrame(0.016f);
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, MouseIsThePrimaryFingerThroughEveryPhase) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 160)});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // 960 - 160 = 800, as the fixture's screen is 960 high with no scaling.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 800));

  Input::BeginFrame(0.016f);
  feed({mouseMotion(110, 150)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The mouse went up by 10 in SDL's terms (160 to 150), which is +10 once y is flipped.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 10));

  Input::BeginFrame(0.016f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

  Input::BeginFrame(0.016f);
  feed({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 150)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // A touch stays in the list for the frame in which it ended, so that game code can see the Ended
  // phase, and leaves at the next BeginFrame. After that, index 0 is out of range and throws.
  Input::BeginFrame(0.016f);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillShowTheirBeganFrame) {
  // Both events arrive before any frame reads them. The release is held back until the next
  // BeginFrame; otherwise a quick tap would show up as Ended without a Began, and code waiting for
  // the press would miss it.
  feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  Input::BeginFrame(0.016f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Input::BeginFrame(0.016f);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, DeviceFingersGetSmallIdsAndPixelPositions) {
  // SDL's finger ids can be any number, so Input hands out small ones of its own, in the order the
  // fingers come down.
  feed({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), finger(SDL_FINGERDOWN, 42, 0.75f, 1.0f)});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // 0.25 * 540 = 135 across and (1 - 0.25) * 960 = 720 up. The second finger gives 0.75 * 540 =
  // 405, and y = 1.0 is the bottom edge, 0.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(135, 720));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(405, 0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(135, 720));

  // Button 0 stays held until the last finger lifts; the pointer moves on to the finger that is left.
  Input::BeginFrame(0.016f);
  feed({finger(SDL_FINGERUP, 9001, 0.25f, 0.25f), finger(SDL_FINGERMOTION, 42, 0.5f, 1.0f)});
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Finger 42 now leads the pointer: 0.5 * 540 = 270 at the bottom edge.
  EXPECT_EQ(Input::MousePosition(), glm::vec2(270, 0));

  Input::BeginFrame(0.016f);
  feed({finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f)});
  // The new finger is appended after 42 but takes id 0, so an index into the list and a fingerId
  // are not the same thing. Code that follows a finger over several frames must compare ids.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id comes back
  // Finger 42 was already holding button 0, so one more finger makes no new press.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  Input::BeginFrame(0.016f);
  feed({finger(SDL_FINGERUP, 42, 0.5f, 1.0f), finger(SDL_FINGERUP, 5, 0.0f, 0.0f)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// SDL can turn touches into mouse events and mouse events into touches, marking them with special
// device ids. Taking both the original and its echo would count one press twice, so HandleEvent
// refuses the echoes and returns false.
TEST_F(InputTest, EventsSdlEchoesForTheOtherDeviceAreIgnored) {
  SDL_Event echoedPress = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  echoedPress.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event echoedMotion = mouseMotion(50, 50);
  echoedMotion.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(Input::HandleEvent(echoedPress));
  EXPECT_FALSE(Input::HandleEvent(echoedMotion));
  EXPECT_FALSE(Input::HandleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WithMultiTouchOffOnlyOneFingerCounts) {
  Input::SetMultiTouchEnabled(false);
  feed({finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
  ASSERT_EQ(Input::TouchCount(), 1);
  Input::BeginFrame(0.016f);
  // Finger 2 was turned away when it came down, so its later motion and release must not reach
  // finger 1 either.
  feed({finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f)});
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Switching it off while several fingers are down cancels all but the oldest.
  Input::SetMultiTouchEnabled(true);
  feed({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  // This takes finger 3 past its Began frame before multi-touch goes off. Finger 1 has been down
  // the whole time and is the oldest.
  Input::BeginFrame(0.016f);
  Input::SetMultiTouchEnabled(false);
  // The cancelled finger is still listed for this frame, so its end can be seen, and is dropped by
  // the next BeginFrame.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Input::BeginFrame(0.016f);
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, RightButtonPutsDownASecondFingerMirroredAroundTheCentre) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 160)});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 800));
  // Mirroring takes each coordinate from the far side: 540 - 100 = 440 and 960 - 800 = 160.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(440, 160));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButton(1));

  Input::BeginFrame(0.016f);
  feed({mouseMotion(120, 160)});  // a pinch: the fingers move apart
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));
  // The mirror finger goes from 440 to 540 - 120 = 420, hence -20 for the mouse's +20.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(-20, 0));

  Input::BeginFrame(0.016f);
  // The right button put both fingers down, so letting it go lifts both, and button 0 is released
  // with them.
  feed({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 160)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, CtrlWhileTheLeftButtonIsHeldAddsAndLiftsTheSecondFinger) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 160)});
  Input::BeginFrame(0.016f);
  feed({key(SDL_KEYDOWN, SDLK_LCTRL)});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(440, 160));

  Input::BeginFrame(0.016f);
  // Here the left button owns the first finger. Releasing Ctrl lifts just the mirror finger, and
  // button 0 stays held.
  feed({key(SDL_KEYUP, SDLK_LCTRL)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Multi-touch off: the mirror finger never comes.
  Input::BeginFrame(0.016f);
  Input::SetMultiTouchEnabled(false);
  feed({key(SDL_KEYDOWN, SDLK_RCTRL)});
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, ArrowKeysTiltSmoothlyAndUprightIsTheRest) {
  EXPECT_EQ(Input::Acceleration(), glm::vec3(0, -1, 0));
  feed({key(SDL_KEYDOWN, SDLK_LEFT)});
  float previous = 0.0f;
  // Each step must go further left without jumping to the end, and the vector may not grow longer
  // than 1 g. The 1.0001 leaves room for rounding.
  for (int i = 0; i < 5; ++i) {
    Input::BeginFrame(0.02f);
    const glm::vec3 a = Input::Acceleration();
    EXPECT_LT(a.x, previous);
    EXPECT_GT(a.x, -1.0f);
    EXPECT_LE(a.x * a.x + a.y * a.y + a.z * a.z, 1.0001f);
    previous = a.x;
  }
  // Two seconds of frames are enough for the tilt to settle: gravity then points fully left, with
  // nothing remaining in y.
  for (int i = 0; i < 100; ++i) Input::BeginFrame(0.02f);
  EXPECT_NEAR(Input::Acceleration().x, -1.0f, 1e-3f);
  EXPECT_NEAR(Input::Acceleration().y, 0.0f, 1e-3f);

  feed({key(SDL_KEYUP, SDLK_LEFT)});
  for (int i = 0; i < 100; ++i) Input::BeginFrame(0.02f);
  EXPECT_NEAR(Input::Acceleration().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Input::Acceleration().y, -1.0f, 1e-3f);
}

TEST_F(InputTest, ScriptTiltSetsGravityAndZFollows) {
  Input::SetTilt({0.0f, 0.0f});
  EXPECT_EQ(Input::Acceleration(), glm::vec3(0, 0, -1));  // lying flat
  // z is what is missing to a length of 1: 0.36 + 0.64 is already 1, so z is 0. With no tilt at
  // all the whole of it goes to z.
  Input::SetTilt({0.6f, -0.8f});
  EXPECT_NEAR(Input::Acceleration().z, 0.0f, 1e-6f);
  feed({key(SDL_KEYDOWN, SDLK_UP)});
  for (int i = 0; i < 10; ++i) Input::BeginFrame(0.02f);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.6f);  // the keyboard does not fight the script
}

TEST_F(InputTest, ShakeIsAShortBurstAboveTwoG) {
  feed({key(SDL_KEYDOWN, SDLK_s)});
  // The shake shows as soon as the key event is handled, before another BeginFrame.
  EXPECT_GT(Input::Acceleration().x, 2.0f);
  float low = 0.0f;
  // Frames are stepped over the length of the burst while the lowest x is kept, since the swing to
  // the other side may fall on any of them.
  for (float t = 0; t < Input::kShakeSeconds; t += 0.02f) {
    Input::BeginFrame(0.02f);
    low = std::min(low, Input::Acceleration().x);
  }
  EXPECT_LT(low, -2.0f);  // it shakes back and forth, not just one push
  // One more frame takes the time past the end of the burst, and the reading must be back at rest
  // exactly, with no remainder.
  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::Acceleration(), glm::vec3(0, -1, 0));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), key(SDL_KEYDOWN, SDLK_a)});
  Input::BeginFrame(0.016f);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed({focus});
  // The touch is Canceled and not Ended, so game code can tell a lost finger from a finished tap,
  // yet the button and key still report a normal release edge.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(SDLK_a));
  EXPECT_FALSE(Input::GetKey(SDLK_a));
  // The release that comes later, back in focus, is no second release.
  Input::BeginFrame(0.016f);
  feed({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)});
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, WindowResizeChangesTheScreen) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For this event, data1 is the new width and data2 the new height.
  resize.window.data1 = 450;
  resize.window.data2 = 800;
  feed({resize});
  EXPECT_EQ(Input::ScreenWidth(), 450);
  EXPECT_EQ(Input::ScreenHeight(), 800);
  // The right end of the top edge must land on the new corner, which shows that finger positions
  // use the resized screen.
  feed({finger(SDL_FINGERDOWN, 1, 1.0f, 0.0f)});
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(450, 800));
}

}  // namespace
}  // namespace Kestrune::Engine
