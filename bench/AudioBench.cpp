// The mixer's cost: CPU time to mix one second of audio with 32 voices playing, in the block size the SDL
// device asks for. The "realtime" counter says how many seconds of audio one second of CPU mixes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {
using namespace Kestrune::Engine;

AudioClipPtr toneClip(double hz, int channels) {
  std::vector<float> samples(size_t(kMixRate) * size_t(channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(0.1 * std::sin(6.283185307179586 * hz * double(i / size_t(channels)) / kMixRate));
  return std::make_shared<AudioClip>("tone", channels, kMixRate, std::move(samples));
}

void BM_Mix32Voices(benchmark::State& state) {
  const bool pitched = state.range(0) != 0;
  Mixer mixer;
  for (int i = 0; i < 32; ++i)
    mixer.Play(toneClip(220.0 + 10.0 * i, 1 + i % 2),
               {.volume = 0.5f, .pan = float(i % 5) * 0.4f - 0.8f, .pitch = pitched ? 0.75f + 0.02f * i : 1.0f,
                .loop = true});
  constexpr size_t kBlock = 512;
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    for (size_t done = 0; done < size_t(kMixRate); done += kBlock) mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1)->ArgName("pitched")->Unit(benchmark::kMillisecond);

// What loading a long sound costs the first time it is played.
void BM_SynthesizeBell(benchmark::State& state) {
  const char* bell =
      "peak -6\nnote E5\necho 0.17 0.22 2500\n"
      "layer\nosc sine\nfm 3.5 2.2 -> 0.2 in 1.0\nenv exp 0.002 1.8\n"
      "layer\nosc sine\npitch x0.5\nenv exp 0.01 2.2\ngain -12\n";
  for (auto _ : state) benchmark::DoNotOptimize(SynthesizeText(bell, "Bell.sfx"));
}
BENCHMARK(BM_SynthesizeBell)->Unit(benchmark::kMillisecond);

}  // namespace
