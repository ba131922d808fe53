/*
 * Records a session of scripted gestures and hand-made SDL events, then plays the recording back
 * and compares what the game could read in each frame, bit for bit. The frame is opened, the
 * events and the script are fed in, and only then is the state written down as a string. Input and
 * the recorder are process-wide, so a playthrough starts with a reset and a test ends by stopping
 * the recorder. The recording must be stopped before its file is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace Kestrune::Engine {
namespace {

namespace fs = std::filesystem;

// Two frames make 0.03333 s, the wait looked for in a recording that counts seconds.
constexpr float kDt = 1.0f / 60.0f;

// What the game can read of the input in one frame, floats in hex so that equal means bit-equal.
std::string frameState() {
  // Joins touches, keys, acceleration and the left mouse button into one string, so a single
  // comparison covers them and a failure prints both sides. Positions and their changes are both
  // included, since a replay could reach the same place by other steps.
  std::string out;
  char buffer[160];
  for (const Touch& t : Input::Touches()) {
    std::snprintf(buffer, sizeof buffer, "touch %d %a %a %a %a %d; ", t.fingerId, t.position.x, t.position.y,
                  t.deltaPosition.x, t.deltaPosition.y, int(t.phase));
    out += buffer;
  }
  // Keys that the session presses. The semicolon is pressed too but is not listed: the recording
  // leaves it out, so a replay could not match it.
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_LCTRL, SDLK_LEFT, SDLK_s})
    out += std::to_string(Input::GetKey(key)) + std::to_string(Input::GetKeyDown(key)) +
           std::to_string(Input::GetKeyUp(key));
  const glm::vec3 a = Input::Acceleration();
  std::snprintf(buffer, sizeof buffer, " accel %a %a %a button %d%d%d", a.x, a.y, a.z, Input::GetMouseButtonDown(0),
                Input::GetMouseButton(0), Input::GetMouseButtonUp(0));
  return out + buffer;
}

// Only the fields that a button event needs are filled in; the rest of the union stays zero.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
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

SDL_Event keyEvent(SDL_Keycode key, bool pressed) {
  SDL_Event e{};
  e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

// Both ids are fixed, so a down and an up made here belong to the same finger. SDL gives finger
// positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event touch(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 0x70C4;
  e.tfinger.fingerId = 77;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A session of scripted gestures with a person's mouse, keys and touch screen between them.
const char* const kScript =
    "tap 300 400\n"
    "frames 3\n"
    "drag 100 1500 900 1500 0.25\n"
    "finger 1 down 440 960; finger 2 down 640 960\n"
    "finger 1 move 240 960 0.2; finger 2 move 841.5 960 0.2\n"
    "finger 1 up; finger 2 up\n"
    "key Space 0.1\n"
    "tilt 0.5 -0.3 0.2\n"
    "shake\n";

// Events for one frame, in the order they are fed in; frames without a case get none. They cover
// what is easily lost in a recording: two motions in one frame, a touch that begins and ends
// within one, and a key that script lines can not name because a semicolon separates commands
// there.
std::vector<SDL_Event> personAt(int frame) {
  switch (frame) {
    case 70: return {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)};
    case 71: return {mouseMotion(130, 170), mouseMotion(201, 157)};
    case 72: return {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 201, 157)};  // a mirrored second finger
    case 73: return {mouseMotion(250, 333)};
    case 74: return {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 250, 333)};
    case 75: return {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 250, 333)};
    case 76: return {keyEvent(SDLK_LCTRL, true), keyEvent(SDLK_SEMICOLON, true)};
    case 78: return {keyEvent(SDLK_LCTRL, false), keyEvent(SDLK_LEFT, true)};
    case 80: return {touch(SDL_FINGERDOWN, 0.3f, 0.7f), touch(SDL_FINGERUP, 0.31f, 0.69f)};  // between frames
    case 82: return {keyEvent(SDLK_LEFT, false), keyEvent(SDLK_s, true)};
    case 83: return {keyEvent(SDLK_s, false)};
    default: return {};
  }
}

// Gives a test a clean input and a recording file of its own. The play helper serves both the
// recording and the replay, so the two go through the same steps in the same order.
class InputRecorderTest : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time from writing to one another's
  // file.
  fs::path file = fs::temp_directory_path() / ("kestrune-recording-" + std::to_string(::getpid()) + ".input");

  void SetUp() override {
    Input::SetScreenSize(540, 960);
    Input::Reset();
  }
  // A test that an assertion ended early may still be recording, so the recorder is stopped before
  // its file is removed.
  void TearDown() override {
    InputRecorder::Stop();
    fs::remove(file);
  }

  // Plays the script, and the person's events when `person`, for `frames` frames.
  static std::vector<std::string> play(const std::string& script, bool person, int frames) {
    InputScriptParse parsed = ParseInputScript(script);
    EXPECT_EQ(parsed.error, "");
    InputScriptPlayer player(std::move(parsed.script));
    // The recording and its replay must start from the same state, or the frames would differ from
    // the first one on.
    Input::Reset();
    std::vector<std::string> states;
    for (int frame = 0; frame < frames; ++frame) {
      Input::BeginFrame(kDt);
      // A person's events go in after the frame is opened and before the script's. A replay passes
      // false: that input must then come from the recorded text alone.
      if (person)
        for (const SDL_Event& e : personAt(frame)) Input::HandleEvent(e);
      player.Update(kDt);
      states.push_back(frameState());
    }
    return states;
  }

  // Reads the whole file as it is at the time of the call, so Stop has to come first.
  std::string recording() const {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }
};

// Recorded in frames (a fixed step) or seconds, the session replays to the same input in every frame.
TEST_F(InputRecorderTest, ARecordedSessionReplaysFrameForFrame) {
  // Seconds are written rounded, so that pass also checks that the rounding does not push an input
  // into a neighbouring frame.
  for (const bool countFrames : {true, false}) {
    SCOPED_TRACE(countFrames ? "frames" : "seconds");
    std::string error;
    ASSERT_TRUE(InputRecorder::Start(file, "--fixed-dt 0.016667", countFrames, error)) << error;
    // Opened before the session is played, as the message about the left-out key is logged on the
    // way.
    Log::Capture log;
    const std::vector<std::string> recorded = play(kScript, true, 95);
    InputRecorder::Stop();
    const std::string text = recording();
    for (const char* said : {"--input " , "finger 2 down", "key Left_Ctrl down", "key Space up", "tilt 0.5 -0.3",
                             "shake", countFrames ? "frames 2" : "wait 0.03333"})
      EXPECT_NE(text.find(said), std::string::npos) << said << " in\n" << text;
    EXPECT_TRUE(log.Contains("The recording leaves out the key \";\"")) << "a key no script line can name";

    const std::vector<std::string> replayed = play(text, false, 95);
    // The sizes have to agree before the loop uses one index for both lists.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t frame = 0; frame < recorded.size(); ++frame)
      EXPECT_EQ(replayed[frame], recorded[frame]) << "frame " << frame << " of\n" << text;
    // The wait after the last input is kept, so a replay runs as long.
    InputScriptParse parsed = ParseInputScript(text);
    InputScriptPlayer player(std::move(parsed.script));
    Input::Reset();
    int frames = 0;
    // The limit of 200 keeps a player that never finishes from hanging the test. Ending after
    // exactly 95 frames shows that the quiet frames after the last key were recorded as well.
    for (; !player.Finished() && frames < 200; ++frames) {
      Input::BeginFrame(kDt);
      player.Update(kDt);
    }
    EXPECT_EQ(frames, 95);
  }
}

// The recording's own path is used as a directory, and nothing exists there, so the file can not
// be created. Only the start of the message is compared, since the reason after it depends on the
// system. A refused start must leave no recorder active.
TEST_F(InputRecorderTest, AnUnwritableFileIsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(InputRecorder::Start(file / "no" / "such.input", "", true, error));
  EXPECT_NE(error.find("cannot write the input recording \"" + (file / "no" / "such.input").string() + "\": "),
            std::string::npos)
      << error;
  EXPECT_EQ(InputRecorder::Active(), nullptr);
}

}  // namespace
}  // namespace Kestrune::Engine
