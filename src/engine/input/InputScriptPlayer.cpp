#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Kestrune::Engine {
namespace {

// Frame times add up in floating point: a wait of 0.5 s is over after thirty frames of 1/60 s.
constexpr double kEpsilon = 1e-6;
// The script's fingers come from a touch device of their own, never mistaken for SDL's mouse.
constexpr SDL_TouchID kScriptTouchId = 0x5C417;

// SDL gives touch positions and movement as shares of the window, so script units are divided by
// the script's size: an x of half kScriptWidth is sent as 0.5.
void sendFinger(Uint32 type, int finger, glm::vec2 at, glm::vec2 delta) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kScriptTouchId;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / kScriptWidth;
  e.tfinger.y = at.y / kScriptHeight;
  e.tfinger.dx = delta.x / kScriptWidth;
  e.tfinger.dy = delta.y / kScriptHeight;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  Input::HandleEvent(e);
}

InputScriptPlayer::ElementFinder& elementFinder() {
  static InputScriptPlayer::ElementFinder finder;
  return finder;
}

}  // namespace

void InputScriptPlayer::SetElementFinder(ElementFinder finder) { elementFinder() = std::move(finder); }

// Asks the finder for the line's elements not found yet. A line whose elements are all there may start;
// one that has waited too long stops the script, so a replay of a road whose toy is gone ends.
bool InputScriptPlayer::elementsFound(const ScriptLine& line) {
  const auto named = [](const ScriptAction& a) { return !a.element.empty(); };
  if (std::none_of(line.actions.begin(), line.actions.end(), named)) return true;
  if (found_.size() != line.actions.size()) {
    found_.assign(line.actions.size(), std::nullopt);
    waitingSince_ = clock_;
  }
  std::string missing;
  for (size_t i = 0; i < line.actions.size(); ++i) {
    const ScriptAction& a = line.actions[i];
    if (!named(a) || found_[i]) continue;
    // Each element is asked for until found, then kept: the finder reports every find.
    const std::optional<glm::vec4> rect =
        elementFinder() ? elementFinder()(a.element, a.command == ScriptCommand::Show) : std::nullopt;
    if (rect)
      found_[i] = glm::vec2(rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f);
    else
      missing += (missing.empty() ? "" : ", ") + a.element;
  }
  if (missing.empty()) {
    // After a wait for them, whatever follows counts from when the line could start.
    if (clock_ > waitingSince_) nextStart_ = std::max(nextStart_, clock_);
    return true;
  }
  if (clock_ - waitingSince_ + kEpsilon >= kElementWaitSeconds) {
    Log::Error(Format("[Input] input script line {0}: no element {1} on screen after {2} s; the script stops here",
                      line.number, missing, kElementWaitSeconds));
    failed_ = true;
    next_ = script_.lines.size();
    found_.clear();
  }
  return false;
}

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
  // Frames count from 0, so arrays left at zero would claim that each finger went down and up in
  // the first frame, and a press in the first line would be put off.
  fingerDownFrame_.fill(-1);
  fingerUpFrame_.fill(-1);
}

void InputScriptPlayer::Update(float deltaTime) {
  // The script starts with its first frame: time passes between frames, not before the first.
  if (frame_ >= 0) clock_ += std::max(double(deltaTime), 0.0);
  ++frame_;
  for (;;) {
    advance();
    if (lineActive_) {
      if (!lineDone()) break;
      lineActive_ = false;
      nextStart_ = lineStart_ + lineSeconds_;
      // A line that waited for frames ends when the frame comes, whatever the clock says.
      if (lineCountsFrames_) nextStart_ = std::max(nextStart_, clock_);
      continue;
    }
    if (next_ >= script_.lines.size() || nextStart_ > clock_ + kEpsilon) break;
    if (mustWaitAFrame(script_.lines[next_])) break;
    if (!elementsFound(script_.lines[next_])) break;
    startLine(script_.lines[next_++]);
    found_.clear();
  }
}

bool InputScriptPlayer::Finished() const { return next_ >= script_.lines.size() && !lineActive_; }

std::vector<std::string> InputScriptPlayer::TakeScreenshotRequests() { return std::exchange(screenshots_, {}); }

