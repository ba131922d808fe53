// The persistent key-value preferences of the player (volumes, account data, small toy settings).
// Values set are visible at once; Save() writes them to "prefs.txt" in the data folder, atomically.
// The store follows the data folder: after Paths::SetDataDir() the next call reads that folder's file,
// and unsaved changes made for the previous folder are dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrune::Engine::PlayerPrefs {

// Each entry has the type it was last set with; a get of another type gives the default.
void SetString(std::string_view key, std::string_view value);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetInt(std::string_view key, int32_t value);
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
void SetFloat(std::string_view key, float value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the entries when anything changed since the last load or save; false (logged) when the write failed.
bool Save();

// The file of the current data folder.
std::filesystem::path FilePath();

// The entries of any preferences file, in key order, each value as its text; nothing (logged) when the file is
// missing or damaged. For inspection tools: it does not touch the live store.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadFile(const std::filesystem::path& file);

}  // namespace Kestrune::Engine::PlayerPrefs
