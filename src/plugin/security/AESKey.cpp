/*
 * Fetches key material from a small text file of field=value lines. Key and IV both go through
 * readField, which picks the file, reads it whole and has findField scan it; nothing is cached, so
 * two calls mean two reads. A missing file or field surfaces as std::runtime_error, which
 * DefaultKeyProblem turns into a message before it checks the lengths.
 */
#include "plugin/security/AESKey.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/core/FileUtil.h"
#include "engine/core/Paths.h"

namespace Kestrune::Plugin::Security::AESKey {
namespace fs = std::filesystem;
namespace {

std::string quoted(std::string_view keyName) { return "AES key asset '" + std::string(keyName) + "'"; }

// The value of the line "field=value"; surrounding blanks of the field name are ignored, the value is
// taken as written (it is key material).
std::optional<std::string> findField(std::string_view text, std::string_view field) {
  // Each pass cuts one line off the front of the view, so the first line with a matching name wins
  // and a last line without a newline still counts.
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // With CRLF line ends the '\r' would otherwise become part of the value and make a 16-byte iv
    // 17 bytes long.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    // Only the first '=' separates, so "key = ab=" yields " ab=", with its leading blank and final
    // '='.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = line.substr(start, equals - start);
    name.remove_suffix(name.size() - (name.find_last_not_of(" \t") + 1));
    if (name == field) return std::string(line.substr(equals + 1));
  }
  return std::nullopt;
}

std::string readField(std::string_view keyName, std::string_view field) {
  const fs::path replacement = Engine::Paths::DataDir() / keyName;
  const fs::path shipped = Engine::Paths::Asset(keyName);
  // The replacement wins as soon as it exists: if it can't be read or lacks the field, the call
  // throws and the shipped asset is not tried.
  const fs::path& file = Engine::FileUtil::Exists(replacement) ? replacement : shipped;
  const std::optional<std::string> text = Engine::FileUtil::ReadAllText(file);
  if (!text)
    throw std::runtime_error(quoted(keyName) + " not found in " + Engine::Paths::AssetDir().string() + " or " +
                             Engine::Paths::DataDir().string());
  std::optional<std::string> value = findField(*text, field);
  if (!value) throw std::runtime_error(quoted(keyName) + " (" + file.string() + ") has no '" + std::string(field) + "' line");
  return std::move(*value);
}

}  // namespace

std::string Key(std::string_view keyName) { return readField(keyName, "key"); }
std::string IV(std::string_view keyName) { return readField(keyName, "iv"); }
std::string DefaultKey() { return Key(DEFAULT_NAME); }
std::string DefaultIV() { return IV(DEFAULT_NAME); }

std::string DefaultKeyProblem() {
  std::string key, iv;
  try {
    key = DefaultKey();
    iv = DefaultIV();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // Repeats the choice made in readField, so that the message names the file the values came from.
  const fs::path replacement = Engine::Paths::DataDir() / DEFAULT_NAME;
  const fs::path file = Engine::FileUtil::Exists(replacement) ? replacement : Engine::Paths::Asset(DEFAULT_NAME);
  if (key.size() != 16 && key.size() != 24 && key.size() != 32)
    return quoted(DEFAULT_NAME) + " (" + file.string() + ") has a key of " + std::to_string(key.size()) +
           " bytes; it must have 16, 24 or 32";
  if (iv.size() != 16)
    return quoted(DEFAULT_NAME) + " (" + file.string() + ") has an iv of " + std::to_string(iv.size()) +
           " bytes; it must have 16";
  return {};
}

}  // namespace Kestrune::Plugin::Security::AESKey
