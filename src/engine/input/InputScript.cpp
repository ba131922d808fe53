/*
 * Turns the text of an input script into lines of actions, or into one error message that names
 * the line. The text is cut at newlines, then at ';', then at whitespace, and each resulting
 * command is checked against a usage table before its words are converted. Finger state is carried
 * from command to command, so commands must be parsed in the order they will play. Helpers report
 * bad input by throwing, and the exception is caught where the line number is known, so callers
 * see only the error string.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/FileUtil.h"
#include "engine/core/Format.h"

namespace Kestrune::Engine {
namespace {

constexpr double kDefaultDragSeconds = 0.3;

// Thrown inside the parser only, with the message after "input script line N: ".
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The views point into `text`, so it must outlive them. A '\r' counts as whitespace, so files with
// Windows line ends parse the same.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Empty pieces are kept: "a;;b" gives three and an empty text gives one. Line numbers depend on
// this, since blank lines must still be counted.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // Running to i == text.size() emits the last piece, which has no separator after it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

double number(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan",
  // which the finite check turns away.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw LineError(Format("'{0}' is not a number", word));
  return value;
}

double seconds(std::string_view word) {
  const double s = number(word);
  if (s < 0) throw LineError(Format("seconds can not be negative, not '{0}'", word));
  return s;
}

glm::vec2 point(std::string_view xWord, std::string_view yWord) {
  const double x = number(xWord), y = number(yWord);
  if (x < 0 || x > kScriptWidth || y < 0 || y > kScriptHeight)
    throw LineError(Format("({0}, {1}) is outside the 1080 x 1920 screen", xWord, yWord));
  return {float(x), float(y)};
}

// A '_' standing alone is looked up as it is, because the replacement is only for longer names.
SDL_Keycode keyNamed(std::string_view word) {
  std::string name(word);
  // SDL names letter keys in capitals but their codes are the small letters.
  if (name.size() == 1) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
  // Words end at spaces, so names like "Left Ctrl" are written with '_'.
  if (name.size() > 1) std::replace(name.begin(), name.end(), '_', ' ');
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) throw LineError(Format("unknown key '{0}'", word));
  return key;
}

// `least` and `most` count the words after the command's name; `arguments` is only text for the
// error message.
struct Usage {
  std::string_view name;
  std::string_view arguments;
  size_t least, most;
};

// A name added here also needs its own branch in parseCommand, or it is taken for a screenshot.
// "tap" allows one word for the sake of "tap @NAME".
constexpr std::array kUsages{
    Usage{"wait", "SECONDS", 1, 1},          Usage{"frames", "N", 1, 1},
    Usage{"tap", "X Y", 1, 2},               Usage{"down", "X Y", 2, 2},
    Usage{"move", "X Y [SECONDS]", 2, 3},    Usage{"up", "nothing more", 0, 0},
    Usage{"drag", "X1 Y1 X2 Y2 [SECONDS]", 4, 5},
    Usage{"tilt", "X Y [SECONDS]", 2, 3},    Usage{"shake", "nothing more", 0, 0},
    Usage{"key", "NAME [SECONDS|down|up]", 1, 2},    Usage{"screenshot", "FILE", 1, 1},
    Usage{"show", "@NAME", 1, 1},
};

// "@NAME": an element found on screen as the line runs.
std::string elementNamed(std::string_view word, std::string_view command, std::string_view usage) {
  if (word.size() < 2 || word[0] != '@') throw LineError(Format("'{0}' expects {1}", command, usage));
  return std::string(word.substr(1));
}

bool isFingerCommand(std::string_view name) {
  return name == "tap" || name == "down" || name == "move" || name == "up" || name == "drag";
}

// Which fingers are down as the script runs, so that a missing "up" or "down" is caught before playing.
struct Fingers {
  // Indexed by the finger number itself, 1 to 10, so slot 0 stays unused.
  std::array<bool, kScriptFingers + 1> down{};
  std::array<bool, kScriptFingers + 1> usedOnLine{};
};

// `w` must hold at least one word. It is taken by value because a "finger N" prefix is cut off it.
ScriptAction parseCommand(std::vector<std::string_view> w, Fingers& fingers) {
  ScriptAction a;
  if (w[0] == "finger") {
    if (w.size() < 3) throw LineError("'finger' expects N tap|down|move|up|drag …");
    const double n = number(w[1]);
    // Read as a double, so "2.0" passes as finger 2 while "2.5" is refused.
    if (n != std::floor(n) || n < 1 || n > kScriptFingers)
      throw LineError(Format("finger numbers go from 1 to {0}, not '{1}'", kScriptFingers, w[1]));
    if (!isFingerCommand(w[2])) throw LineError(Format("'finger' can not '{0}'", w[2]));
    a.finger = int(n);
    // "finger 2 move 240 960 0.5" becomes "move 240 960 0.5", so everything below handles one
    // form, here with a count of 3.
    w.erase(w.begin(), w.begin() + 2);
  }
  const std::string_view name = w[0];
  const auto usage = std::find_if(kUsages.begin(), kUsages.end(), [&](const Usage& u) { return u.name == name; });
  if (usage == kUsages.end()) throw LineError(Format("unknown command '{0}'", name));
  const size_t count = w.size() - 1;
  if (count < usage->least || count > usage->most)
    throw LineError(Format("'{0}' expects {1}", name, usage->arguments));

  if (isFingerCommand(name)) {
    // Commands on one line start together, so "down 5 5; up" has no order to follow and is
    // refused.
    if (fingers.usedOnLine[size_t(a.finger)])
      throw LineError(Format("finger {0} is used twice on one line", a.finger));
    fingers.usedOnLine[size_t(a.finger)] = true;
    const bool needsDown = name == "move" || name == "up";
    if (needsDown && !fingers.down[size_t(a.finger)]) throw LineError(Format("finger {0} is not down", a.finger));
    // Tap and drag also need the finger up, and they lift it themselves, so only "down" and "up"
    // change the state below.
    if (!needsDown && fingers.down[size_t(a.finger)])
      throw LineError(Format("finger {0} is already down", a.finger));
    if (name == "down") fingers.down[size_t(a.finger)] = true;
    if (name == "up") fingers.down[size_t(a.finger)] = false;
  }

  if (name == "wait") {
    a.command = ScriptCommand::Wait;
    a.seconds = seconds(w[1]);
  } else if (name == "frames") {
    a.command = ScriptCommand::Frames;
    int n = 0;
    const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), n);
    // "1.5" stops at the point and leaves ".5" unread, and a number too big for an int sets `ec`;
    // both are refused.
    if (ec != std::errc() || end != w[1].data() + w[1].size() || n < 0)
      throw LineError(Format("'frames' needs a whole number of frames, not '{0}'", w[1]));
    a.frames = n;
  } else if (name == "tap" && count == 1) {
    // Has to come before the general tap branch, which reads w[2].
    a.command = ScriptCommand::Tap;
    a.element = elementNamed(w[1], name, "X Y or @NAME");
  } else if (name == "tap" || name == "down") {
    a.command = name == "tap" ? ScriptCommand::Tap : ScriptCommand::Down;
    a.to = point(w[1], w[2]);
  } else if (name == "move") {
    a.command = ScriptCommand::Move;
    a.to = point(w[1], w[2]);
    if (count == 3) a.seconds = seconds(w[3]);
  } else if (name == "up") {
    a.command = ScriptCommand::Up;
  } else if (name == "drag") {
    a.command = ScriptCommand::Drag;
    a.from = point(w[1], w[2]);
    a.to = point(w[3], w[4]);
    a.seconds = count == 5 ? seconds(w[5]) : kDefaultDragSeconds;
  } else if (name == "tilt") {
    a.command = ScriptCommand::Tilt;
    // Not passed through point(), since a tilt may be negative: upright is (0, -1).
    a.to = {float(number(w[1])), float(number(w[2]))};
    if (count == 3) a.seconds = seconds(w[3]);
  } else if (name == "shake") {
    a.command = ScriptCommand::Shake;
  } else if (name == "key") {
    a.command = ScriptCommand::Key;
    a.key = keyNamed(w[1]);
    if (count == 2 && (w[2] == "down" || w[2] == "up"))
      a.command = w[2] == "down" ? ScriptCommand::KeyDown : ScriptCommand::KeyUp;
    else if (count == 2)
      a.seconds = seconds(w[2]);
  } else if (name == "show") {
    a.command = ScriptCommand::Show;
    a.element = elementNamed(w[1], name, "@NAME");
  } else {
    a.command = ScriptCommand::Screenshot;
    a.file = std::string(w[1]);
  }
  return a;
}

}  // namespace

InputScriptParse ParseInputScript(std::string_view text) {
  InputScriptParse result;
  Fingers fingers;
  int number = 0;
  for (std::string_view line : split(text, '\n')) {
    ++number;
    // Cut before splitting at ';', so a ';' inside a comment starts no command.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    ScriptLine parsed;
    parsed.number = number;
    fingers.usedOnLine = {};
    try {
      for (std::string_view piece : split(line, ';')) {
        auto w = words(piece);
        // Blank pieces are skipped, which allows a trailing ';'.
        if (!w.empty()) parsed.actions.push_back(parseCommand(std::move(w), fingers));
      }
    } catch (const LineError& e) {
      result.error = Format("input script line {0}: {1}", number, e.what());
      // Lines already parsed are dropped, so a failed parse never hands back half a script.
      result.script.lines.clear();
      return result;
    }
    if (!parsed.actions.empty()) result.script.lines.push_back(std::move(parsed));
  }
  return result;
}

InputScriptParse LoadInputScript(const std::filesystem::path& file) {
  const auto text = FileUtil::ReadAllText(file);
  if (!text) {
    InputScriptParse failed;
    failed.error = Format("input script '{0}' can not be read", file.string());
    return failed;
  }
  // Actions hold their own copies of names and files, so the result does not depend on `text`
  // after the return.
  return ParseInputScript(*text);
}

}  // namespace Kestrune::Engine
