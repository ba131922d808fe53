// Format("{0} of {1}", a, b): fills numbered placeholders with the text of the arguments.
// Used for every "{0}" text of the game (log lines, exception messages, localised texts).
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace Kestrune::Engine {

namespace detail {

inline std::string FormatArg(std::string_view s) { return std::string(s); }
inline std::string FormatArg(const std::string& s) { return s; }
inline std::string FormatArg(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string FormatArg(char c) { return std::string(1, c); }
inline std::string FormatArg(bool b) { return b ? "True" : "False"; }

template <std::integral T>
std::string FormatArg(T value) {
  std::array<char, 24> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), end);
}

template <std::floating_point T>
std::string FormatArg(T value) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), end);
}

std::string FormatImpl(std::string_view text, const std::string* args, size_t count);

}  // namespace detail

// "{n}" is replaced by argument n; "{{" and "}}" are literal braces; an unknown index stays as written.
template <typename... Args>
std::string Format(std::string_view text, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return detail::FormatImpl(text, nullptr, 0);
  } else {
    const std::array<std::string, sizeof...(Args)> texts{detail::FormatArg(args)...};
    return detail::FormatImpl(text, texts.data(), texts.size());
  }
}

}  // namespace Kestrune::Engine
