/*
 * Runs the game and the save tool as child processes and turns what they leave behind into values
 * a test can check. A RoadFolder owns a temporary directory; each run gets a subfolder for its
 * output and screenshots, while the analytics state is shared by all runs of that folder. Road and
 * Scene only choose arguments for Game, which builds the shell command and collects exit code and
 * output. Events and Archive read results from disk, so they are called after the runs they
 * describe.
 */
#include "road/RoadKit.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "plugin/json/JsonException.h"
#include "plugin/json/JToken.h"

namespace Kestrune::Road {
namespace {

using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;

// Boxes are given in units of a screen this wide, whatever the real width of the screenshot.
constexpr float kReferenceWidth = 1080.0f;
// A channel must move by more than this (of 255) to count as a change: the scaler's rounding and soft
// edges stay under it.
constexpr int kChannelMargin = 24;

// The fixed step of every run, one frame of a 60 Hz screen, and a fixed seed: the same road every time.
constexpr const char* kFrameSeconds = "0.0166667";
constexpr const char* kSeed = "20480";
// At the fixed step above, 240 frames are about four seconds of game time.
constexpr const char* kSceneFrames = "240";

// Inside single quotes the shell treats nothing as special except the closing quote, so that one
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file that can not be opened gives an empty string, not an error.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a command line, each quoted for the shell.
std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + quoted(word);
  return line;
}

// Runs a shell command line and gives its exit code (-1 when it did not exit normally).
int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

fs::path Script(std::string_view name) { return fs::path(ROAD_SCRIPT_DIR) / name; }

Picture LoadPicture(const fs::path& file) {
  int width = 0, height = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, which is why the copy below and ChangedShare can
  // count four bytes to a pixel.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  Picture picture{width, height, std::vector<uint8_t>(pixels, pixels + size_t(width) * size_t(height) * 4)};
  stbi_image_free(pixels);
  return picture;
}

// Gives the share of pixels in the box that differ, from 0 to 1. Pictures that are empty or differ
// in size, and boxes that cover no pixel, count as fully changed.
double ChangedShare(const Picture& a, const Picture& b, const Box& box) {
  if (a.Empty() || b.Empty() || a.width != b.width || a.height != b.height) return 1.0;
  // Both axes use the width's scale. At 540 wide it is 0.5, so a box with x = 101 and width 50
  // covers columns 50 up to but not including 76: the start is rounded down, the end up.
  const float scale = float(a.width) / kReferenceWidth;
  const int x0 = std::clamp(int(std::floor(box.x * scale)), 0, a.width);
  const int y0 = std::clamp(int(std::floor(box.y * scale)), 0, a.height);
  const int x1 = std::clamp(int(std::ceil((box.x + box.width) * scale)), x0, a.width);
  const int y1 = std::clamp(int(std::ceil((box.y + box.height) * scale)), y0, a.height);
  if (x1 == x0 || y1 == y0) return 1.0;
  size_t changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t at = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
      // Alpha is left out, and the break counts a pixel once however many of its channels moved.
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > kChannelMargin) {
          ++changed;
          break;
        }
    }
  return double(changed) / double(size_t(x1 - x0) * size_t(y1 - y0));
}

// Returns the first index at or after from whose event has the name and every wanted parameter;
// further parameters of the event are ignored. An empty object matches on the name alone. To find
// the next match, pass the returned index plus one.
size_t FindEvent(const std::vector<AnalyticsEvent>& events, size_t from, std::string_view name,
                 std::string_view params) {
  const JObjectPtr wanted = JObject::Parse(params);
  for (size_t i = from; i < events.size(); ++i) {
    if (events[i].name != name) continue;
    const std::vector<std::string> keys = wanted->Keys();
    const bool all = std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return (*events[i].params)[key]->ToString() == (*wanted)[key]->ToString();
    });
    if (all) return i;
  }
  return std::string::npos;
}

Box GameRun::Where(std::string_view name, size_t nth) const {
  // The closing " at " belongs to the marker so that a search for "Play" does not stop at
  // "PlayAgain".
  const std::string marker = "[Input] Script element " + std::string(name) + " at ";
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    // nth counts from zero: with 1, the first matching line is skipped and the second one is read.
    if (nth-- > 0) continue;
    Box box;
    std::istringstream(line.substr(at + marker.size())) >> box.x >> box.y >> box.width >> box.height;
    return box;
  }
  return {};
}

