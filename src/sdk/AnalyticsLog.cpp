/*
 * Builds one JSON object per event and appends it as a line to the chosen file, opening and
 * closing the file on each call.
 */
#include "sdk/AnalyticsLog.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "plugin/json/JObject.h"

namespace Kestrune::Sdk {
namespace fs = std::filesystem;

fs::path AnalyticsLog::DefaultFile() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return fs::path(xdg) / "kestrune/analytics.log";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local/state/kestrune/analytics.log";
  return fs::current_path() / "analytics.log";
}

bool AnalyticsLog::Append(const std::string& event, const std::string& params) const {
  using Plugin::Json::JObject;
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  auto line = std::make_shared<JObject>();
  line->Add("Time", int64_t(now.time_since_epoch().count()));
  line->Add("Event", event);
  // The null default tells text that is not an object from a real one, so the raw text can be kept
  // instead.
  if (auto object = JObject::OptParse(params, nullptr)) line->Add("Params", object);
  else line->Add("Params", params);

  const fs::path file = File();
  // The error code only keeps this from throwing; a folder that could not be made shows up as a
  // failed write below.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // The compact form escapes every control character, so a line never breaks inside an event.
  out << line->ToString() << '\n';
  // Forces buffered text out now, so that the test below also sees write errors.
  out.flush();
  if (!out) {
    Engine::Log::Error("[Sdk] Can not write the analytics log " + file.string());
    return false;
  }
  return true;
}

}  // namespace Kestrune::Sdk
