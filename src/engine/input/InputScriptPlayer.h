// Plays a parsed input script into Input, frame by frame, as the SDL events a person would cause.
// The loop calls Update once a frame, after Input::BeginFrame and the real events, and saves the
// screenshots it asks for once that frame is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/input/InputScript.h"

namespace Kestrune::Engine {

class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script);

  // Where the element `name` of "tap @NAME" and "show @NAME" is on the reference screen (x, y of its top-left
  // corner, width, height; y down), after scrolling it into view when `show`; none when it is not there.
  // The program sets it: elements belong to layers above the input.
  using ElementFinder = std::function<std::optional<glm::vec4>(std::string_view name, bool show)>;
  static void SetElementFinder(ElementFinder finder);

  // Advances the script's clock by the frame's unscaled seconds and sends what falls due.
  void Update(float deltaTime);
  // Every line has run and every timed hold or glide is over (a finger put down with no 'up' stays down).
  bool Finished() const;
  // The script stopped early: an element it waited for never appeared (the log names it).
  bool Failed() const { return failed_; }
  // How long a line waits for its elements, in the script's seconds.
  static constexpr double kElementWaitSeconds = 10.0;
  // The screenshot files asked for since the last call, as written in the script.
  std::vector<std::string> TakeScreenshotRequests();

 private:
  // A finger or tilt gliding from one point to another; finger 0 is the tilt.
  struct Motion {
    int finger = 0;
    glm::vec2 from{0.0f}, to{0.0f};
    double start = 0, end = 0;
    bool releaseAtEnd = false;
  };
  // A finger or key to let go of at a time or in a frame.
  struct Release {
    int finger = 0;  // 0: the key
    SDL_Keycode key = SDLK_UNKNOWN;
    double dueTime = 0;
    int64_t dueFrame = -1;  // >= 0: by frame instead of time
  };

  void startLine(const ScriptLine& line);
  bool elementsFound(const ScriptLine& line);
  bool lineDone() const;
  bool mustWaitAFrame(const ScriptLine& line) const;
  void advance();

  void fingerDown(int finger, glm::vec2 at);
  void fingerMove(int finger, glm::vec2 to);
  void fingerUp(int finger);
  void keyEvent(SDL_Keycode key, bool pressed);

  InputScript script_;
  size_t next_ = 0;
  double clock_ = 0;
  int64_t frame_ = -1;

  bool lineActive_ = false;
  double lineStart_ = 0;
  double lineSeconds_ = 0;
  int64_t lineStartFrame_ = 0;
  int lineFrames_ = 0;
  bool lineCountsFrames_ = false;
  double nextStart_ = 0;

  std::vector<Motion> motions_;
  std::vector<Release> releases_;
  std::array<glm::vec2, kScriptFingers + 1> fingerAt_{};
  std::array<int64_t, kScriptFingers + 1> fingerDownFrame_{};
  std::array<int64_t, kScriptFingers + 1> fingerUpFrame_{};
  std::map<SDL_Keycode, int64_t> keyUpFrame_;
  glm::vec2 tilt_{0.0f, -1.0f};
  std::vector<std::string> screenshots_;

  // The centres of the next line's elements found so far (per action), and since when it waits for the rest.
  std::vector<std::optional<glm::vec2>> found_;
  double waitingSince_ = 0;
  bool failed_ = false;
};

}  // namespace Kestrune::Engine
