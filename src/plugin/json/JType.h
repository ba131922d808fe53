// Kinds of JSON tokens. The values are stored as integers and never change.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kestrune::Plugin::Json {

enum class JType : int32_t {
  None = 0,  // JNone: the answer for a member that does not exist
  Null = 1,
  Bool = 2,
  Number = 3,
  String = 4,
  Object = 5,
  Array = 6,
};

// "None" … "Array", as the exception messages show them.
std::string_view KindName(JType type);

}  // namespace Kestrune::Plugin::Json
