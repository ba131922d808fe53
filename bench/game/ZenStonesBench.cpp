// CPU cost of one frame of a tall zen pile: the "ZenStones" scene on a headless App with 150 stones resting
// on the sand while one more falls onto them, knocks and settles; every 90 frames a stone from the pile is
// lifted back to the top to fall again. Timed: the frame's updates, both physics steps with their
// contacts, the canvas pass and the render submission (sorted and batched; the GL calls are left out).
// Run: SDL_VIDEODRIVER=offscreen game_bench --benchmark_filter=ZenStones
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/components/SceneRendering.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/zenstones/Sassizen.h"

namespace {

using Kestrune::Engine::App;
using Kestrune::Game::Sassizen;
using Kestrune::Game::SassizenItem;

constexpr int kResting = 150;
constexpr int kFramesPerDrop = 90;

void frame(App& app) {
  app.RunFrame();
  Kestrune::Engine::Renderer& renderer = app.GetRenderer();
  renderer.BeginFrame(app.GetWindow().DrawableWidth(), app.GetWindow().DrawableHeight());
  Kestrune::Engine::SceneSubmission submission = Kestrune::Engine::SceneRendering::Submit(renderer);
  App::OnDraw().Run(renderer, submission.signature);
  renderer.BuildBatches();
}

void BM_ZenStonesPileFrame(benchmark::State& state) {
  Kestrune::Engine::LaunchOptions options;
  options.headless = true;
  options.scene = "ZenStones";
  options.fixedDt = 1.0 / 60.0;
  options.seed = 3;
  auto app = std::make_unique<App>(options);
  App::SetRenderInterval(1 << 30);
  for (int i = 0; i < 3; ++i) app->RunFrame();
  Sassizen* zen = Sassizen::Inst();
  if (!zen || zen->Stones.empty()) {
    state.SkipWithError("the ZenStones scene did not start");
    return;
  }

  // Small stones in loose rows above the sand; they have had their turn, so they ask for no others.
  std::vector<SassizenItem*> pile;
  for (int i = 0; i < kResting; ++i) {
    Kestrune::Engine::GameObject* stone = Kestrune::Engine::Instantiate(zen->Stones[size_t(i) % zen->Stones.size()]);
    if (!stone) continue;
    stone->transform().SetPosition({-2.2f + 0.73f * float(i % 7), 1.4f + 0.42f * float(i / 7), 0.0f});
    stone->transform().SetLocalScale(glm::vec3(0.45f));
    auto* item = stone->GetComponent<SassizenItem>();
    item->isAddStone = true;
    item->Drop();
    pile.push_back(item);
  }
  for (int i = 0; i < 900; ++i) frame(*app);  // settled, most of them asleep

  int64_t frames = 0;
  size_t next = 0;
  std::vector<double> frameMs;
  for (auto _ : state) {
    if (frames % kFramesPerDrop == 0 && !pile.empty()) {
      SassizenItem* falling = pile[next++ % pile.size()];
      falling->transform().SetPosition({0.0f, 9.0f, 0.0f});
      falling->Rigidbody->SetVelocity(glm::vec3(0.0f));
      falling->Rigidbody->WakeUp();
    }
    const auto start = std::chrono::steady_clock::now();
    frame(*app);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++frames;
  }
  state.counters["stones"] = double(pile.size());
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) {
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
  }
  App::SetRenderInterval(1);
}
BENCHMARK(BM_ZenStonesPileFrame)->Unit(benchmark::kMillisecond);

}  // namespace
