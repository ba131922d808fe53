#include "engine/core/PlayerPrefs.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

// File format: a header line, then one entry per line as  type TAB key TAB value  with type 's' (string),
// 'i' (int) or 'f' (float). Backslash, tab, newline, carriage return and NUL in keys and values are written
// as \\ \t \n \r \0, so every line splits on its two raw tabs.

namespace Kestrune::Engine::PlayerPrefs {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "KestrunePrefs 1";

using Value = std::variant<std::string, int32_t, float>;
// The index of an int32_t is 1, which picks 'i'; this string and the variant must be reordered
// together.
constexpr std::string_view kTypeLetters = "sif";  // by the Value alternative's index
using Entries = std::map<std::string, Value, std::less<>>;

struct State {
  bool loaded = false;
  // The file the entries came from; a different current path means that the data folder has
  // changed.
  fs::path file;
  Entries entries;
  bool dirty = false;
};

State& state() {
  static State s;
  return s;
}

// Backslash is escaped too, so a real backslash followed by the letter t is not read back as a
// tab.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
}

// The inverse of appendEscaped. An unknown escape fails the whole text instead of being passed
// through, so damage is noticed.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Moves on to the character after the backslash; a backslash at the very end has none and is
    // an error.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '0': out += '\0'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects leftovers: "12x" parses as 12 but stops before the x. An empty text, or
  // 2147483648 for an int32_t, fails through the error code.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Value> parseValue(char type, std::string_view text) {
  switch (type) {
    case 's':
      if (auto s = unescape(text)) return Value(std::move(*s));
      return std::nullopt;
    case 'i':
      if (auto i = parseNumber<int32_t>(text)) return Value(*i);
      return std::nullopt;
    case 'f':
      if (auto f = parseNumber<float>(text)) return Value(*f);
      return std::nullopt;
  }
  return std::nullopt;
}

// Parses the whole file; nothing when any part of it is damaged, with the reason in `problem`.
std::optional<Entries> parse(std::string_view text, std::string& problem) {
  Entries entries;
  size_t lineNumber = 0;
  bool headerSeen = false;
  while (!text.empty()) {
    ++lineNumber;
    const size_t newline = text.find('\n');
    // Save ends every line with a newline, so a missing one means a truncated file. Without this
    // check "0.75" cut to "0.7" would pass as a good value.
    if (newline == std::string_view::npos) {
      problem = "line " + std::to_string(lineNumber) + " is cut off";
      return std::nullopt;
    }
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (!headerSeen) {
      if (line != kHeader) {
        problem = "unknown header";
        return std::nullopt;
      }
      headerSeen = true;
      continue;
    }
    const size_t tab1 = line.find('\t');
    // Without a first tab the second is set to "not found" too, so no search starts from an
    // invalid position.
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    std::optional<std::string> key;
    std::optional<Value> value;
    // The type must be one character and there must be exactly two tabs. For i TAB age TAB 7 the
    // tabs are at 1 and 5, so the key is the 3 characters from 2 and the value starts at 6.
    if (tab1 == 1 && tab2 != std::string_view::npos && line.find('\t', tab2 + 1) == std::string_view::npos) {
      key = unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
      value = parseValue(line[0], line.substr(tab2 + 1));
    }
    if (!key || !value) {
      problem = "line " + std::to_string(lineNumber) + " is not a valid entry";
      return std::nullopt;
    }
    // When a key is repeated, the last line wins.
    entries.insert_or_assign(std::move(*key), std::move(*value));
  }
  if (!headerSeen) {
    problem = "the file is empty";
    return std::nullopt;
  }
  return entries;
}

Entries load(const fs::path& file) {
  const std::optional<std::string> text = FileUtil::ReadAllText(file);
  // A missing file is the normal first start and gives an empty store, just as a damaged one does
  // below. A damaged file stays on disk until a later Save replaces it.
  if (!text) return {};
  std::string problem;
  std::optional<Entries> entries = parse(*text, problem);
  if (!entries) {
    Log::Error("[PlayerPrefs] Damaged file " + file.string() + " (" + problem + "): starting with no preferences");
    return {};
  }
  return std::move(*entries);
}

