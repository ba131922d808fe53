// Reads numbers and booleans out of free text the forgiving way the Opt… accessors of strings need:
// white space around, an optional sign, invariant '.' as decimal point. Nothing is returned for other text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrune::Plugin::Json {

std::optional<bool> ParseLenientBool(std::string_view text);        // "true"/"false" in any letter case
std::optional<int32_t> ParseLenientInt32(std::string_view text);    // decimal, within 32 bits
std::optional<int64_t> ParseLenientInt64(std::string_view text);    // decimal, within 64 bits
std::optional<double> ParseLenientDouble(std::string_view text);    // decimal or exponent form
std::optional<float> ParseLenientFloat(std::string_view text);

}  // namespace Kestrune::Plugin::Json
