// CPU cost of one frame of a full merge-fruit box: the "Watermelon" scene on a headless App with 50 to 300 fruits
// resting in the box (kept from merging) while 10 more fall onto them in equal pairs and merge, with their
// bursts, record rings and grow tweens. Timed: the frame's updates, the
// 2D physics step with its contacts, the canvas pass, and the render submission (the scene's cameras and
// canvases handed to the renderer, sorted and batched); the GL calls are left out. Every 60 frames the
// merged fruits are taken out and five new pairs dropped in, so the box stays as full. One iteration is
// one frame.
// Run: SDL_VIDEODRIVER=offscreen game_bench --benchmark_filter=Watermelon
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/components/SceneRendering.h"
#include "game/watermelon/Block_Watermelon.h"
#include "game/watermelon/WatermelonManager.h"

namespace {

using Kestrune::Engine::App;
using Kestrune::Game::Block_Watermelon;
using Kestrune::Game::WatermelonManager;

constexpr int kPairs = 5;
constexpr int kFramesPerRound = 60;

void frame(App& app) {
  app.RunFrame();
  Kestrune::Engine::Renderer& renderer = app.GetRenderer();
  renderer.BeginFrame(app.GetWindow().DrawableWidth(), app.GetWindow().DrawableHeight());
  Kestrune::Engine::SceneSubmission submission = Kestrune::Engine::SceneRendering::Submit(renderer);
  App::OnDraw().Run(renderer, submission.signature);
  renderer.BuildBatches();
}

void dropPairs(WatermelonManager& manager) {
  for (int pair = 0; pair < kPairs; ++pair) {
    const float x = -360.0f + 180.0f * float(pair);
    manager.CreateBlock(3, {x - 40.0f, 320.0f, 0.0f}, false);
    manager.CreateBlock(3, {x + 40.0f, 320.0f, 0.0f}, false);
  }
}

void BM_WatermelonFullBoxFrame(benchmark::State& state) {
  Kestrune::Engine::LaunchOptions options;
  options.headless = true;
  options.scene = "Watermelon";
  options.fixedDt = 1.0 / 60.0;
  options.seed = 7;
  auto app = std::make_unique<App>(options);
  App::SetRenderInterval(1 << 30);  // the loop's own drawing off: frame() submits without the GL calls
  for (int i = 0; i < 3; ++i) app->RunFrame();
  WatermelonManager* manager = WatermelonManager::Inst();
  if (!manager) {
    state.SkipWithError("the Watermelon scene did not start");
    return;
  }

  // Cherries and strawberries in rows; they never merge, so the pile stays as it settles.
  const int resting = int(state.range(0));
  for (int i = 0; i < resting; ++i) {
    const float x = -430.0f + 86.0f * float(i % 11);
    const float y = -840.0f + 95.0f * float(i / 11);
    if (Block_Watermelon* block = manager->CreateBlock(i % 3 == 0 ? 1 : 0, {x, y, 0.0f}, false))
      block->canCollision = false;
  }
  for (int i = 0; i < 300; ++i) frame(*app);

  int64_t frames = 0;
  std::vector<double> frameMs;
  for (auto _ : state) {
    if (frames % kFramesPerRound == 0) {
      for (Block_Watermelon* block : manager->Blocks())
        if (block->canCollision) block->Remove();  // last round's merged fruits
      dropPairs(*manager);
    }
    const auto start = std::chrono::steady_clock::now();
    frame(*app);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++frames;
  }
  state.counters["fruits"] = double(manager->Blocks().size());
  // The aim is about the slow frames, not the mean: the 99th percentile of one frame's CPU time.
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) {
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
  }
  App::SetRenderInterval(1);
}
// 50 to 300 resting fruits; past about 200 the pile reaches above the box's rim.
BENCHMARK(BM_WatermelonFullBoxFrame)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
