#include "engine/core/OpenUrl.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

extern char** environ;

namespace Kestrune::Engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The opener's full path, found before forking: between fork and exec only plain system calls are safe.
std::string findOpener() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / "xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!startsWithNoCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
  }
  return false;
}

bool OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("[OpenURL] Refused, not a web or mail address: " + url);
    return false;
  }
  const std::string opener = findOpener();
  if (opener.empty()) {
    Log::Error("[OpenURL] xdg-open is not installed; cannot open " + url);
    return false;
  }
  // No shell: the address is one argument of the opener, whatever it contains. The opener runs in a
  // grandchild, so it is nobody's zombie and the game never waits for a browser.
  std::array<char*, 3> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    Log::Error("[OpenURL] Cannot start xdg-open");
    return false;
  }
  if (child == 0) {
    if (fork() == 0) {
      execve(argv[0], argv.data(), environ);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace Kestrune::Engine
