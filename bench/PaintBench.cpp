// The painting surface under a fast finger: a full-screen 1080 x 1920 picture painted by a stroke that
// sweeps the screen in zig-zags of 400 pixels a frame (a flick) and of 2200 (corner to corner every frame),
// with chalk and with the sponge. Each
// iteration is one frame: the frame's stretch of stroke laid out as stamps and drawn into the picture.
// Waiting for the GPU is left out; the goal is under 1 ms of CPU a frame.
// Run: SDL_VIDEODRIVER=offscreen paint_bench
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Window.h"
#include "engine/paint/PaintCanvas.h"

namespace {

using namespace Kestrune::Engine;

struct Board {
  Window window{WindowOptions{.headless = true}};
  PaintCanvas canvas{1080, 1920};
};

Board& board() {
  static Board b;
  return b;
}

// Bounces a point around the picture at `speed` pixels a frame.
struct Sweep {
  glm::vec2 at{40.0f, 40.0f};
  glm::vec2 way = glm::normalize(glm::vec2(0.83f, 0.56f));
  glm::vec2 Next(float speed) {
    at += way * speed;
    for (int axis = 0; axis < 2; ++axis) {
      const float limit = axis == 0 ? 1080.0f : 1920.0f;
      if (at[axis] < 0.0f || at[axis] > limit) {
        way[axis] = -way[axis];
        at[axis] = std::clamp(at[axis], 0.0f, limit);
      }
    }
    return at;
  }
};

void strokeFrames(benchmark::State& state, PaintMode mode) {
  const float speed = float(state.range(0));
  PaintCanvas& canvas = board().canvas;
  canvas.mode = mode;
  canvas.brushSize = 24.0f;
  canvas.eraseSize = 120.0f;
  canvas.color = {0.95f, 0.9f, 0.6f, 1.0f};
  Sweep sweep;
  canvas.BeginStroke(sweep.at);
  int frames = 0;
  size_t stamps = 0;
  for (auto _ : state) {
    canvas.StrokeTo(sweep.Next(speed));
    stamps += canvas.Pending().size();
    canvas.Flush();
    if (++frames % 60 == 0) {
      state.PauseTiming();
      glFinish();  // the GPU keeps up as a presented frame's fence would make it
      state.ResumeTiming();
    }
  }
  canvas.EndStroke();
  glFinish();
  state.counters["stamps/frame"] = benchmark::Counter(double(stamps) / std::max(frames, 1));
}

void BM_ChalkStrokeFullScreen(benchmark::State& state) { strokeFrames(state, PaintMode::Brush); }
void BM_SpongeStrokeFullScreen(benchmark::State& state) { strokeFrames(state, PaintMode::Erase); }

BENCHMARK(BM_ChalkStrokeFullScreen)->Arg(400)->Arg(2200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpongeStrokeFullScreen)->Arg(400)->Arg(2200)->Unit(benchmark::kMicrosecond);

}  // namespace
