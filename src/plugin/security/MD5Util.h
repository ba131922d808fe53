// MD5 digests as 32 lower-case hex digits: the entry names of the encrypted preferences and file checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Plugin::Security::MD5Util {

std::string GetMD5(const std::vector<uint8_t>& bytes);
// Of the UTF-8 bytes of `text`.
std::string GetMD5(std::string_view text);
// Of the file's bytes; nothing (logged) when it can not be read.
std::optional<std::string> GetMD5ForFile(const std::filesystem::path& filePath);

// Ordinal comparison ignoring the case of ASCII letters (enough for hex digests).
bool EqualIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Kestrune::Plugin::Security::MD5Util
