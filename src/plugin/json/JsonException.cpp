/*
 * Turns the details of a failed operation into the fixed message texts of the two specific JSON
 * errors and hands each finished text to the base class.
 */
#include "plugin/json/JsonException.h"

#include "engine/core/Format.h"

namespace Kestrune::Plugin::Json {

// The switch has no default, so a value that matches no case leaves it and gets the last return.
std::string_view KindName(JType type) {
  switch (type) {
    case JType::None: return "None";
    case JType::Null: return "Null";
    case JType::Bool: return "Bool";
    case JType::Number: return "Number";
    case JType::String: return "String";
    case JType::Object: return "Object";
    case JType::Array: return "Array";
  }
  return "Unknown";
}

JInvalidTypeException::JInvalidTypeException(std::string_view operation, JType kind, std::string_view name)
    : JsonException(Engine::Format("Try to do {0}() on {1} token! (name=\"{2}\")", operation, KindName(kind), name)) {}

JIndexOutOfRangeException::JIndexOutOfRangeException(int64_t index, int64_t count, std::string_view name)
    : JsonException(Engine::Format("Index {0} out of array range! (count={1},name=\"{2}\")", index, count, name)) {}

}  // namespace Kestrune::Plugin::Json
