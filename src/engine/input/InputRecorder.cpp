#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace Kestrune::Engine {
namespace {

constexpr auto kFlushEvery = std::chrono::milliseconds(500);

std::unique_ptr<InputRecorder>& active() {
  static std::unique_ptr<InputRecorder> recorder;
  return recorder;
}

// The shortest text that reads back as exactly this float (the parser reads a double, then narrows it).
std::string number(float value) {
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double back = 0;
  std::from_chars(buffer, end, back);
  if (float(back) != value) end = std::to_chars(buffer, buffer + sizeof buffer, double(value)).ptr;
  return std::string(buffer, end);
}

std::string number(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The reference coordinate whose replay lands on exactly this pixel: the script player divides by the
// reference size and Input multiplies by the screen's, both in float, so the nearest guess can be a
// rounding step off and a replay of a physics toy would drift from there.
float scriptCoordinate(float pixel, float screen, float reference, bool flip) {
  const auto replayed = [&](float s) {
    const float n = s / reference;
    return flip ? (1.0f - n) * screen : n * screen;
  };
  double guess = double(pixel) / double(screen);
  if (flip) guess = 1.0 - guess;
  const float best = float(std::clamp(guess * double(reference), 0.0, double(reference)));
  float below = best, above = best;
  for (int step = 0; step < 64; ++step) {
    if (replayed(below) == pixel) return below;
    if (replayed(above) == pixel) return above;
    below = std::max(std::nextafter(below, -1.0f), 0.0f);
    above = std::min(std::nextafter(above, reference + 1.0f), reference);
  }
  return best;
}

std::string fingerCommand(int number, const std::string& command) {
  return number == 1 ? command : "finger " + std::to_string(number) + " " + command;
}

}  // namespace

bool InputRecorder::Start(const std::filesystem::path& file, const std::string& replay, bool countFrames,
                          std::string& error) {
  Stop();
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    error = "cannot write the input recording \"" + file.string() + "\": " + std::strerror(errno);
    return false;
  }
  auto recorder = std::make_unique<InputRecorder>(OpenedKey{}, out, countFrames);
  const std::string header = "# Recorded input. Replay it with: --input " + file.string() +
                             (replay.empty() ? "" : " " + replay) + " (and the same data folder)\n";
  if (std::fputs(header.c_str(), out) == EOF || std::fflush(out) != 0) {
    error = "cannot write the input recording \"" + file.string() + "\": " + std::strerror(errno);
    return false;
  }
  active() = std::move(recorder);
  return true;
}

void InputRecorder::Stop() {
  InputRecorder* recorder = active().get();
  if (!recorder) return;
  if (!recorder->failed_) {
    // The waits after the last input, so the replay lasts as many frames.
    const bool behind = recorder->countFrames_ ? recorder->frame_ > recorder->writtenFrame_
                                               : recorder->clock_ > recorder->writtenClock_;
    if (behind) recorder->write("# the run ends here");
    recorder->flush();
  }
  active().reset();
}

InputRecorder* InputRecorder::Active() { return active().get(); }

InputRecorder::InputRecorder(OpenedKey, std::FILE* file, bool countFrames)
    : file_(file), countFrames_(countFrames), lastFlush_(std::chrono::steady_clock::now()) {
  freedFrame_.fill(-2);
}

InputRecorder::~InputRecorder() { std::fclose(file_); }

void InputRecorder::BeginFrame(float unscaledDeltaTime) {
  // Like the script player: the first frame is time 0.
  if (++frame_ > 0) clock_ += std::max(double(unscaledDeltaTime), 0.0);
  if (dirty_ && std::chrono::steady_clock::now() - lastFlush_ >= kFlushEvery) flush();
}

void InputRecorder::Fingers(const std::vector<FingerState>& fingers) {
  const auto letGo = [this](const Live& live) {
    write(fingerCommand(live.number, "up"));
    freedFrame_[size_t(live.number)] = frame_;
  };
  for (const FingerState& f : fingers) {
    const auto live = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.id == f.id; });
    if (live == live_.end()) {
      if (!f.down) continue;
      // A number lifted this frame is not pressed again in it: the player would hold that back a frame.
      int number = 1;
      while (number <= kScriptFingers &&
             (freedFrame_[size_t(number)] == frame_ ||
              std::any_of(live_.begin(), live_.end(), [&](const Live& l) { return l.number == number; })))
        ++number;
      if (number > kScriptFingers) continue;
      live_.push_back({f.id, number, f.position});
      write(fingerCommand(number, "down " + point(f.position)));
      continue;
    }
    if (f.position != live->position) {
      live->position = f.position;
      write(fingerCommand(live->number, "move " + point(f.position)));
    }
    if (!f.down) {
      letGo(*live);
      live_.erase(live);
    }
  }
  // Fingers Input dropped without an end (a reset) are lifted as well.
  std::erase_if(live_, [&](const Live& l) {
    const bool gone =
        std::none_of(fingers.begin(), fingers.end(), [&](const FingerState& f) { return f.id == l.id; });
    if (gone) letGo(l);
    return gone;
  });
}

void InputRecorder::Key(SDL_Keycode key, bool pressed) {
  std::string name = SDL_GetKeyName(key);
  std::replace(name.begin(), name.end(), ' ', '_');
  const std::string command = "key " + name + (pressed ? " down" : " up");
  // Some names can not be written as a word of a script line (";", "#"); those keys are left out.
  const InputScriptParse parsed = ParseInputScript(command);
  if (name.empty() || !parsed.error.empty() || parsed.script.lines.size() != 1 ||
      parsed.script.lines[0].actions[0].key != key) {
    if (std::find(unwritableKeys_.begin(), unwritableKeys_.end(), key) == unwritableKeys_.end()) {
      unwritableKeys_.push_back(key);
      Log::Warning("[Input] The recording leaves out the key \"" + std::string(SDL_GetKeyName(key)) + "\"");
    }
    return;
  }
  write(command);
}

void InputRecorder::Tilt(glm::vec2 tilt) {
  if (tiltSet_ && tilt == tilt_) return;
  tiltSet_ = true;
  tilt_ = tilt;
  write("tilt " + number(tilt.x) + " " + number(tilt.y));
}

void InputRecorder::Shake() { write("shake"); }

std::string InputRecorder::point(glm::vec2 pixels) const {
  const float width = float(Input::ScreenWidth()), height = float(Input::ScreenHeight());
  return number(scriptCoordinate(pixels.x, width, kScriptWidth, false)) + " " +
         number(scriptCoordinate(pixels.y, height, kScriptHeight, true));
}

void InputRecorder::write(const std::string& command) {
  if (failed_) return;
  std::string text;
  const int64_t frame = std::max<int64_t>(frame_, 0);
  if (countFrames_ && frame > writtenFrame_) {
    text += "frames " + std::to_string(frame - writtenFrame_) + "\n";
    writtenFrame_ = frame;
  } else if (!countFrames_ && clock_ > writtenClock_) {
    text += "wait " + number(clock_ - writtenClock_) + "\n";
    writtenClock_ = clock_;
  }
  text += command + "\n";
  if (std::fputs(text.c_str(), file_) == EOF) {
    failed_ = true;
    Log::Error("[Input] Writing the input recording failed; it ends here");
    return;
  }
  dirty_ = true;
}

void InputRecorder::flush() {
  dirty_ = false;
  lastFlush_ = std::chrono::steady_clock::now();
  if (std::fflush(file_) != 0 && !failed_) {
    failed_ = true;
    Log::Error("[Input] Writing the input recording failed; it ends here");
  }
}

}  // namespace Kestrune::Engine
