// Whole-file reads and crash-safe whole-file writes, for preferences, the save archive and its backup.
// A write replaces the file atomically: after a crash or a failed write the old file or the new one is
// there, never a torn mix of both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Engine::FileUtil {

// The whole file, byte for byte; nothing when it is missing or cannot be read (read errors are logged).
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// Writes `bytes` to a temporary file in the same folder, syncs it and renames it over `path`, then syncs
// the folder. On failure logs the reason and returns false; the old file is then untouched and no temporary
// file is left behind (a failure to sync the folder after the rename also returns false, though the new
// content is then already in place).
bool WriteAllText(const std::filesystem::path& path, std::string_view bytes);

// True when `path` is an existing regular file (or a link to one).
bool Exists(const std::filesystem::path& path);
// Removes the temporaries that interrupted WriteAllText calls for `path` left beside it (".<name>.tmp.*"),
// and nothing else; returns how many. For the start of a program, before it writes that file itself.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Removes the file; true when it is gone afterwards (also when it was never there).
bool Delete(const std::filesystem::path& path);

}  // namespace Kestrune::Engine::FileUtil
