// Encrypted preferences over the engine's PlayerPrefs: the entry name is the MD5 hex of the key, the entry
// text the default-key cipher text of the value's text, so neither can be read or edited casually.
// Every Set writes the preferences to storage at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Plugin::Security::PlayerPrefsAES {

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int32_t value);
void SetLong(std::string_view key, int64_t value);
void SetFloat(std::string_view key, float value);
void SetDouble(std::string_view key, double value);
// Stored as "True" or "False".
void SetBool(std::string_view key, bool value);

// `opt` when the entry is missing or empty; nothing when it does not decrypt.
std::optional<std::string> GetString(std::string_view key, std::optional<std::string> opt = std::nullopt);
// `opt` when the entry is missing, does not decrypt or does not parse as the type.
int32_t GetInt(std::string_view key, int32_t opt = 0);
int64_t GetLong(std::string_view key, int64_t opt = 0);
float GetFloat(std::string_view key, float opt = 0.0f);
double GetDouble(std::string_view key, double opt = 0.0);
// "True" and "False" in any letter case.
bool GetBool(std::string_view key, bool opt = false);

}  // namespace Kestrune::Plugin::Security::PlayerPrefsAES
