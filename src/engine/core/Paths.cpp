#include "engine/core/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"


namespace Kestrune::Engine::Paths {
namespace fs = std::filesystem;
namespace {

fs::path executableDir() {
  std::error_code ec;
  // This link names the running binary, whatever the working directory is. On failure the empty
  // result makes the caller test a relative "assets".
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// KESTRUNE_ASSETS, else the installed assets beside the program (prefix/bin and prefix/share/kestrune,
// wherever the prefix was moved), else an assets folder beside it, else, for the build tree's own program
// only, the sources' assets. Never the working directory: a stray folder there must not change the game.
fs::path defaultAssetDir() {
  if (const char* env = std::getenv("KESTRUNE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = executableDir();
  const fs::path installed = exe.parent_path() / "share" / "kestrune";
  if (fs::is_directory(installed, ec)) return installed;
  if (const fs::path beside = exe / "assets"; fs::is_directory(beside, ec)) return beside;
  if (fs::equivalent(exe, KESTRUNE_BUILD_BIN_DIR, ec)) return KESTRUNE_SOURCE_ASSET_DIR;
  return installed;  // missing: the start-up says so
}

fs::path defaultDataDir() {
  // SDL's per-user folder of the game, made if missing. With no maker folder above it this is
  // $XDG_DATA_HOME/kestrune (or ~/.local/share/kestrune), the folder the players' saves are in.
  if (char* pref = SDL_GetPrefPath("", "kestrune")) {
    // Copied so that SDL's buffer can be freed at once; the loop below then turns "/x/kestrune/"
    // into "/x/kestrune".
    std::string dir(pref);
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  Log::Warning(std::string("[Paths] No per-user folder from SDL: ") + SDL_GetError());
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "kestrune";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/kestrune";
  return fs::current_path() / "kestrune-data";
}

struct State {
  fs::path assets;
  fs::path data;
  bool dataReady = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

const fs::path& AssetDir() {
  State& s = state();
  if (s.assets.empty()) {
    s.assets = defaultAssetDir();
    Log::Info("[Paths] Assets from " + s.assets.string());
  }
  return s.assets;
}

void SetAssetDir(fs::path dir) { state().assets = std::move(dir); }

const fs::path& DataDir() {
  State& s = state();
  if (s.data.empty()) s.data = defaultDataDir();
  if (!s.dataReady) {
    std::error_code ec;
    fs::create_directories(s.data, ec);
    if (ec) Log::Error("[Paths] Can not create data folder " + s.data.string() + ": " + ec.message());
    // Set even after a failure: the error is logged once, and creation is tried again only after
    // SetDataDir.
    s.dataReady = true;
  }
  return s.data;
}

void SetDataDir(fs::path dir) {
  state().data = std::move(dir);
  state().dataReady = false;
}

fs::path Asset(const fs::path& relative) { return AssetDir() / relative; }

}  // namespace Kestrune::Engine::Paths
