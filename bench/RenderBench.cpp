// Renderer cost per frame, headless (SDL's offscreen driver, Mesa): 2000 sprites from one atlas with mixed
// sorting orders and 200 cached text labels over two cameras. Submission (our CPU: draws, sorting, batching)
// and the whole frame with its GL calls are timed apart; waiting for the picture is left out.
// Run: SDL_VIDEODRIVER=offscreen render_bench
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/core/Format.h"
#include "engine/core/Paths.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace {

using namespace Kestrune::Engine;

constexpr int kSprites = 2000;
constexpr int kLabels = 200;

// Everything a frame needs, built once: window, renderer, an atlas of the starter art, labels.
struct Scene {
  Window window{WindowOptions{.headless = true}};
  Renderer renderer;
  RenderTarget target{540, 960};
  std::filesystem::path atlasRoot = std::filesystem::temp_directory_path() / "kestrune-render-bench";
  std::unique_ptr<ArtLibrary> art;
  std::shared_ptr<const SpriteAtlas> atlas;
  std::unique_ptr<Font> font;
  std::vector<SpriteDraw> sprites;
  std::vector<std::unique_ptr<TextLayout>> labels;
  std::vector<glm::mat4> labelModels;
  Camera world, ui;

  Scene() {
    // The starter images, packed as one atlas the way a toy's sprites are.
    std::filesystem::create_directories(atlasRoot / "Atlas/Bench");
    for (const char* name : {"Panel", "Button", "Circle", "IconStar"})
      std::filesystem::copy_file(Paths::Asset(std::string("Image/Common/") + name + ".svg"),
                                 atlasRoot / "Atlas/Bench" / (std::string(name) + ".svg"),
                                 std::filesystem::copy_options::overwrite_existing);
    art = std::make_unique<ArtLibrary>(atlasRoot);
    atlas = art->LoadAtlas("Bench", 0.25f);
    font = std::make_unique<Font>();

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-2.8f, 2.8f), y(-5.0f, 5.0f), angle(0.0f, 6.28f);
    std::uniform_int_distribution<int> order(0, 9);
    std::vector<std::shared_ptr<const Sprite>> kinds;
    for (const auto& [name, sprite] : atlas->sprites) kinds.push_back(sprite);
    for (int i = 0; i < kSprites; ++i) {
      const Sprite& kind = *kinds[size_t(i) % kinds.size()];
      // Toy-sized pieces (bubbles, letters, beads), about 0.4 units across.
      const float scale = 0.4f / std::max(kind.Size().x, kind.Size().y);
      const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(x(random), y(random), 0.0f)),
                                          angle(random), glm::vec3(0, 0, 1));
      sprites.push_back({.sprite = &kind,
                         .model = glm::scale(model, glm::vec3(scale)),
                         .color = {1.0f, 1.0f, 1.0f, 0.9f},
                         .sortingOrder = order(random)});
    }
    const char* words[] = {"Score {0}", "木鱼 ×{0}", "功德 +{0}", "Level {0}", "泡泡 {0} 個"};
    for (int i = 0; i < kLabels; ++i) {
      labels.push_back(std::make_unique<TextLayout>(
          *font, Format(words[i % 5], i * 37), TextStyle{.fontSize = 32.0f, .color = {0.3f, 0.3f, 0.4f, 1.0f}}));
      labelModels.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(-500.0f + float(i % 4) * 260.0f,
                                                                       900.0f - float(i / 4) * 36.0f, 0.0f)));
    }
    world.target = ui.target = &target;
    ui.orthographicSize = 960.0f;  // reference pixels
    ui.clear = CameraClear::DepthOnly;
    ui.depth = 1.0f;
    ui.cullingMask = 1u << 5;
    world.cullingMask = ~ui.cullingMask;
  }
  ~Scene() {
    std::error_code ec;
    std::filesystem::remove_all(atlasRoot, ec);
  }

  // Everything up to the GL calls: the scene's components submitting, then sorting and batching.
  void Submit() {
    renderer.BeginFrame(540, 960);
    renderer.AddCamera(world, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10)));
    renderer.AddCamera(ui, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10)));
    for (const SpriteDraw& sprite : sprites) renderer.DrawSprite(sprite);
    for (size_t i = 0; i < labels.size(); ++i)
      renderer.DrawText({.text = labels[i].get(), .model = labelModels[i], .layer = 5});
    renderer.BuildBatches();
  }
};

// Made for each benchmark, not kept in a static: the other benchmarks' windows come and go, and at exit no
// context would be current when the renderer and the font let go of their GL objects.

// The renderer's own CPU cost of a frame: submission, sorting and batching (the 2 ms budget).
void BM_Submit2000SpritesAnd200Labels(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Submit();
  state.counters["quads"] = scene.renderer.Stats().quads;
}
BENCHMARK(BM_Submit2000SpritesAnd200Labels)->Unit(benchmark::kMillisecond);

// The whole frame up to the swap, GL calls included but not waiting for the picture. On Mesa's software
// rasteriser this includes the vertex and triangle setup a GPU would do (about 0.35 us per triangle).
void BM_Frame2000SpritesAnd200Labels(benchmark::State& state) {
  Scene scene;
  scene.Submit();
  scene.renderer.Execute();  // first frame rasterises the glyphs
  glFinish();
  for (auto _ : state) {
    scene.Submit();
    scene.renderer.Execute();
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = scene.renderer.Stats().drawCalls;
  state.counters["quads"] = scene.renderer.Stats().quads;
}
BENCHMARK(BM_Frame2000SpritesAnd200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();

// Labels whose text changes every frame (counters) lay out again: this is that cost alone.
void BM_Relayout200Labels(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kLabels; ++i)
      scene.labels[size_t(i)]->Set(*scene.font, Format("Score {0}", frame * 7 + i), scene.labels[size_t(i)]->Style());
  }
}
BENCHMARK(BM_Relayout200Labels)->Unit(benchmark::kMillisecond);

}  // namespace
