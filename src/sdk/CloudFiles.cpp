/*
 * Stores each cloud file as a pair in one folder, the content in a ".data" file and its metadata
 * in a ".meta" file beside it. Every public operation goes through dataPath, which checks the name
 * and escapes it into a file name. The ".data" file alone decides whether a cloud file exists.
 */
#include "sdk/CloudFiles.h"

#include <system_error>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace Kestrune::Sdk {
namespace fs = std::filesystem;
namespace {

using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;

constexpr const char* kHex = "0123456789ABCDEF";

bool plainChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '@' || c == '+';
}

// Every byte but the plain ones as %XX: "/" and "%" included, so the result is one file name and two
// different cloud names never share it.
std::string escapeName(std::string_view name) {
  std::string out;
  for (const unsigned char c : name) {
    if (plainChar(c)) {
      out += char(c);
    } else {
      out += '%';
      // High half first, then low: "/" is 0x2F and becomes "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A file URL's path: every byte outside the unreserved set and "/" escaped.
std::string urlPath(const std::string& path) {
  std::string out;
  for (const unsigned char c : path) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~' || c == '/';
    if (keep) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Only the last extension is swapped, so dots in the cloud name survive: "a.b.data" gives
// "a.b.meta".
fs::path metaPath(const fs::path& data) {
  fs::path meta = data;
  meta.replace_extension(".meta");
  return meta;
}

}  // namespace

bool CloudFiles::IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  size_t start = 0;
  while (true) {
    const size_t slash = name.find('/', start);
    // Without a further slash the rest of the name is the last part. "a/b" is checked as "a" and
    // "b"; "a/" ends in an empty part and is refused.
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<fs::path> CloudFiles::dataPath(const std::string& name) const {
  if (!IsSafeName(name)) {
    // Logged in escaped form, so control characters in a refused name do not reach the log.
    Engine::Log::Error("[Sdk] Refused the cloud file name \"" + escapeName(name) + "\"");
    return std::nullopt;
  }
  return folder_() / (escapeName(name) + ".data");
}

std::optional<JObjectPtr> CloudFiles::Metadata(const std::string& name) const {
  const auto data = dataPath(name);
  if (!data || !Engine::FileUtil::Exists(*data)) return std::nullopt;
  const auto text = Engine::FileUtil::ReadAllText(metaPath(*data));
  // A file whose metadata can not be read still exists, so it gives an empty object rather than
  // nothing.
  return text ? JObject::OptParse(*text) : std::make_shared<JObject>();
}

bool CloudFiles::Upload(const std::string& name, const fs::path& localFile, const std::string& metadata) {
  const auto data = dataPath(name);
  if (!data) return false;
  const auto content = Engine::FileUtil::ReadAllText(localFile);
  if (!content) {
    Engine::Log::Warning("[Sdk] Upload of " + name + ": no local file " + localFile.string());
    return false;
  }
  std::error_code ec;
  fs::create_directories(data->parent_path(), ec);
  const JObjectPtr meta = JObject::OptParse(metadata);
  // Metadata goes first and the content is written only if that worked. A first upload that fails
  // on the metadata thus leaves no ".data" file and still counts as absent.
  return Engine::FileUtil::WriteAllText(metaPath(*data), meta->ToString()) &&
         Engine::FileUtil::WriteAllText(*data, *content);
}

std::optional<std::string> CloudFiles::Url(const std::string& name) const {
  const auto data = dataPath(name);
  if (!data || !Engine::FileUtil::Exists(*data)) return std::nullopt;
  std::error_code ec;
  const fs::path absolute = fs::absolute(*data, ec);
  // The stored name's own "%" is escaped again: cloud name "a/b" is the file "a%2Fb.data" and
  // appears in the address as "a%252Fb.data". A reader that decodes once gets the real file name.
  return "file://" + urlPath((ec ? *data : absolute).string());
}

bool CloudFiles::Delete(const std::string& name) {
  const auto data = dataPath(name);
  if (!data) return false;
  // The content goes first; if it can not be deleted, the metadata is left in place with it.
  return Engine::FileUtil::Delete(*data) && Engine::FileUtil::Delete(metaPath(*data));
}

}  // namespace Kestrune::Sdk
