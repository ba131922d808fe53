// Whole-file helpers for the game's own files (save archive, cloud copies): read, write, delete, test
// existence and create folders. Writes are atomic (Engine::FileUtil) and create a missing folder first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Framework::FileHelper {

// The whole file; nothing when it is missing or unreadable (read errors are logged).
std::optional<std::string> ReadAllText(const std::filesystem::path& path);
// Replaces the file with `text` in one step, creating its folder when needed; false (logged) on failure.
bool WriteAllText(const std::filesystem::path& path, std::string_view text);
// True for an existing regular file.
bool Exists(const std::filesystem::path& path);
// True when the file is gone afterwards, also when it was never there.
bool Delete(const std::filesystem::path& path);

bool DirectoryExists(const std::filesystem::path& path);
// Creates the folder and its parents; true when it exists afterwards (false, logged, otherwise).
bool CreateDirectory(const std::filesystem::path& path);

}  // namespace Kestrune::Framework::FileHelper
