/*
 * Routes log text to standard error and a size-limited file. The logging functions only forward to
 * Engine::Log, which hands lines that pass its minimum level to the sink installed by Start. That
 * sink writes standard error first, then the LogFile it co-owns. The on/off flag lives apart from
 * the sink and acts only through Engine::Log's minimum level, so it can be set before or after
 * Start.
 */
#include "framework/Logger.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace Kestrune::Framework::Logger {
namespace fs = std::filesystem;
using Engine::LogLevel;
namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the four enumerators.
  return "?";
}

void writeStderr(LogLevel level, std::string_view text) {
  // The precision bounds the read, because a string_view need not end in a null character.
  std::fprintf(stderr, "%s: %.*s\n", levelName(level), int(text.size()), text.data());
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The open log file. The engine's sink holds it by a shared pointer, so it lives exactly as long as the
// sink, whichever static is torn down first at exit. The lock keeps lines whole if the audio thread logs.
class LogFile {
 public:
  LogFile(fs::path path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

  // Keeps the previous run's file as "<file>.1" and starts an empty one.
  bool Open() {
    std::error_code ec;
    // A bare file name has no parent path and needs no folder. If creating the folder fails, fopen
    // below fails too and Open answers false.
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    // A missing or empty file is not moved, so an older ".1" is not replaced by nothing.
    if (const auto size = fs::file_size(path_, ec); !ec && size > 0) moveAside();
    file_.reset(std::fopen(path_.c_str(), "w"));
    written_ = 0;
    return file_ != nullptr;
  }

  void Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    if (!file_) return;
    const std::string line = timeStamp() + " " + levelName(level) + ": " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_.get());
    // Flushing each line hands it to the system at once, so a later crash of the process does not
    // lose it.
    std::fflush(file_.get());
    written_ += line.size();
    // Checked after the write, so a line is never split between files. With maxBytes_ 100 and 90
    // bytes written, a 20-byte line brings the file to 110 and then rotates it.
    if (written_ >= maxBytes_) rotate();
  }

 private:
  void moveAside() {
    std::error_code ec;
    fs::rename(path_, fs::path(path_.string() + ".1"), ec);
  }

  // Called from inside the sink: reporting through Engine::Log here would come straight back.
  void rotate() {
    // Closes the old file before the rename; reset(fopen(...)) alone would open the new file
    // before closing the old one.
    file_.reset();
    moveAside();
    file_.reset(std::fopen(path_.c_str(), "w"));
    written_ = 0;
    // file_ is now null, so later Write calls return early while the sink goes on writing to
    // standard error.
    if (!file_) writeStderr(LogLevel::Error, "[Logger] Can not reopen the log file " + path_.string());
  }

  static std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps only the part below one second: a count of 1234567 ms gives 567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would share one static buffer between
    // threads.
    localtime_r(&seconds, &local);
    char buffer[40];
    const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    // Continues where strftime stopped: its 19 characters leave 21 of the 40 bytes for the point,
    // the digits and the terminator.
    std::snprintf(buffer + length, sizeof buffer - length, ".%03d", int(millis));
    return buffer;
  }

  std::mutex mutex_;
  fs::path path_;
  size_t maxBytes_;
  size_t written_ = 0;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// A function-local static is initialized on first use, so code running during static
// initialization can already read the flag.
bool& enabledFlag() {
  static bool enabled = true;
  return enabled;
}

void applyLevel() { Engine::Log::SetMinLevel(enabledFlag() ? LogLevel::Debug : LogLevel::Error); }

}  // namespace

fs::path DefaultFile() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return fs::path(xdg) / "kestrune/kestrune.log";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local/state/kestrune/kestrune.log";
  return fs::current_path() / "kestrune.log";
}

bool Start(const fs::path& file, size_t maxBytes) {
  auto logFile = std::make_shared<LogFile>(file, maxBytes);
  const bool opened = logFile->Open();
  // With a null pointer captured, the sink writes to standard error only.
  if (!opened) logFile.reset();
  Engine::Log::SetSink([logFile](LogLevel level, std::string_view text) {
    writeStderr(level, text);
    if (logFile) logFile->Write(level, text);
  });
  applyLevel();
  // Logged after the sink is installed, so the message already takes the new route.
  if (!opened) LogError("[Logger] Can not open the log file " + file.string() + ", logging to standard error only");
  return opened;
}

// Replacing the sink lets go of its shared pointer; the file closes when the last copy of that
// pointer is gone.
void Stop() { Engine::Log::SetSink({}); }

void SetEnabled(bool enabled) {
  enabledFlag() = enabled;
  applyLevel();
}

bool Enabled() { return enabledFlag(); }

void LogDebug(std::string_view text) { Engine::Log::Debug(text); }
void Log(std::string_view text) { Engine::Log::Info(text); }
void LogWarning(std::string_view text) { Engine::Log::Warning(text); }
void LogError(std::string_view text) { Engine::Log::Error(text); }

}  // namespace Kestrune::Framework::Logger
