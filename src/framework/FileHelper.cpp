/*
 * File operations over Engine::FileUtil and std::filesystem that report failure through their
 * results, with writing going through CreateDirectory first.
 */
#include "framework/FileHelper.h"

#include <system_error>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework::FileHelper {
namespace fs = std::filesystem;

std::optional<std::string> ReadAllText(const fs::path& path) { return Engine::FileUtil::ReadAllText(path); }

bool WriteAllText(const fs::path& path, std::string_view text) {
  // A bare file name has no parent, and creating an empty path would fail, so that case skips this
  // step.
  if (path.has_parent_path() && !CreateDirectory(path.parent_path())) return false;
  return Engine::FileUtil::WriteAllText(path, text);
}

bool Exists(const fs::path& path) { return Engine::FileUtil::Exists(path); }

bool Delete(const fs::path& path) { return Engine::FileUtil::Delete(path); }

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectory(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories also returns false when the folder already exists, so its result is ignored
  // and the folder itself is checked.
  if (!ec && DirectoryExists(path)) return true;
  Engine::Log::Error("[FileHelper] Can not create folder " + path.string() + ": " +
                     (ec ? ec.message() : std::string("a file is in the way")));
  return false;
}

}  // namespace Kestrune::Framework::FileHelper