std::string GameRun::Tail() const {
  constexpr size_t kTail = 3000;
  return "exit code " + std::to_string(exitCode) + ", output ends:\n" +
         (output.size() > kTail ? "..." + output.substr(output.size() - kTail) : output);
}

RoadFolder::RoadFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrune-road-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a buffer it may change. path_
  // is set only when the directory was created.
  if (::mkdtemp(pattern.data())) path_ = pattern;
  fs::create_directories(Data());
  fs::create_directories(path_ / "state");
  std::ofstream(path_ / "remote-config.json") << R"({"is_time": 86400, "is_level": 1000})";
}

RoadFolder::~RoadFolder() {
  if (path_.empty()) return;
  // Asks about the running test, so the folder has to be a local of that test for its files to be
  // kept on failure.
  if (::testing::Test::HasFailure()) {
    std::cout << "The road's runs are kept in " << path_.string() << "\n";
    return;
  }
  std::error_code ec;
  fs::remove_all(path_, ec);
}

GameRun RoadFolder::Game(const std::string& run, const fs::path& data, const std::vector<std::string>& args) const {
  GameRun result;
  result.folder = path_ / run;
  fs::create_directories(result.folder);
  fs::create_directories(data);
  std::vector<std::string> line = {KESTRUNE_PATH, "--headless", "--fixed-dt", kFrameSeconds, "--seed", kSeed,
                                   "--sdk", "auto", "--assets", KESTRUNE_ASSET_DIR, "--data-dir", data.string(),
                                   "--remote-config", (path_ / "remote-config.json").string()};
  // The caller's arguments follow the options common to every run.
  line.insert(line.end(), args.begin(), args.end());
  // In the run's folder, so the script's screenshots land there.
  result.exitCode = shell("cd " + quoted(result.folder.string()) + " && XDG_STATE_HOME=" +
                          quoted((path_ / "state").string()) + " " + joined(line) + " > output.txt 2>&1 < /dev/null");
  // Holds both standard output and the error stream, as the command sends both into this file.
  result.output = readAll(result.folder / "output.txt");
  return result;
}

GameRun RoadFolder::Road(const std::string& run, const std::string& script, const std::string& lang) const {
  // Runs that use this overload share one data folder, so a later run finds what an earlier one
  // saved.
  return Road(run, script, lang, Data());
}

GameRun RoadFolder::Road(const std::string& run, const std::string& script, const std::string& lang,
                         const fs::path& data) const {
  return Game(run, data, {"--lang", lang, "--input", Script(script).string()});
}

GameRun RoadFolder::Scene(const std::string& run, const std::string& scene, const std::string& lang) const {
  // The data folder lies inside the run's own folder, which keeps a scene run away from the saves
  // in Data().
  return Game(run, path_ / run / "data",
              {"--lang", lang, "--scene", scene, "--frames", kSceneFrames, "--screenshot", "shot.png"});
}

std::vector<AnalyticsEvent> RoadFolder::Events() const {
  std::vector<AnalyticsEvent> events;
  // One JSON object is expected on each line. Without a log file the loop does not run and the
  // list stays empty.
  std::ifstream log(path_ / "state" / "kestrune" / "analytics.log");
  for (std::string line; std::getline(log, line);) {
    const JObjectPtr entry = JObject::OptParse(line);
    events.push_back({(*entry)["Event"]->OptString(), (*entry)["Params"]->OptObject()});
  }
  return events;
}

// The result is never null: each failure gives an empty object and, if error is not null, its
// reason. On success error is left untouched, so a caller should start with an empty string.
JObjectPtr RoadFolder::Archive(std::string* error) const {
  const fs::path out = path_ / "archive.json";
  const fs::path err = path_ / "savetool-errors.txt";
  // The two streams go to separate files, so that messages from the tool can not mix with the
  // JSON.
  const int code = shell(joined({SAVETOOL_PATH, "--assets", KESTRUNE_ASSET_DIR, "--data-dir", Data().string(),
                                 "decrypt", (Data() / "AllModInfo").string()}) +
                         " > " + quoted(out.string()) + " 2> " + quoted(err.string()));
  if (code != 0) {
    if (error) *error = "savetool exit code " + std::to_string(code) + ": " + readAll(err);
    return std::make_shared<JObject>();
  }
  try {
    if (JObjectPtr archive = JObject::Parse(readAll(out))) return archive;
    if (error) *error = "savetool printed no JSON object";
  } catch (const Plugin::Json::JsonException& e) {
    if (error) *error = std::string("savetool printed no JSON: ") + e.what();
  }
  return std::make_shared<JObject>();
}

}  // namespace Kestrune::Road
