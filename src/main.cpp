// The game's entry point: reads the command line, opens the window and runs the frame loop.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"

using namespace Kestrune;

namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;

int run(const Engine::LaunchOptions& options) {
  if (!options.dataDir.empty()) Engine::Paths::SetDataDir(options.dataDir);
  if (!options.assetDir.empty()) Engine::Paths::SetAssetDir(options.assetDir);
  if (options.seed) Engine::Random::Seed(*options.seed);

  Engine::Window window({.headless = options.headless});
  const bool paced = !options.headless && !options.fixedDt;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t frameStart = SDL_GetPerformanceCounter();

  for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (!window.PollEvents()) break;

    glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
    glClearColor(0.98f, 0.93f, 0.90f, 1.0f);  // the soft peach of the game's backgrounds
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool last = options.frames && frame + 1 == *options.frames;
    if (last && !options.screenshot.empty()) window.SaveScreenshot(options.screenshot);
    window.Present();

    if (paced) {
      // Vertical sync is off: sleep away what is left of the 60 Hz frame.
      const double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency);
      if (elapsed < kTargetFrameSeconds) SDL_Delay(Uint32((kTargetFrameSeconds - elapsed) * 1000.0));
      frameStart = SDL_GetPerformanceCounter();
    }
  }
  return 0;
}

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
  try {
    const int code = run(parsed.options);
    SDL_Quit();
    return code;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("[Main] ") + e.what());
    SDL_Quit();
    return 1;
  }
}
