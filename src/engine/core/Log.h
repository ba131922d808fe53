// The process-wide log: every layer writes through it, the framework's logger switches it on or off.
// Lines carry their source as a bracketed tag in the text itself ("[Client] Init Start").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Lines below this level are dropped (errors are never dropped). Default: Info.
void SetMinLevel(LogLevel level);
// Replaces where lines go (standard error by default); an empty sink restores the default.
void SetSink(Sink sink);

// Collects the lines written while it lives, for tests; restores the previous sink afterwards.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  Sink previous_;
  LogLevel previousLevel_;
};

}  // namespace Log
}  // namespace Kestrune::Engine
