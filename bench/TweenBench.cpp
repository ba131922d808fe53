// The tween update of a busy frame: 5000 transforms moving and 500 float properties, every tween running
// (endless yoyo loops), stepped at 60 frames a second. The goal is well under 2 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweens.h"

namespace {

using namespace Kestrune::Engine;

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenFrame(benchmark::State& state) {
  TweenManager& tweens = TweenManager::Instance();
  tweens.Reset();
  const int movers = int(state.range(0));
  const int floats = int(state.range(1));

  std::vector<std::unique_ptr<GameObject>> objects;  // detached: no scene is needed to move them
  objects.reserve(size_t(movers));
  for (int i = 0; i < movers; ++i) {
    objects.push_back(std::make_unique<GameObject>("Mover"));
    DOMove(objects.back()->transform(), glm::vec3(float(i % 100), float(i / 100), 0.0f), 1.0f + float(i % 7) * 0.1f)
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }
  std::vector<float> values(size_t(floats), 0.0f);
  for (int i = 0; i < floats; ++i) {
    float* value = &values[size_t(i)];
    To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Update(kFrame, kFrame);  // the first frame starts them and reads their start values

  for (auto _ : state) tweens.Update(kFrame, kFrame);

  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * (movers + floats));
  tweens.Reset();
}
BENCHMARK(BM_TweenFrame)->Args({5000, 500})->Unit(benchmark::kMicrosecond);

}  // namespace
