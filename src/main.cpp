// The game's entry point: reads the command line, builds the App and runs its loop.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Log.h"

using namespace Kestrune;

namespace {

// Until the game's own first scene exists, the window opens on the engine's demo.
constexpr const char* kDefaultScene = "EngineDemo";

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = Engine::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrune: %s\n%s", parsed.error.c_str(), Engine::LaunchOptionsHelp());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(Engine::LaunchOptionsHelp(), stdout);
    return 0;
  }
  Engine::LaunchOptions options = parsed.options;
  if (options.scene.empty()) options.scene = kDefaultScene;

  int code = 1;
  try {
    Engine::App app(options);
    code = app.Run();
  } catch (const Engine::AppError& e) {
    std::fprintf(stderr, "kestrune: %s\n", e.what());
    code = 2;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("[Main] ") + e.what());
    code = 1;
  }
  SDL_Quit();
  return code;
}
