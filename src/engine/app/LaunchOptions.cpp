/*
 * Turns the argument list into options, and some of those options back into text that repeats a
 * run. Parsing goes once from left to right and stops at the first bad argument with a message in
 * the result's error; options read before it stay filled in, so a caller has to look at error
 * first. The replay text uses the same option names as the parser and the help text, so a renamed
 * option has to change in all three.
 */
#include "engine/app/LaunchOptions.h"

#include <charconv>

namespace Kestrune::Engine {
namespace {

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" reads as 12 but leaves ptr short of the end and is refused. Empty text, a leading space or
// plus sign and a value too large for T fail as well.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

ParseResult ParseLaunchOptions(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // option. It is taken as it stands, even when it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--list-scenes") {
      o.listScenes = true;
    } else if (arg == "--scene") {
      if (!value(o.scene)) break;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (arg == "--input") {
      if (!value(o.input)) break;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (arg == "--assets") {
      if (!value(o.assetDir)) break;
    } else if (arg == "--sdk") {
      if (!value(o.sdk)) break;
      if (o.sdk != "normal" && o.sdk != "auto" && o.sdk != "deny" && o.sdk != "offline") {
        result.error = "--sdk is normal, auto, deny or offline, not \"" + o.sdk + "\"";
        break;
      }
    } else if (arg == "--audio-out") {
      if (!value(o.audioOut)) break;
    } else if (arg == "--record") {
      if (!value(o.record)) break;
    } else if (arg == "--remote-config") {
      if (!value(o.remoteConfig)) break;
    } else if (arg == "--lang") {
      if (!value(o.lang)) break;
    } else if (arg == "--frames") {
      if (!value(text)) break;
      int64_t n = 0;
      if (!parseNumber(text, n) || n < 0) {
        result.error = "--frames needs a whole number of frames, not \"" + text + "\"";
        break;
      }
      o.frames = n;
    } else if (arg == "--fixed-dt") {
      if (!value(text)) break;
      double dt = 0;
      // Written as a negated range so that "nan", which from_chars accepts, is refused too: both
      // comparisons with it are false.
      if (!parseNumber(text, dt) || !(dt > 0 && dt <= 1)) {
        result.error = "--fixed-dt needs seconds between 0 and 1, not \"" + text + "\"";
        break;
      }
      o.fixedDt = dt;
    } else if (arg == "--screenshot-at") {
      if (!value(text)) break;
      // The first colon splits the text, so the file name may hold more of them: "120:C:/a.png"
      // gives frame 120 and the file "C:/a.png".
      const size_t colon = text.find(':');
      int64_t frame = 0;
      if (colon == std::string::npos || !parseNumber(text.substr(0, colon), frame) || frame < 1 ||
          colon + 1 == text.size()) {
        result.error = "--screenshot-at needs FRAME:FILE with a frame from 1 on, not \"" + text + "\"";
        break;
      }
      o.screenshotsAt.push_back({frame, text.substr(colon + 1)});
    } else if (arg == "--seed") {
      if (!value(text)) break;
      uint64_t seed = 0;
      // For an unsigned type from_chars takes no minus sign, so "-1" is an error and not a huge
      // seed.
      if (!parseNumber(text, seed)) {
        result.error = "--seed needs a whole number, not \"" + text + "\"";
        break;
      }
      o.seed = seed;
    } else {
      result.error = "unknown option \"" + arg + "\"";
      break;
    }
  }
  return result;
}

const char* LaunchOptionsHelp() {
  return "usage: kestrune [options]\n"
         "  --headless          run without a visible window (offscreen OpenGL)\n"
         "  --scene NAME        start in the scene NAME\n"
         "  --list-scenes       print the scene names, one a line (the toys in list order, then the others)\n"
         "  --frames N          quit after N frames\n"
         "  --fixed-dt S        advance every frame by S seconds\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --screenshot-at N:FILE  write frame N as a PNG (repeatable; 1 is the first frame)\n"
         "  --input SCRIPT      play a scripted sequence of touches, drags, tilts and waits\n"
         "  --record FILE       write the session's touches, keys, tilts and shakes to FILE as a script\n"
         "                      that --input replays (with the same --seed, --fixed-dt and data folder)\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --assets DIR        load the shipped assets from DIR\n"
         "  --lang CODE         en, zh-Hans or zh-Hant\n"
         "  --sdk MODE          normal, auto (every ad watched, every purchase paid), deny (all refused)\n"
         "                      or offline (no network: no ad is ever ready)\n"
         "  --remote-config F   push the JSON object in F as remote configuration\n"
         "  --seed N            seed the random source\n"
         "  --audio-out F.wav   also write the mixed sound to F.wav (16-bit stereo, 48 kHz); under\n"
         "                      --fixed-dt it is mixed with the game clock, one frame of sound a frame\n";
}

std::string ReplayArguments(const LaunchOptions& options) {
  std::string out;
  const auto add = [&out](const std::string& option, const std::string& value) {
    if (value.empty()) return;
    if (!out.empty()) out += ' ';
    // Quoted only when a shell would split it.
    out += option + ' ' + (value.find_first_of(" \t'\"") == std::string::npos ? value : "'" + value + "'");
  };
  add("--scene", options.scene);
  if (options.fixedDt) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, so a replay steps by
    // exactly the same time. It adds no terminating zero, hence the string ends at the returned
    // ptr.
    add("--fixed-dt", std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *options.fixedDt).ptr));
  }
  // Tests whether a seed was given, not its value, so a seed of 0 is written too.
  if (options.seed) add("--seed", std::to_string(*options.seed));
  add("--lang", options.lang);
  add("--sdk", options.sdk);
  add("--remote-config", options.remoteConfig);
  add("--assets", options.assetDir);
  return out;
}

}  // namespace Kestrune::Engine
