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

namespace {

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host name (letters, digits, '-' and '.', not starting with a '.' or '-') with an optional port.
bool isHostAndPort(std::string_view authority) {
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (const char c : host)
    if (!isHostChar(c)) return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (const char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// local@domain, as plain as support addresses are: no second address, no encoded tricks.
bool isMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  for (const char c : address.substr(0, at))
    if (!isHostChar(c) && c != '_' && c != '+') return false;
  return isHostAndPort(address.substr(at + 1)) && address.find(':', at) == std::string_view::npos;
}

// Only the fields a mail program fills into a new message; "attach" and the like would hand it a file.
bool isMailQuery(std::string_view query) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    const std::string_view name = field.substr(0, field.find('='));
    bool known = false;
    for (const std::string_view allowed : {"subject", "body", "cc", "bcc"})
      known = known || (name.size() == allowed.size() && startsWithNoCase(name, allowed));
    if (!known) return false;
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '\\') return false;
  }
  if (startsWithNoCase(url, "mailto:")) {
    const std::string_view rest = url.substr(7);
    const size_t question = rest.find('?');
    return isMailAddress(rest.substr(0, question)) &&
           (question == std::string_view::npos || isMailQuery(rest.substr(question + 1)));
  }
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!startsWithNoCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    return isHostAndPort(rest.substr(0, rest.find_first_of("/?#")));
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
