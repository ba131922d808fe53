/*
 * Checks input scripts in two halves: parsing text into numbered lines of actions, and playing
 * those lines frame by frame into the input. The parsing tests compare whole error messages and
 * the parsed fields. The playing tests load a script, then step: the input frame is opened, the
 * player adds what is due, and touches, keys and acceleration are read back. Elements named with @
 * are looked up through a process-wide finder, which the tests that set it clear again at their
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/PointerEvents.h"

namespace Kestrune::Engine {
namespace {

TEST(InputScriptParseTest, ErrorsNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1 1\n\n# a comment\ntapp 540 960", "input script line 4: unknown command 'tapp'"},
      {"tap 540", "input script line 1: 'tap' expects X Y or @NAME"},
      {"tap @", "input script line 1: 'tap' expects X Y or @NAME"},
      {"show Card", "input script line 1: 'show' expects @NAME"},
      {"down 1 1\nup now", "input script line 2: 'up' expects nothing more"},
      {"drag 1 1 2", "input script line 1: 'drag' expects X1 Y1 X2 Y2 [SECONDS]"},
      {"wait soon", "input script line 1: 'soon' is not a number"},
      {"wait nan", "input script line 1: 'nan' is not a number"},
      {"down 1 1\nmove 1 1 0.5x", "input script line 2: '0.5x' is not a number"},
      {"wait -1", "input script line 1: seconds can not be negative, not '-1'"},
      {"frames 2.5", "input script line 1: 'frames' needs a whole number of frames, not '2.5'"},
      {"tap 1081 5", "input script line 1: (1081, 5) is outside the 1080 x 1920 screen"},
      {"up", "input script line 1: finger 1 is not down"},
      {"finger 2 move 1 1", "input script line 1: finger 2 is not down"},
      {"down 1 1\ntap 2 2", "input script line 2: finger 1 is already down"},
      {"down 1 1; up", "input script line 1: finger 1 is used twice on one line"},
      {"finger 11 down 1 1", "input script line 1: finger numbers go from 1 to 10, not '11'"},
      {"finger 1.5 down 1 1", "input script line 1: finger numbers go from 1 to 10, not '1.5'"},
      {"finger 2 shake", "input script line 1: 'finger' can not 'shake'"},
      {"finger 2", "input script line 1: 'finger' expects N tap|down|move|up|drag …"},
      {"key Nokey", "input script line 1: unknown key 'Nokey'"},
      {"screenshot", "input script line 1: 'screenshot' expects FILE"},
  };
  for (const Case& c : cases) {
    const InputScriptParse parsed = ParseInputScript(c.text);
    EXPECT_EQ(parsed.error, c.error) << c.text;
    // One fault rejects the whole script, including good lines before it, as in "down 1 1"
    // followed by "up now". Nothing of a faulty script can then be played.
    EXPECT_TRUE(parsed.script.lines.empty()) << c.text;
  }
}

// Nine lines of text give seven parsed ones, as the comment and the blank line are dropped. Those
// kept remember their place in the text: the first is number 3.
TEST(InputScriptParseTest, ReadsCommandsCommentsAndLinesOfTogetherCommands) {
  const InputScriptParse parsed = ParseInputScript(
      "# warm up\n"
      "\n"
      "wait 0.5   # half a second\n"
      "finger 1 down 100 200 ; finger 2 down 700 900;\n"
      "finger 3 drag 1 2 3 4\n"
      "key Escape\n"
      "key S 0.25\n"
      "tilt 0.3 -0.8 1\n"
      "screenshot shots/a.png\n");
  ASSERT_EQ(parsed.error, "");
  const auto& lines = parsed.script.lines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_DOUBLE_EQ(lines[0].actions[0].seconds, 0.5);
  // The semicolon at the end of that line adds no empty third action.
  ASSERT_EQ(lines[1].actions.size(), 2u);
  EXPECT_EQ(lines[1].actions[1].finger, 2);
  EXPECT_EQ(lines[1].actions[1].to, glm::vec2(700, 900));
  EXPECT_EQ(lines[2].actions[0].command, ScriptCommand::Drag);
  EXPECT_EQ(lines[2].actions[0].finger, 3);
  EXPECT_EQ(lines[2].actions[0].from, glm::vec2(1, 2));
  // The drag names no time, so this is the default of 0.3 s.
  EXPECT_DOUBLE_EQ(lines[2].actions[0].seconds, 0.3);
  EXPECT_EQ(lines[3].actions[0].key, SDLK_ESCAPE);
  EXPECT_EQ(lines[4].actions[0].key, SDLK_s);
  EXPECT_EQ(lines[5].actions[0].to, glm::vec2(0.3f, -0.8f));
  EXPECT_EQ(lines[6].actions[0].file, "shots/a.png");
}

// A file that can not be opened is reported through the same error field as a parse fault, so
// callers have one place to look.
TEST(InputScriptParseTest, AMissingFileIsAnError) {
  const auto parsed = LoadInputScript(std::filesystem::temp_directory_path() / "kestrune-no-such-script.txt");
  EXPECT_NE(parsed.error.find("can not be read"), std::string::npos);
}

// Plays a script at a fixed step (binary fractions, so times add up exactly) on a 540 x 960 screen.
class InputScriptPlayTest : public ::testing::Test {
 protected:
  // Eight frames make a second, so 0.5 s is exactly four frames and the expected strings can be
  // counted out by hand.
  static constexpr float kDt = 0.125f;
  std::unique_ptr<InputScriptPlayer> player;

  void SetUp() override {
    Input::SetScreenSize(540, 960);
    Input::Reset();
  }

  // Replaces the player, so the new script starts at its time 0 with the next step. The input is
  // left as it was; a test that loads several scripts resets it if that matters.
  void load(const char* text) {
    InputScriptParse parsed = ParseInputScript(text);
    ASSERT_EQ(parsed.error, "");
    player = std::make_unique<InputScriptPlayer>(std::move(parsed.script));
  }

  // BeginFrame comes first, so that what the player adds belongs to the new frame and can be read
  // until the next step.
  void step() {
    Input::BeginFrame(kDt);
    player->Update(kDt);
  }

  // Per frame: "D" pressed, "U" released, "H" held, "-" nothing.
  std::string pressesOver(int frames) {
    // Reads the fingers through the left mouse button. A press and a release in the same frame
    // would hide one of the two, so that counts as a failure and not as a letter.
    std::string out;
    for (int i = 0; i < frames; ++i) {
      step();
      const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
      EXPECT_FALSE(down && up) << "frame " << i;
      out += down ? 'D' : up ? 'U' : Input::GetMouseButton(0) ? 'H' : '-';
    }
    return out;
  }
};

// A tap takes two frames, press then release. A wait of 0.5 s is four frames, so the press falls
// in the fifth. A drag of 0.25 s presses at 0, is held at 0.125 and lifts at 0.25, where its glide
// ends.
TEST_F(InputScriptPlayTest, WaitsFramesAndTapsLandInTheExpectedFrames) {
  struct Case {
    const char* script;
    const char* presses;
  };
  const Case cases[] = {
      {"tap 540 960", "DU--"},
      {"tap 1 1\ntap 1 1", "DUDU--"},  // back to back, yet never pressed and released in one frame
      {"wait 0.5\ntap 1 1", "----DU"},  // the first frame is time 0
      {"frames 3\ntap 1 1", "---DU-"},
      {"down 1 1\nwait 0.25\nup", "DHU--"},
      {"down 1 1\nup", "DU--"},
      {"drag 100 100 500 100 0.25", "DHU--"},
  };
  for (const Case& c : cases) {
    load(c.script);
    // Clears what the case before left behind, so the first letter belongs to this script alone.
    Input::Reset();
    EXPECT_EQ(pressesOver(int(std::string(c.presses).size())), c.presses) << c.script;
    EXPECT_TRUE(player->Finished()) << c.script;
  }
}

// Script points are halved and turned over: (0, 1920) is the bottom left corner, (0, 0) in pixels,
// and (1080, 0) is (540, 960). A quarter of the way is therefore (135, 240). The last step of the
// glide and the lift share a frame, so the touch ends at the full distance.
TEST_F(InputScriptPlayTest, MoveGlidesEvenlyInScreenPixelsAndUpEndsWhereItStopped) {
  load("down 0 1920\nmove 1080 0 0.5\nup");
  struct Frame {
    TouchPhase phase;
    glm::vec2 position;
  };
  // Down shows first; the glide starts in the next frame, a quarter of the way per frame.
  const Frame frames[] = {
      {TouchPhase::Began, {0, 0}},       {TouchPhase::Moved, {135, 240}}, {TouchPhase::Moved, {270, 480}},
      {TouchPhase::Moved, {405, 720}},   {TouchPhase::Ended, {540, 960}},
  };
  for (const Frame& f : frames) {
    step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, f.phase);
    EXPECT_EQ(Input::GetTouch(0).position, f.position);
  }
  EXPECT_TRUE(player->Finished());
}

TEST_F(InputScriptPlayTest, TwoFingersOnOneLineMoveTogether) {
  load("finger 1 down 440 960; finger 2 down 640 960\n"
       "finger 1 move 240 960 0.25; finger 2 move 840 960 0.25\n"
       "finger 1 up; finger 2 up");
  step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The fingers start 200 script points apart, which is 100 pixels on this screen. They end 600
  // points apart, so 300 pixels. The gap must grow in both frames, which fails if one finger waits
  // for the other.
  float previous = 100.0f;
  for (int i = 0; i < 2; ++i) {
    step();
    // Fingers that lift in this frame are still listed, with their phase at Ended, so the count
    // stays at two in the last pass as well.
    ASSERT_EQ(Input::TouchCount(), 2);
    const float apart = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    EXPECT_GT(apart, previous);
    previous = apart;
  }
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(previous, 300.0f);
}

// A line starts once the one before it has run its time, so the steps can be counted. Escape is
// pressed in the first and let go in the second, where the tilt begins; that lasts two frames, and
// the shake, the screenshot and Space come together in the fourth.
TEST_F(InputScriptPlayTest, KeysTiltShakeAndScreenshotsReachTheCaller) {
  load("key Escape\n"
       "tilt 0.5 -0.5 0.25\n"
       "shake; screenshot shaken.png\n"
       "key Space 0.25");
  step();
  EXPECT_TRUE(Input::BackPressed());
  step();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_ESCAPE));
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.0f);  // the tilt starts from upright
  step();
  // Half of the tilt: x goes from 0 to 0.5, and y from the upright -1 to -0.5, which gives 0.25
  // and -0.75.
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.25f);
  EXPECT_FLOAT_EQ(Input::Acceleration().y, -0.75f);
  EXPECT_TRUE(player->TakeScreenshotRequests().empty());
  step();
  EXPECT_GT(Input::Acceleration().x, 2.0f);
  // Taking the requests also empties the list, so a screenshot is asked for once; the next line
  // checks that.
  EXPECT_EQ(player->TakeScreenshotRequests(), std::vector<std::string>{"shaken.png"});
  EXPECT_TRUE(player->TakeScreenshotRequests().empty());
  EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
  step();
  EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
  step();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
  EXPECT_TRUE(player->Finished());
  // Four more frames bring the time since the shake began to 0.75 s, enough for it to die away.
  for (int i = 0; i < 4; ++i) step();
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.5f);  // the shake is over, the tilt stays
}

// Follows scripted touches on through the pointer event system, with a box in the top left corner
// of the screen as the only target. (100, 100) is pixel (50, 910), inside it.
TEST_F(InputScriptPlayTest, ScriptedGesturesDriveThePointerEvents) {
  struct TopLeftBox : PointerRaycaster {
    void Raycast(glm::vec2 p, std::vector<PointerHit>& hits) const override {
      if (p.x < 300 && p.y > 800) hits.push_back({.target = 1});
    }
  };
  auto box = std::make_shared<TopLeftBox>();
  PointerEventSystem events;
  events.AddRaycaster(box);
  // Leaves out Over events, which would fill the lists without telling anything about the gesture.
  // One event system serves both runs, so the first has to end with its pointer gone from the box.
  auto run = [&](const char* script, int frames) {
    load(script);
    std::vector<PointerEventType> seen;
    for (int i = 0; i < frames; ++i) {
      step();
      for (const PointerEvent& e : events.Process(Input::Touches()))
        if (e.type != PointerEventType::Over) seen.push_back(e.type);
    }
    return seen;
  };
  using T = PointerEventType;
  EXPECT_EQ(run("tap 100 100", 3), (std::vector{T::Enter, T::Down, T::Up, T::Click, T::Exit}));
  // Half way is still on the box; the last step leaves it as the finger lifts.
  EXPECT_EQ(run("drag 100 100 900 100 0.25", 4),
            (std::vector{T::Enter, T::Down, T::BeginDrag, T::Drag, T::Drag, T::Up, T::EndDrag, T::Exit}));
}

// Elements come from the program's finder: a tap lands on the centre it reports, "show" asks it to scroll,
// and a line waits for an element that is not there yet, its followers counting from when it came.
TEST_F(InputScriptPlayTest, TapsOnElementsWaitForThemAndLandWhereTheFinderFindsThem) {
  std::vector<std::string> asked;
  bool lateIsThere = false;
  // The finder holds references to locals of this test, so it must be cleared before they go. It
  // returns left, top, width and height, or nothing while the element is missing.
  InputScriptPlayer::SetElementFinder([&](std::string_view name, bool show) -> std::optional<glm::vec4> {
    asked.push_back(std::string(show ? "show " : "tap ") + std::string(name));
    if (name == "Card") return glm::vec4(100.0f, 200.0f, 400.0f, 600.0f);  // reference units, from the top-left
    if (name == "Late" && lateIsThere) return glm::vec4(0.0f, 0.0f, 200.0f, 200.0f);
    return std::nullopt;
  });
  load("show @Card\ntap @Card\ntap @Late\nwait 0.25\ntap 1000 1800");
  step();
  ASSERT_EQ(Input::TouchCount(), 1);
  const glm::vec2 at = Input::GetTouch(0).position;
  // The centre is 100 + 400 / 2 = 300 across and 200 + 600 / 2 = 500 down. Halved for the screen
  // that is (150, 250), and with y up 960 - 250 = 710.
  EXPECT_NEAR(at.x, 150.0f, 0.01f) << "(300, 500) of the reference, y up";
  EXPECT_NEAR(at.y, 710.0f, 0.01f);
  // The first letter is still the release of the tap on Card; the rest are frames in which the
  // line asks for Late in vain.
  EXPECT_EQ(pressesOver(6), "U-----") << "waiting for Late";
  EXPECT_FALSE(player->Finished());
  lateIsThere = true;
  // The time lost waiting is not made up. The tap lands at once and lifts a frame later, the 0.25
  // s run on from there, and the last tap comes in the fourth frame.
  EXPECT_EQ(pressesOver(5), "DU-DU") << "Late, then the wait from its tap";
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500.0f, 60.0f));
  EXPECT_TRUE(player->Finished());
  EXPECT_FALSE(player->Failed());
  EXPECT_EQ(asked.front(), "show Card");
  EXPECT_EQ(asked[1], "tap Card");
  // The search is repeated only while an element is missing, so Card, found at the first try,
  // appears once and Late many times.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "tap Card"), 1) << "a found element is not asked for again";
  EXPECT_EQ(asked.back(), "tap Late");
  InputScriptPlayer::SetElementFinder({});
}

// A road to a toy that is gone: the line gives up after its wait, the log names what was missing, the script
// stops failed, and nothing after it is played.
TEST_F(InputScriptPlayTest, AnElementThatNeverAppearsStopsTheScriptFailed) {
  InputScriptPlayer::SetElementFinder([](std::string_view, bool) { return std::optional<glm::vec4>(); });
  Log::Capture log;
  load("wait 0.5\nshow @Level1099; tap @Level1099\ntap 1 1");
  // With the 10 s that the log names, (0.5 + 10) / 0.125 = 84 frames. The last of them is at
  // 10.375 s, so the line has not given up yet; the next frame reaches 10.5 s and does.
  const int frames = int((0.5 + InputScriptPlayer::kElementWaitSeconds) / kDt);
  EXPECT_EQ(pressesOver(frames), std::string(size_t(frames), '-'));
  EXPECT_FALSE(player->Failed());
  // The tap on the script's last line must not show here. A script that gave up counts as finished
  // too, so a caller that waits for the end does not hang and asks Failed for the outcome.
  EXPECT_EQ(pressesOver(3), "---");
  EXPECT_TRUE(player->Failed());
  EXPECT_TRUE(player->Finished());
  // The name appears twice because both commands of that line were still missing their element.
  EXPECT_TRUE(log.Contains("input script line 2: no element Level1099, Level1099 on screen after 10 s; the script "
                           "stops here"))
      << (log.Lines().empty() ? "" : log.Lines().back());
  InputScriptPlayer::SetElementFinder({});
}

// Keys held across lines (as recordings write them), and SDL's names with spaces written with '_'.
TEST_F(InputScriptPlayTest, KeysGoDownAndUpOnLinesOfTheirOwn) {
  // Down and up are separate commands here, so the key stays down while other lines run. It is
  // pressed in the first frame, held in the second and released in the third, where it no longer
  // counts as held.
  load("key Left_Ctrl down\nframes 2\nkey Left_Ctrl up");
  step();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_LCTRL));
  step();
  EXPECT_TRUE(Input::GetKey(SDLK_LCTRL));
  step();
  EXPECT_FALSE(Input::GetKey(SDLK_LCTRL));
  EXPECT_TRUE(Input::GetKeyUp(SDLK_LCTRL));
  EXPECT_TRUE(player->Finished());
}

}  // namespace
}  // namespace Kestrune::Engine
