// Where the stand-in's analytics go: one JSON line per event or user property,
// {"Time": milliseconds since 1970 UTC, "Event": name, "Params": object}, appended to a log file in the
// XDG state folder.
#pragma once

#include <filesystem>
#include <string>

namespace Kestrune::Sdk {

class AnalyticsLog {
 public:
  // $XDG_STATE_HOME/kestrune/analytics.log, else ~/.local/state/kestrune/analytics.log.
  static std::filesystem::path DefaultFile();

  AnalyticsLog() = default;
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }
  std::filesystem::path File() const { return file_.empty() ? DefaultFile() : file_; }

  // params is the JSON text the game sent; text that is not an object is kept as a string under "Params".
  // False (and a log line) when the file can not be written.
  bool Append(const std::string& event, const std::string& params) const;

 private:
  std::filesystem::path file_;
};

}  // namespace Kestrune::Sdk
