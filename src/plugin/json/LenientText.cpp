/*
 * Turns text into a bool, an integer or a floating-point value, or into nothing when the text as a
 * whole does not fit. The number parsers share one template that trims blanks, drops a plus sign
 * and hands the rest to std::from_chars, so the locale plays no part. The functions keep no state
 * and work on views of the caller's text.
 */
#include "plugin/json/LenientText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Kestrune::Plugin::Json {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// `lower` must be in lower case already, since letters are folded in `text` alone.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// from_chars takes no '+'; a second sign after it must still be refused.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text, auto&&... format) {
  text = DropPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format...);
  // Text left over after the number is refused: "12abc" stops at 'a' and gives nothing. A value
  // out of range sets ec, as 2147483648 does for int32_t.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<bool> ParseLenientBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<int32_t> ParseLenientInt32(std::string_view text) { return ParseWhole<int32_t>(text); }

std::optional<int64_t> ParseLenientInt64(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<double> ParseLenientDouble(std::string_view text) {
  return ParseWhole<double>(text, std::chars_format::general);
}

std::optional<float> ParseLenientFloat(std::string_view text) {
  return ParseWhole<float>(text, std::chars_format::general);
}

}  // namespace Kestrune::Plugin::Json
