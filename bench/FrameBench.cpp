// CPU cost of one frame of a busy toy scene, headless: 2000 sprites, 200 text labels and 500 objects that
// move every frame, through the scene runtime and the scene renderer components. Timed: the frame's
// updates (Runtime::Step) plus the render submission (the components handing themselves to the renderer,
// then its sorting and batching); the GL calls are left out. Run: SDL_VIDEODRIVER=offscreen engine_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneRendering.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/core/Format.h"
#include "engine/core/Paths.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace {

using namespace Kestrune::Engine;

constexpr int kSprites = 2000;
constexpr int kLabels = 200;
constexpr int kMovers = 500;

// Bobs and turns like a fruit on a shelf.
class Bobber : public Copyable<Bobber> {
 public:
  explicit Bobber(float phase = 0.0f) : phase_(phase) {}

 protected:
  void Update() override {
    phase_ += Time::DeltaTime();
    const glm::vec3 p = transform().LocalPosition();
    transform().SetLocalPosition({p.x, p.y + 0.01f * std::sin(phase_ * 3.0f), 0.0f});
    transform().Rotate({0.0f, 0.0f, 90.0f * Time::DeltaTime()});
  }

 private:
  float phase_;
};

// The window for the GL context, the renderer and a runtime holding the scene; the scene goes before the
// context does.
struct BusyScene {
  Window window{WindowOptions{.headless = true}};
  Renderer renderer;
  std::filesystem::path atlasRoot = std::filesystem::temp_directory_path() / "kestrune-frame-bench";
  std::unique_ptr<ArtLibrary> art;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();

  BusyScene() {
    // The starter images packed as one atlas, the way a toy's sprites are.
    std::filesystem::create_directories(atlasRoot / "Atlas/Bench");
    for (const char* name : {"Panel", "Button", "Circle", "IconStar"})
      std::filesystem::copy_file(Paths::Asset(std::string("Image/Common/") + name + ".svg"),
                                 atlasRoot / "Atlas/Bench" / (std::string(name) + ".svg"),
                                 std::filesystem::copy_options::overwrite_existing);
    art = std::make_unique<ArtLibrary>(atlasRoot);
    const auto atlas = art->LoadAtlas("Bench", 0.25f);
    std::vector<std::shared_ptr<const Sprite>> kinds;
    for (const auto& [name, sprite] : atlas->sprites) kinds.push_back(sprite);

    runtime->SetFixedTimeStep(1.0f / 60.0f);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<CameraComponent>()->camera.orthographicSize = 9.6f;

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f), y(-9.0f, 9.0f), angle(0.0f, 360.0f);
    std::uniform_int_distribution<int> order(0, 9);
    for (int i = 0; i < kSprites; ++i) {
      const auto& kind = kinds[size_t(i) % kinds.size()];
      GameObject* piece = GameObject::Create("Piece");
      piece->transform().SetLocalPosition({x(random), y(random), 0.0f});
      piece->transform().SetLocalEulerAngles({0.0f, 0.0f, angle(random)});
      piece->transform().SetLocalScale(glm::vec3(0.4f / std::max(kind->Size().x, kind->Size().y)));
      auto* sprite = piece->AddComponent<SpriteRenderer>(kind);
      sprite->color = {1.0f, 1.0f, 1.0f, 0.9f};
      sprite->sortingOrder = order(random);
      if (i < kMovers) piece->AddComponent<Bobber>(float(i));
    }
    const char* words[] = {"Score {0}", "木鱼 ×{0}", "功德 +{0}", "Level {0}", "泡泡 {0} 個"};
    for (int i = 0; i < kLabels; ++i) {
      GameObject* label = GameObject::Create("Label");
      label->transform().SetLocalPosition({-4.0f + float(i % 4) * 2.6f, 9.0f - float(i / 4) * 0.36f, 0.0f});
      auto* text = label->AddComponent<TextMesh>(Format(words[i % 5], i * 37));
      text->fontSize = 32.0f;
      text->color = {0.3f, 0.3f, 0.4f, 1.0f};
      text->sortingOrder = 20;
    }
    // The first frame wakes everything, lays out the labels and rasterises their glyphs.
    Frame();
    renderer.Execute();
  }

  ~BusyScene() {
    runtime.reset();
    RenderResources::Release();
    std::error_code ec;
    std::filesystem::remove_all(atlasRoot, ec);
  }

  void Frame() {
    runtime->Step(1.0f / 60.0f);
    Submit();
  }

  void Submit() {
    renderer.BeginFrame(540, 960);
    benchmark::DoNotOptimize(SceneRendering::Submit(renderer));
    renderer.BuildBatches();
  }
};

// Updates and submission together: what one frame of this scene costs the CPU before the GL calls.
void BM_FrameOf2000Sprites200LabelsAnd500Movers(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.Frame();
  state.counters["sprites"] = scene.renderer.Stats().sprites;
  state.counters["texts"] = scene.renderer.Stats().texts;
  state.counters["quads"] = scene.renderer.Stats().quads;
}
BENCHMARK(BM_FrameOf2000Sprites200LabelsAnd500Movers)->Unit(benchmark::kMillisecond);

// The submission alone: the components' walk with its change signature, then sorting and batching.
void BM_SubmissionOf2000Sprites200Labels(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.Submit();
  state.counters["quads"] = scene.renderer.Stats().quads;
}
BENCHMARK(BM_SubmissionOf2000Sprites200Labels)->Unit(benchmark::kMillisecond);

}  // namespace
