// Drives the built game program headless along a scripted road and reads what it leaves behind: the
// desktop SDK stand-in's analytics log, the screenshots the script asked for, and the save archive as
// savetool decrypts it. Every run is stepped with a fixed frame time, so nothing depends on the machine's speed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/json/JObject.h"

namespace Kestrune::Road {

namespace fs = std::filesystem;

// A rectangle of the 1080 x 1920 reference screen, from the top-left with y down, as the scripts use.
struct Box {
  float x = 0, y = 0, width = 0, height = 0;
};

// A screenshot as 8-bit RGBA rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool Empty() const { return rgba.empty(); }
};

// A road script of this folder's source.
fs::path Script(std::string_view name);

// Empty when the file is missing or not a picture.
Picture LoadPicture(const fs::path& file);

// The share (0 to 1) of the box's pixels whose colour differs between the two pictures by more than a
// small margin in some channel; 1 when either picture is empty or their sizes differ.
double ChangedShare(const Picture& a, const Picture& b, const Box& box);

struct AnalyticsEvent {
  std::string name;
  Plugin::Json::JObjectPtr params;
};

// The index of the first event at or after `from` with this name whose parameters include every member
// of `params` (a JSON object text) with the same value; npos when there is none.
size_t FindEvent(const std::vector<AnalyticsEvent>& events, size_t from, std::string_view name,
                 std::string_view params = "{}");

struct GameRun {
  int exitCode = -1;
  fs::path folder;     // the run's working folder: its screenshots and output.txt
  std::string output;  // what the program printed

  Picture Shot(std::string_view file) const { return LoadPicture(folder / file); }
  // Where the script found the element `name` ("tap @NAME", "show @NAME") the nth time, as the program
  // printed it; an empty box when it did not.
  Box Where(std::string_view name, size_t nth = 0) const;
  // The last lines of the output, for failure messages.
  std::string Tail() const;
};

// A fresh folder for one test: data/ is the game's data folder, state/ its XDG state folder (analytics
// log, program log), and each run works in a subfolder of its own. The folder is removed when the test
// passed and kept, with its path printed, when it failed.
class RoadFolder {
 public:
  RoadFolder();
  ~RoadFolder();
  RoadFolder(const RoadFolder&) = delete;
  RoadFolder& operator=(const RoadFolder&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path Data() const { return path_ / "data"; }

  // Runs the game in folder/run with the data folder `data`, the extra arguments and the options every
  // road shares: headless with a fixed frame time and seed; `--sdk auto`, so every video is watched to the
  // end; and a remote configuration that holds interstitials back, since their pacing counts wall-clock
  // seconds and would make the road depend on the machine's load.
  GameRun Game(const std::string& run, const fs::path& data, const std::vector<std::string>& args) const;
  // The same along a road script, on the test's data folder unless another is given.
  GameRun Road(const std::string& run, const std::string& script, const std::string& lang) const;
  GameRun Road(const std::string& run, const std::string& script, const std::string& lang,
               const fs::path& data) const;
  // A toy's scene opened straight by name on a data folder of its own, its last frame kept as shot.png:
  // what the toy looks like when it has been reached.
  GameRun Scene(const std::string& run, const std::string& scene, const std::string& lang) const;

  // Every event in the stand-in's analytics log so far, in order.
  std::vector<AnalyticsEvent> Events() const;
  // The save archive decrypted by savetool; an empty object (and the tool's complaint in `error`) when it
  // can not be read.
  Plugin::Json::JObjectPtr Archive(std::string* error = nullptr) const;

 private:
  fs::path path_;
};

}  // namespace Kestrune::Road