// The state of the current data folder, read from its file on first use and after the folder changed.
State& current() {
  State& s = state();
  fs::path file = FilePath();
  if (!s.loaded || file != s.file) {
    FileUtil::RemoveStaleTemporaries(file);
    s.entries = load(file);
    s.file = std::move(file);
    s.loaded = true;
    s.dirty = false;
  }
  return s;
}

template <typename T>
void set(std::string_view key, T value) {
  State& s = current();
  // The map's std::less<> allows a lookup by string_view, so a std::string key is built only for a
  // new entry.
  auto it = s.entries.find(key);
  if (it == s.entries.end())
    s.entries.emplace(std::string(key), Value(std::move(value)));
  else
    it->second = std::move(value);
  // Set even when the new value equals the old one, so the next Save writes the file.
  s.dirty = true;
}

// Returns a pointer into the map, or null when the key is absent or holds another type. It is
// valid only until the entry changes or the store reloads, so the getters copy the value at once.
template <typename T>
const T* get(std::string_view key) {
  State& s = current();
  const auto it = s.entries.find(key);
  return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename Number>
void appendNumber(std::string& out, Number value) {
  std::array<char, 32> buffer{};
  // For a float this gives the shortest text that reads back as the same value, independent of the
  // locale: 0.1f becomes "0.1".
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), end);
}

}  // namespace

// The view becomes an owned string because the entry outlives the caller's text.
void SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void SetInt(std::string_view key, int32_t value) { set(key, value); }
void SetFloat(std::string_view key, float value) { set(key, value); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = get<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

int32_t GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* value = get<int32_t>(key);
  return value ? *value : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
  const float* value = get<float>(key);
  return value ? *value : defaultValue;
}

bool HasKey(std::string_view key) { return current().entries.contains(key); }

void DeleteKey(std::string_view key) {
  State& s = current();
  const auto it = s.entries.find(key);
  // Deleting an absent key leaves the dirty flag alone, so it causes no write by itself.
  if (it == s.entries.end()) return;
  s.entries.erase(it);
  s.dirty = true;
}

void DeleteAll() {
  State& s = current();
  s.entries.clear();
  s.dirty = true;
}

bool Save() {
  State& s = current();
  if (!s.dirty) return true;
  std::string text(kHeader);
  text += '\n';
  // The map is sorted by key, so equal entries give an identical file whatever order they were set
  // in.
  for (const auto& [key, value] : s.entries) {
    text += kTypeLetters[value.index()];
    text += '\t';
    appendEscaped(text, key);
    text += '\t';
    if (const auto* str = std::get_if<std::string>(&value))
      appendEscaped(text, *str);
    else if (const auto* i = std::get_if<int32_t>(&value))
      appendNumber(text, *i);
    else
      appendNumber(text, std::get<float>(value));
    text += '\n';
  }
  if (!FileUtil::WriteAllText(s.file, text)) {
    Log::Error("[PlayerPrefs] Save failed; the preferences stay in memory");
    // The dirty flag is still set here, so the next Save tries again.
    return false;
  }
  s.dirty = false;
  return true;
}

fs::path FilePath() { return Paths::DataDir() / "prefs.txt"; }

std::optional<std::vector<std::pair<std::string, std::string>>> ReadFile(const fs::path& file) {
  const std::optional<std::string> text = FileUtil::ReadAllText(file);
  if (!text) return std::nullopt;
  std::string problem;
  // Parses into a local map and never calls current(), which is what keeps the live store
  // unchanged.
  const std::optional<Entries> entries = parse(*text, problem);
  if (!entries) {
    Log::Error("[PlayerPrefs] Damaged file " + file.string() + " (" + problem + ")");
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(entries->size());
  for (const auto& [key, value] : *entries) {
    std::string valueText;
    if (const auto* str = std::get_if<std::string>(&value))
      valueText = *str;
    else if (const auto* i = std::get_if<int32_t>(&value))
      appendNumber(valueText, *i);
    else
      appendNumber(valueText, std::get<float>(value));
    out.emplace_back(key, std::move(valueText));
  }
  return out;
}

}  // namespace Kestrune::Engine::PlayerPrefs
