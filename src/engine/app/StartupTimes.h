// Start-up timing: with KESTRUNE_STARTUP_TIMES set, each phase of the start writes one line
// "[Startup] <phase> <ms>" to standard error, in milliseconds since the process began. scripts/startup reads
// them. The variable may hold the launch time in nanoseconds of the wall clock (`date +%s%N`), which then
// counts from the exec itself; any other value counts from the program's first static initialiser.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Engine::StartupTimes {

bool Enabled();
double MillisecondsSinceStart();
// Writes the phase's line now.
void Mark(std::string_view phase);
// Writes the phase's line once the next frame has been presented (the picture it names is on screen).
void MarkNextPresent(std::string_view phase);
// The frame loop's call after each present.
void Presented();

}  // namespace Kestrune::Engine::StartupTimes
