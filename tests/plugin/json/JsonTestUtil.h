// Small helpers shared by the JSON model tests.
#pragma once

#include <string>

#include "plugin/json/Json.h"

namespace Kestrune::Plugin::Json::Test {

// The message of the JsonException the call throws, or "<no error>".
template <typename F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const JsonException& error) {
    return error.what();
  }
  return "<no error>";
}

inline JTokenPtr ParseOrDie(std::string_view text) {
  auto token = JToken::Parse(text);
  if (!token) throw JsonException("no token in text");
  return token;
}

}  // namespace Kestrune::Plugin::Json::Test
