// Frame CPU of every toy of the list, one row each: the toy's scene on a headless App (no client) played
// by the same seeded random fingers, tilts and shakes for 1,200 frames at a fixed 1/60 s after a second
// of settling. Timed per frame: the updates, both physics worlds with their contacts, routines and tweens,
// the canvas pass, and the render submission (cameras and canvases handed to the renderer, sorted and
// batched); the GL calls are left out. Reported: the median, the 99th percentile and the slowest frame.
// The aim is a 99th percentile under 2 ms for every toy. A toy joins by registering its scene.
// Run: SDL_VIDEODRIVER=offscreen toys_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/components/SceneRendering.h"
#include "engine/input/Input.h"
#include "engine/input/TouchEvents.h"
#include "game/ToyKit.h"
#include "game/everytoy/ToyScenes.h"

namespace {

using Kestrune::Engine::App;

constexpr int kSettleFrames = 60;
constexpr int kFrames = 1200;

// The frame as the App runs it, then the render submission the App would make without its GL calls.
void frame(App& app) {
  app.RunFrame();
  Kestrune::Engine::Renderer& renderer = app.GetRenderer();
  renderer.BeginFrame(app.GetWindow().DrawableWidth(), app.GetWindow().DrawableHeight());
  Kestrune::Engine::SceneSubmission submission = Kestrune::Engine::SceneRendering::Submit(renderer);
  App::OnDraw().Run(renderer, submission.signature);
  renderer.BuildBatches();
}

// A player's fingers, the same for every toy: taps, drags, holds and two-finger moves below the in-game
// bar, now and then a tilt or a shake. One call a frame.
class ScriptedPlayer {
 public:
  void Step() {
    if (--wait_ > 0) return;
    const auto at = [this] {
      return glm::vec2(uniform(60.0f, 1020.0f), uniform(80.0f, 1700.0f)) *
             (float(Kestrune::Engine::Input::ScreenHeight()) / 1920.0f);
    };
    if (down_ > 0) {
      // Moving on towards the target; every finger up together once the gesture's frames are over.
      --down_;
      for (int f = 1; f <= fingers_; ++f) {
        pos_[f] += step_[f];
        Kestrune::Engine::Testing::PushFinger(down_ > 0 ? SDL_FINGERMOTION : SDL_FINGERUP, pos_[f], f);
      }
      wait_ = down_ > 0 ? 1 : 1 + int(random_() % 20);
      return;
    }
    const unsigned pick = random_() % 20;
    if (pick < 17) {
      fingers_ = pick < 15 ? 1 : 2;
      const int frames = pick < 6 ? 1 : 2 + int(random_() % 40);  // a tap, or a drag or hold of some length
      for (int f = 1; f <= fingers_; ++f) {
        pos_[f] = at();
        step_[f] = pick < 10 ? (at() - pos_[f]) / float(frames) : glm::vec2(0.0f);
        Kestrune::Engine::Testing::PushFinger(SDL_FINGERDOWN, pos_[f], f);
      }
      down_ = frames;
      wait_ = 1;
    } else if (pick < 19) {
      Kestrune::Engine::Input::SetTilt({uniform(-1.0f, 1.0f), uniform(-1.0f, 0.0f)});
      wait_ = 1 + int(random_() % 30);
    } else {
      Kestrune::Engine::Input::Shake();
      wait_ = 30;
    }
  }

 private:
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  std::mt19937 random_{1234};
  int wait_ = 1;
  int down_ = 0;
  int fingers_ = 1;
  glm::vec2 pos_[3]{};
  glm::vec2 step_[3]{};
};

double percentile(const std::vector<double>& sorted, int percent) {
  return sorted[std::min(sorted.size() - 1, sorted.size() * size_t(percent) / 100)];
}

void BM_Toy(benchmark::State& state, const std::string& scene) {
  Kestrune::Engine::LaunchOptions options;
  options.headless = true;
  options.scene = scene;
  options.fixedDt = 1.0 / 60.0;
  options.seed = 7;
  Kestrune::Game::SetVideoAnswer(true);
  auto app = std::make_unique<App>(options);
  App::SetRenderInterval(1 << 30);  // the loop's own drawing off: frame() submits without the GL calls
  ScriptedPlayer player;
  for (int i = 0; i < kSettleFrames; ++i) {
    player.Step();
    frame(*app);
  }
  std::vector<double> frameMs;
  frameMs.reserve(kFrames);
  for (auto _ : state) {
    player.Step();
    const auto start = std::chrono::steady_clock::now();
    frame(*app);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frameMs.push_back(seconds * 1000.0);
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["p50_ms"] = percentile(frameMs, 50);
  state.counters["p99_ms"] = percentile(frameMs, 99);
  state.counters["max_ms"] = frameMs.back();
  app.reset();
  App::SetRenderInterval(1);
  Kestrune::Engine::Input::Reset();
  Kestrune::Game::SetVideoAnswer(Kestrune::Game::VideoAnswer{});
}

}  // namespace

// The toys are known once every scene has registered, which is after static initialisation.
int main(int argc, char** argv) {
  for (const std::string& toy : Kestrune::Game::Testing::ToyScenes())
    benchmark::RegisterBenchmark(("Toy/" + toy).c_str(), BM_Toy, toy)
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
