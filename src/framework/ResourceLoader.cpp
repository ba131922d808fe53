/*
 * Turns an asset name into shared, cached bytes. Load first rejects names that leave the asset
 * folder, then looks in the cache, and only then probes the disk for the name and its extensions.
 * Only successful loads are stored, so a failed name is searched for and logged again on the next
 * call.
 */
#include "framework/ResourceLoader.h"

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Kestrune::Framework::ResourceLoader {
namespace fs = std::filesystem;
namespace {

// Keyed by the full path, so pointing the asset folder elsewhere never answers a stale entry.
std::unordered_map<std::string, std::shared_ptr<const std::string>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const std::string>> entries;
  return entries;
}

// Asset paths come from data as well as code (icon names, sound paths): keep them inside the folder.
bool staysInsideAssets(std::string_view path) {
  // A null character is refused because file calls taking C strings stop there and would open a
  // different name from the one checked here.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Compares whole segments: "a/../b" splits into "a", ".." and "b" and is refused, while "a..b"
    // is one ordinary segment and passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> find(const fs::path& base) {
  if (Engine::FileUtil::Exists(base)) return base;
  for (std::string_view extension : kExtensions) {
    fs::path candidate = base;
    // Appends to the name and replaces nothing: "icon.v2" becomes "icon.v2.json".
    candidate += extension;
    if (Engine::FileUtil::Exists(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const std::string> Load(std::string_view path) {
  if (!staysInsideAssets(path)) {
    Engine::Log::Error("[ResourceLoader] Rejected resource path outside the asset folder: \"" +
                       std::string(path.substr(0, path.find('\0'))) + "\"");
    return nullptr;
  }
  const fs::path base = Engine::Paths::Asset(fs::path(path));
  auto& entries = cache();
  // The key is the path before any extension is added, so "Client/Config" and "Client/Config.json"
  // are cached as two entries even when they lead to the same file.
  if (auto it = entries.find(base.string()); it != entries.end()) return it->second;

  const std::optional<fs::path> file = find(base);
  if (!file) {
    Engine::Log::Error("[ResourceLoader] Resource not found: " + std::string(path) + " (in " +
                       Engine::Paths::AssetDir().string() + ")");
    return nullptr;
  }
  std::optional<std::string> bytes = Engine::FileUtil::ReadAllText(*file);
  if (!bytes) {
    Engine::Log::Error("[ResourceLoader] Can not load resource " + std::string(path));
    return nullptr;
  }
  auto loaded = std::make_shared<const std::string>(std::move(*bytes));
  entries.emplace(base.string(), loaded);
  return loaded;
}

// Drops only the cache's references; bytes a caller still holds stay valid.
void ClearCache() { cache().clear(); }

}  // namespace Kestrune::Framework::ResourceLoader
