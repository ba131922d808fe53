// --record FILE: writes the session's input as an input script (InputScript.h) while it runs, so that
// --input FILE with the same seed, frame step and data folder plays the same frames again. Input reports to
// it where SDL events (or a script's) become input: fingers as down, move and up (the mouse as the fingers
// it makes), keys, tilts and shakes, with the frames (under a fixed step) or seconds between them. The file
// is flushed at least twice a second, so a run that is killed keeps what it did up to then.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Kestrune::Engine {

class InputRecorder {
 public:
  // One of Input's fingers as it is after an event, in screen pixels (y up).
  struct FingerState {
    int32_t id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
  };

  // Starts recording into `file` (replaced); `replay` is the command-line arguments a replay needs, written
  // at the top. False, with `error` saying why, when the file can not be written.
  static bool Start(const std::filesystem::path& file, const std::string& replay, bool countFrames,
                    std::string& error);
  // Writes the wait up to the last frame, so a replay lasts as long, and closes the file.
  static void Stop();
  // The running recorder, or null.
  static InputRecorder* Active();

  // From Input: a frame begins after `unscaledDeltaTime` seconds.
  void BeginFrame(float unscaledDeltaTime);
  void Fingers(const std::vector<FingerState>& fingers);
  void Key(SDL_Keycode key, bool pressed);
  void Tilt(glm::vec2 tilt);
  void Shake();

  struct OpenedKey {
   private:
    OpenedKey() = default;
    friend class InputRecorder;
  };
  InputRecorder(OpenedKey, std::FILE* file, bool countFrames);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

 private:

  void write(const std::string& command);
  void flush();
  std::string point(glm::vec2 pixels) const;

  struct Live {
    int32_t id = 0;  // Input's finger id
    int number = 0;  // the script's finger number
    glm::vec2 position{0.0f};
  };

  std::FILE* file_;
  bool countFrames_;
  bool failed_ = false;
  bool dirty_ = false;
  int64_t frame_ = -1;
  double clock_ = 0;
  int64_t writtenFrame_ = 0;  // the frame and time the script has reached
  double writtenClock_ = 0;
  std::vector<Live> live_;
  std::array<int64_t, 11> freedFrame_{};
  std::vector<SDL_Keycode> unwritableKeys_;
  bool tiltSet_ = false;
  glm::vec2 tilt_{0.0f};
  std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace Kestrune::Engine
