/*
 * Filters each line by level, then hands it to the installed sink or, without one, to standard
 * error. Level and sink live in one static State, which Capture swaps on construction and puts
 * back on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Kestrune::Engine::Log {
namespace {

struct State {
  LogLevel minLevel = LogLevel::Info;
  Sink sink;
};

State& state() {
  static State s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
  State& s = state();
  if (level < s.minLevel && level != LogLevel::Error) return;
  if (s.sink) {
    s.sink(level, text);
    return;
  }
  std::fprintf(stderr, "%s: %.*s\n", levelName(level), int(text.size()), text.data());
}

void SetMinLevel(LogLevel level) { state().minLevel = level; }
void SetSink(Sink sink) { state().sink = std::move(sink); }

// Captures must end in the reverse order of their creation; otherwise a sink pointing at a
// destroyed Capture is put back.
Capture::Capture() : previous_(state().sink), previousLevel_(state().minLevel) {
  state().minLevel = LogLevel::Debug;
  // The text is copied because the view need not outlive the call.
  state().sink = [this](LogLevel, std::string_view text) { lines_.emplace_back(text); };
}

Capture::~Capture() {
  state().sink = std::move(previous_);
  state().minLevel = previousLevel_;
}

bool Capture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Kestrune::Engine::Log
