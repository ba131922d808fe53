// The game's logger: "[Source] text" lines at four levels, written to standard error and to a log file in
// the XDG state folder. It installs itself as the sink of Engine::Log, so lines of the lower layers land in
// the same places and its on/off switch (the configuration's "LogEnable") applies to them as well.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework::Logger {

inline constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;

// $XDG_STATE_HOME/kestrune/kestrune.log, else ~/.local/state/kestrune/kestrune.log.
std::filesystem::path DefaultFile();

// Sends every line to standard error and to `file` (its folder is created). The previous run's file is
// kept as "<file>.1" and `file` starts empty; whenever it passes maxBytes it moves to "<file>.1" again, so
// at most two files of about maxBytes remain. When the file can not be opened the reason is logged, lines
// go to standard error only, and the answer is false.
bool Start(const std::filesystem::path& file = DefaultFile(), size_t maxBytes = kMaxFileBytes);
// Closes the file and gives Engine::Log back its default sink.
void Stop();

// On: every level from debug up. Off: errors only; they still reach standard error and the file, so a
// failure in the field leaves a trace. On until the configuration has been read.
void SetEnabled(bool enabled);
bool Enabled();

void LogDebug(std::string_view text);
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// The same with "{0}", "{1}" … filled by Engine::Format; nothing is formatted for a line that is dropped.
template <typename First, typename... Rest>
void LogDebug(std::string_view text, const First& first, const Rest&... rest) {
  if (Enabled()) LogDebug(Engine::Format(text, first, rest...));
}
template <typename First, typename... Rest>
void Log(std::string_view text, const First& first, const Rest&... rest) {
  if (Enabled()) Log(Engine::Format(text, first, rest...));
}
template <typename First, typename... Rest>
void LogWarning(std::string_view text, const First& first, const Rest&... rest) {
  if (Enabled()) LogWarning(Engine::Format(text, first, rest...));
}
template <typename First, typename... Rest>
void LogError(std::string_view text, const First& first, const Rest&... rest) {
  LogError(Engine::Format(text, first, rest...));
}

}  // namespace Kestrune::Framework::Logger
