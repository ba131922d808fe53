// Errors of the JSON model: one base for everything (including malformed text) and the two kinds with
// fixed messages that callers and logs recognise.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plugin/json/JType.h"

namespace Kestrune::Plugin::Json {

class JsonException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation asked of a token of the wrong kind, or a value that cannot become a token.
class JInvalidTypeException : public JsonException {
 public:
  using JsonException::JsonException;
  // "Try to do {op}() on {kind} token! (name=\"{name}\")"
  JInvalidTypeException(std::string_view operation, JType kind, std::string_view name);
};

class JIndexOutOfRangeException : public JsonException {
 public:
  // "Index {index} out of array range! (count={count},name=\"{name}\")"
  JIndexOutOfRangeException(int64_t index, int64_t count, std::string_view name);
};

}  // namespace Kestrune::Plugin::Json