void InputScriptPlayer::startLine(const ScriptLine& line) {
  lineActive_ = true;
  lineStart_ = nextStart_;
  lineSeconds_ = 0;
  lineStartFrame_ = frame_;
  lineFrames_ = 0;
  lineCountsFrames_ = false;
  const auto releaseNextFrame = [this](int finger, SDL_Keycode key) {
    releases_.push_back({.finger = finger, .key = key, .dueFrame = frame_ + 1});
    lineCountsFrames_ = true;
  };
  for (size_t i = 0; i < line.actions.size(); ++i) {
    const ScriptAction& a = line.actions[i];
    lineSeconds_ = std::max(lineSeconds_, a.seconds);
    switch (a.command) {
      case ScriptCommand::Wait:
        break;
      case ScriptCommand::Frames:
        lineFrames_ = std::max(lineFrames_, a.frames);
        lineCountsFrames_ = true;
        break;
      case ScriptCommand::Tap:
        fingerDown(a.finger, a.element.empty() ? a.to : found_[i].value_or(a.to));
        releaseNextFrame(a.finger, SDLK_UNKNOWN);
        break;
      case ScriptCommand::Show:  // scrolled as it was found
        break;
      case ScriptCommand::Down:
        fingerDown(a.finger, a.to);
        break;
      case ScriptCommand::Move:
        if (a.seconds > 0)
          motions_.push_back({a.finger, fingerAt_[size_t(a.finger)], a.to, lineStart_, lineStart_ + a.seconds});
        else
          fingerMove(a.finger, a.to);
        break;
      case ScriptCommand::Up:
        fingerUp(a.finger);
        break;
      case ScriptCommand::Drag:
        fingerDown(a.finger, a.from);
        motions_.push_back({a.finger, a.from, a.to, lineStart_, lineStart_ + a.seconds, true});
        break;
      case ScriptCommand::Tilt:
        if (a.seconds > 0) {
          motions_.push_back({0, tilt_, a.to, lineStart_, lineStart_ + a.seconds});
        } else {
          tilt_ = a.to;
          Input::SetTilt(tilt_);
        }
        break;
      case ScriptCommand::Shake:
        Input::Shake();
        break;
      case ScriptCommand::Key:
        keyEvent(a.key, true);
        if (a.seconds > 0)
          releases_.push_back({.key = a.key, .dueTime = lineStart_ + a.seconds});
        else
          releaseNextFrame(0, a.key);
        break;
      case ScriptCommand::KeyDown:
        keyEvent(a.key, true);
        break;
      case ScriptCommand::KeyUp:
        keyEvent(a.key, false);
        break;
      case ScriptCommand::Screenshot:
        screenshots_.push_back(a.file);
        break;
    }
  }
}

bool InputScriptPlayer::lineDone() const {
  return motions_.empty() && releases_.empty() && clock_ + kEpsilon >= lineStart_ + lineSeconds_ &&
         frame_ >= lineStartFrame_ + lineFrames_;
}

// Lifting a finger or key and pressing it again in one frame would look like no press at all.
bool InputScriptPlayer::mustWaitAFrame(const ScriptLine& line) const {
  for (const ScriptAction& a : line.actions) {
    const bool presses = a.command == ScriptCommand::Tap || a.command == ScriptCommand::Down ||
                         a.command == ScriptCommand::Drag;
    if (presses && fingerUpFrame_[size_t(a.finger)] == frame_) return true;
    if (a.command == ScriptCommand::Key || a.command == ScriptCommand::KeyDown) {
      const auto it = keyUpFrame_.find(a.key);
      if (it != keyUpFrame_.end() && it->second == frame_) return true;
    }
  }
  return false;
}

void InputScriptPlayer::advance() {
  for (auto it = motions_.begin(); it != motions_.end();) {
    Motion& m = *it;
    // A finger that went down this frame starts moving next frame, so its press lands where it was put.
    if (m.finger > 0 && fingerDownFrame_[size_t(m.finger)] == frame_) {
      ++it;
      continue;
    }
    // Checked first so that the last step lands exactly on the target, and a glide of no length
    // isn't divided by zero.
    const bool done = clock_ + kEpsilon >= m.end;
    const double t = done ? 1.0 : std::clamp((clock_ - m.start) / (m.end - m.start), 0.0, 1.0);
    const glm::vec2 at = done ? m.to : m.from + (m.to - m.from) * float(t);
    if (m.finger == 0) {
      tilt_ = at;
      Input::SetTilt(tilt_);
    } else {
      fingerMove(m.finger, at);
      if (done && m.releaseAtEnd) fingerUp(m.finger);
    }
    it = done ? motions_.erase(it) : it + 1;
  }
  std::erase_if(releases_, [this](const Release& r) {
    // A release with a frame ignores its time. The others go by the clock: a key held for 0.2 s
    // from 1.0 goes up in the first frame that reaches 1.2.
    const bool due = r.dueFrame >= 0 ? frame_ >= r.dueFrame : clock_ + kEpsilon >= r.dueTime;
    if (!due) return false;
    if (r.finger > 0)
      fingerUp(r.finger);
    else
      keyEvent(r.key, false);
    return true;
  });
}

void InputScriptPlayer::fingerDown(int finger, glm::vec2 at) {
  fingerAt_[size_t(finger)] = at;
  fingerDownFrame_[size_t(finger)] = frame_;
  sendFinger(SDL_FINGERDOWN, finger, at, glm::vec2(0.0f));
}

void InputScriptPlayer::fingerMove(int finger, glm::vec2 to) {
  const glm::vec2 delta = to - fingerAt_[size_t(finger)];
  // A finger that stands still sends no motion event.
  if (delta == glm::vec2(0.0f)) return;
  fingerAt_[size_t(finger)] = to;
  sendFinger(SDL_FINGERMOTION, finger, to, delta);
}

void InputScriptPlayer::fingerUp(int finger) {
  fingerUpFrame_[size_t(finger)] = frame_;
  sendFinger(SDL_FINGERUP, finger, fingerAt_[size_t(finger)], glm::vec2(0.0f));
}

void InputScriptPlayer::keyEvent(SDL_Keycode key, bool pressed) {
  SDL_Event e{};
  e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  if (!pressed) keyUpFrame_[key] = frame_;
  Input::HandleEvent(e);
}

}  // namespace Kestrune::Engine
