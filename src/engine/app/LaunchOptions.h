// The program's command line, parsed once in main and handed to the layers that need it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestrune::Engine {

// --screenshot-at N:FILE: a PNG of frame N (1 is the first frame).
struct FrameScreenshot {
  int64_t frame = 0;
  std::string file;
  bool operator==(const FrameScreenshot&) const = default;
};

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool listScenes = false;       // --list-scenes: print the scene names and quit
  std::string scene;             // --scene NAME: start straight in this scene
  std::optional<int64_t> frames;  // --frames N: quit after N frames
  std::optional<double> fixedDt;  // --fixed-dt S: every frame advances S seconds
  std::string screenshot;        // --screenshot FILE: PNG of the last frame
  std::vector<FrameScreenshot> screenshotsAt;  // --screenshot-at N:FILE, repeatable
  std::string input;             // --input SCRIPT: scripted touches, drags, tilts and waits
  std::string dataDir;           // --data-dir DIR: the persistent data folder
  std::string assetDir;          // --assets DIR: the shipped assets
  std::string lang;              // --lang CODE: en, zh-Hans, zh-Hant
  std::optional<uint64_t> seed;  // --seed N: the random source's seed
  std::string sdk;               // --sdk normal|auto|deny: how the desktop SDK stand-in answers
  std::string audioOut;          // --audio-out FILE.wav: the mixed sound, written as a WAV as well
  std::string record;            // --record FILE: the session's input, written as an input script
  std::string remoteConfig;      // --remote-config FILE: remote configuration the SDK stand-in pushes
};

struct ParseResult {
  LaunchOptions options;
  std::string error;  // empty when the command line was good
};

ParseResult ParseLaunchOptions(const std::vector<std::string>& args);
const char* LaunchOptionsHelp();
// The options a replay of a recording needs to repeat the run ("--scene Watermelon --fixed-dt 0.016667 …").
std::string ReplayArguments(const LaunchOptions& options);

}  // namespace Kestrune::Engine
