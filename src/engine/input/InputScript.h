// Scripted input (--input SCRIPT): a line-based text of timed touches, drags, tilts, keys and screenshots,
// parsed here and played by InputScriptPlayer, so any screen can be driven without a person.
//
// Positions are in the 1080 x 1920 reference screen, origin at the top-left and y pointing down, as a
// screenshot shows them (they are scaled to the window). '#' starts a comment. Lines run one after another;
// a line waits until the one before has finished (its waits, moves and holds). Commands joined by ';' on
// one line start together, and the line lasts as long as its longest command: that is how two fingers
// move at once.
//
//   wait SECONDS                       pause
//   frames N                           pause for N frames
//   tap X Y                            finger 1 down, up on the next frame
//   down X Y                           finger 1 down
//   move X Y [SECONDS]                 finger 1 moves there, at once or evenly over SECONDS
//   up                                 finger 1 up
//   drag X1 Y1 X2 Y2 [SECONDS]         down at 1, move to 2 (over 0.3 s unless given), up
//   finger N tap|down|move|up|drag …   the same for finger N (1 to 10); plain commands are finger 1
//   tilt X Y [SECONDS]                 gravity's pull in g, (0 -1) upright, (0 0) flat; at once or over SECONDS
//   shake                              a hard shake of the phone
//   key NAME [SECONDS]                 key press (SDL key names: Escape, Space, A…), held a frame or SECONDS;
//                                      '_' stands for a space in a name (Left_Ctrl)
//   key NAME down|up                   key pressed or let go, held across the lines between (recordings)
//   screenshot FILE                    asks the program for a PNG of this frame
//   tap @NAME                          finger 1 (or N) taps the centre of the element NAME where it is now
//   show @NAME                         scrolls the list that holds the element NAME until it is in the middle
//
// Elements are found by the program's element finder (InputScriptPlayer::SetElementFinder) as the line
// starts, so a road stays right however the screen's layout moves. A line waits for its elements to appear,
// up to 10 seconds; an element that never does is logged as an error naming it and the script stops there,
// failed (a road to a toy that is gone ends instead of playing on blind).
//
// --record FILE writes a session's input in this format (InputRecorder): fingers as down, move and up,
// keys as key NAME down|up, tilts and shakes, with the waits between them.
//
// Example, a pinch after a tap on the centre:
//
//   tap 540 960
//   wait 0.5
//   finger 1 down 440 960; finger 2 down 640 960
//   finger 1 move 240 960 0.5; finger 2 move 840 960 0.5
//   finger 1 up; finger 2 up
//   screenshot pinched.png
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Engine {

constexpr float kScriptWidth = 1080.0f;
constexpr float kScriptHeight = 1920.0f;
constexpr int kScriptFingers = 10;

enum class ScriptCommand { Wait, Frames, Tap, Down, Move, Up, Drag, Tilt, Shake, Key, KeyDown, KeyUp, Screenshot, Show };

struct ScriptAction {
  ScriptCommand command = ScriptCommand::Wait;
  int finger = 1;
  glm::vec2 from{0.0f};  // drag start
  glm::vec2 to{0.0f};    // tap, down, move and drag target; tilt
  double seconds = 0.0;
  int frames = 0;
  SDL_Keycode key = SDLK_UNKNOWN;
  std::string file;
  std::string element;  // tap @NAME, show @NAME
};

struct ScriptLine {
  int number = 0;  // in the text, for messages
  std::vector<ScriptAction> actions;
};

struct InputScript {
  std::vector<ScriptLine> lines;
};

struct InputScriptParse {
  InputScript script;
  std::string error;  // empty when the whole text was good: "input script line 7: unknown command 'tapp'"
};

InputScriptParse ParseInputScript(std::string_view text);
InputScriptParse LoadInputScript(const std::filesystem::path& file);

}  // namespace Kestrune::Engine
