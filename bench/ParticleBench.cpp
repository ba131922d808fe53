// CPU cost of particles per frame, headless: 20 systems each keeping about 200 particles alive (a rate of 200
// a second, one-second lives, colour, size and spin over each life, half of them in world space), updated
// by the scene runtime and submitted through the scene renderer; the GL calls are left out.
// Run: SDL_VIDEODRIVER=offscreen engine_bench --benchmark_filter=Particle
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Window.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Paths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace {

using namespace Kestrune::Engine;

constexpr int kSystems = 20;
constexpr int kParticlesEach = 200;
constexpr float kFrame = 1.0f / 60.0f;

// The window for the GL context, the renderer and a runtime holding the emitters; they go before the context.
struct ParticleScene {
  Window window{WindowOptions{.headless = true}};
  Renderer renderer;
  ArtLibrary art{Paths::AssetDir()};
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  std::vector<ParticleSystem*> systems;

  ParticleScene() {
    runtime->SetFixedTimeStep(kFrame);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<CameraComponent>();
    const auto sparkle = art.LoadSprite("Image/Effect/Sparkle", {.scale = 0.25f});

    ParticleSystemDef def;
    def.rateOverTime = float(kParticlesEach);
    def.maxParticles = kParticlesEach;
    def.startLifetime = 1.0f;
    def.startSpeed = MinMax(0.5f, 2.0f);
    def.startSize = MinMax(0.1f, 0.3f);
    def.startRotation = MinMax(0.0f, 360.0f);
    def.rotationOverLifetime = MinMax(-90.0f, 90.0f);
    def.startColor = {Color(1.0f, 0.85f, 0.9f, 1.0f), Color(0.8f, 0.9f, 1.0f, 1.0f)};
    def.gravityModifier = 0.1f;
    def.shape = {.type = ParticleShapeType::Circle, .radius = 0.3f};
    def.colorOverLifetime.keys = {{0.0f, Color(1, 1, 1, 0)}, {0.1f, Color(1.0f)}, {0.7f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}};
    def.sizeOverLifetime.keys = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.4f}};
    for (int i = 0; i < kSystems; ++i) {
      def.simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
      def.seed = uint32_t(i + 1);
      GameObject* emitter = GameObject::Create("Emitter");
      emitter->transform().SetPosition({float(i % 4) - 1.5f, float(i / 4) * 1.6f - 3.2f, 0.0f});
      ParticleSystem* ps = emitter->AddComponent<ParticleSystem>(def);
      ps->sprite = sparkle;
      systems.push_back(ps);
    }
    // Two seconds in, every system holds its full share.
    for (int frame = 0; frame < 120; ++frame) runtime->Step(kFrame);
  }

  ~ParticleScene() {
    runtime.reset();
    RenderResources::Release();
  }

  void Submit() {
    renderer.BeginFrame(540, 960);
    benchmark::DoNotOptimize(SceneRendering::Submit(renderer));
    renderer.BuildBatches();
  }

  int Alive() const {
    int alive = 0;
    for (const ParticleSystem* ps : systems) alive += ps->ParticleCount();
    return alive;
  }
};

// Simulation alone: ageing, moving and emitting, through the runtime's late updates.
void BM_ParticleUpdate20x200(benchmark::State& state) {
  ParticleScene scene;
  for (auto _ : state) scene.runtime->Step(kFrame);
  state.counters["particles"] = scene.Alive();
}
BENCHMARK(BM_ParticleUpdate20x200)->Unit(benchmark::kMicrosecond);

// The frame's whole CPU share: update, then one sprite per particle handed in, sorted and batched.
void BM_ParticleFrame20x200(benchmark::State& state) {
  ParticleScene scene;
  for (auto _ : state) {
    scene.runtime->Step(kFrame);
    scene.Submit();
  }
  state.counters["particles"] = scene.Alive();
  state.counters["sprites"] = scene.renderer.Stats().sprites;
}
BENCHMARK(BM_ParticleFrame20x200)->Unit(benchmark::kMicrosecond);

}  // namespace
