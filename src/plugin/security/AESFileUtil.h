// Whole files holding Base64 AES cipher text (the save archive and its backup). Writes are atomic, so a
// crash leaves the old file or the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Plugin::Security::AESFileUtil {

// Nothing when the file is missing or does not decrypt (logged).
std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::string_view key, std::string_view iv);
// False (logged) when encrypting or writing failed; the old file is then untouched.
bool WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key, std::string_view iv);

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                 std::string_view iv);
bool WriteAllBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string_view key,
                   std::string_view iv);

}  // namespace Kestrune::Plugin::Security::AESFileUtil
