#include "engine/app/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Kestrune::Engine::StartupTimes {
namespace {

using Clock = std::chrono::system_clock;

struct State {
  bool enabled = false;
  Clock::time_point origin = Clock::now();
  std::vector<std::string> atPresent;
  bool firstPresent = true;

  State() {
    const char* value = std::getenv("KESTRUNE_STARTUP_TIMES");
    enabled = value && *value;
    if (!enabled) return;
    char* end = nullptr;
    const long long launched = std::strtoll(value, &end, 10);
    // Launched from a script: its clock reading just before the exec is the truer origin.
    if (end && *end == '\0' && launched > 1'000'000'000'000'000'000LL)
      origin = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(launched)));
  }
};

// Built by a static initialiser, so the fallback origin is as early as the program can see.
State& state() {
  static State s;
  return s;
}
[[maybe_unused]] const bool initialised = (state(), true);

}  // namespace

bool Enabled() { return state().enabled; }

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - state().origin).count();
}

void Mark(std::string_view phase) {
  if (!state().enabled) return;
  std::fprintf(stderr, "[Startup] %.*s %.1f\n", int(phase.size()), phase.data(), MillisecondsSinceStart());
  std::fflush(stderr);
}

void MarkNextPresent(std::string_view phase) {
  if (state().enabled) state().atPresent.emplace_back(phase);
}

void Presented() {
  State& s = state();
  if (!s.enabled) return;
  if (s.firstPresent) {
    s.firstPresent = false;
    Mark("first frame");
  }
  for (const std::string& phase : s.atPresent) Mark(phase);
  s.atPresent.clear();
}

}  // namespace Kestrune::Engine::StartupTimes
