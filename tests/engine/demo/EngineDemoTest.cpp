#include <gtest/gtest.h>

#include <string>

#include "engine/app/AppTestKit.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

// The demo's colours, as drawn.
constexpr Color kBackground{0.99f, 0.93f, 0.89f, 1.0f};
constexpr Color kPanel{1.0f, 0.969f, 0.925f, 1.0f};  // #FFF7EC
constexpr Color kCubeViewBackground{0.78f, 0.92f, 0.87f, 1.0f};

float distance(const Color& a, const Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

GameObject& find(const char* name) {
  GameObject* object = SceneManager::ActiveScene()->Find(name);
  EXPECT_NE(object, nullptr) << name;
  return *object;
}

// Pixels of the world rectangle [min, max] (z = 0) in the shot that are farther than `far` from `from`.
int pixelsAwayFrom(const Image& shot, const CameraComponent& camera, glm::vec2 min, glm::vec2 max, const Color& from,
                   float far) {
  const glm::ivec2 a = PixelOf(camera, {min, 0.0f}, shot), b = PixelOf(camera, {max, 0.0f}, shot);
  int count = 0;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
      if (distance(shot.PixelColor(x, y), from) > far) ++count;
  return count;
}

int pixelsDiffering(const Image& a, const Image& b, const CameraComponent& camera, glm::vec2 min, glm::vec2 max) {
  const glm::ivec2 p = PixelOf(camera, {min, 0.0f}, a), q = PixelOf(camera, {max, 0.0f}, a);
  int count = 0;
  for (int y = std::min(p.y, q.y); y <= std::max(p.y, q.y); ++y)
    for (int x = std::min(p.x, q.x); x <= std::max(p.x, q.x); ++x)
      if (distance(a.PixelColor(x, y), b.PixelColor(x, y)) > 0.1f) ++count;
  return count;
}

Color colourAt(const Image& shot, const CameraComponent& camera, glm::vec3 world) {
  const glm::ivec2 p = PixelOf(camera, world, shot);
  return shot.PixelColor(p.x, p.y);
}

TEST(EngineDemoTest, DrawsItsArtTextTurningCubeAndTweensHeadless) {
  TempDir dir;
  LaunchOptions options = Headless("EngineDemo", 90);
  options.screenshotsAt = {{2, (dir / "early.png").string()}, {90, (dir / "late.png").string()}};
  App app(options);
  app.RunFrame();
  app.RunFrame();
  ASSERT_EQ(SceneManager::ActiveScene()->Name(), "EngineDemo");
  const CameraComponent& camera = *CameraComponent::Main();
  const glm::vec3 bubbleEarly = find("Bubble").transform().Position();
  while (app.RunFrame()) {
  }
  const glm::vec3 bubbleLate = find("Bubble").transform().Position();
  const Image early = LoadPng(dir / "early.png"), late = LoadPng(dir / "late.png");
  ASSERT_EQ(early.width, app.GetWindow().DrawableWidth());
  ASSERT_EQ(late.height, app.GetWindow().DrawableHeight());

  // The scene's camera clears to the pastel background; the sliced panel lies over it.
  EXPECT_TRUE(ColorNear(colourAt(early, camera, {-5.25f, 0.0f, 0.0f}), kBackground));
  EXPECT_TRUE(ColorNear(colourAt(early, camera, {3.8f, -4.6f, 0.0f}), kPanel));

  // The line in three scripts has every glyph, and its ink shows on the panel.
  TextMesh& languages = *find("Languages").GetComponent<TextMesh>();
  EXPECT_EQ(languages.Layout().MissingGlyphs(), 0);
  const Rect block = languages.Layout().Bounds();
  const glm::vec2 textMin = glm::vec2(languages.transform().Position()) + glm::vec2(block.x, block.y) / 100.0f;
  const glm::vec2 textMax = textMin + glm::vec2(block.width, block.height) / 100.0f;
  EXPECT_GT(block.width, 600.0f);
  EXPECT_GT(pixelsAwayFrom(early, camera, textMin, textMax, kPanel, 0.35f), 400);

  // The cube, drawn by its own camera into a texture shown in the panel, is lit and turns.
  const Bounds view = find("CubeView").GetComponent<SpriteRenderer>()->WorldBounds();
  const glm::vec2 viewMin(view.min), viewMax(view.max);
  EXPECT_TRUE(ColorNear(colourAt(early, camera, {viewMin + glm::vec2(0.15f), 0.0f}), kCubeViewBackground));
  EXPECT_GT(pixelsAwayFrom(early, camera, viewMin, viewMax, kCubeViewBackground, 0.2f), 2000);
  EXPECT_GT(pixelsDiffering(early, late, camera, viewMin, viewMax), 1000);

  // The bubble's tween carried it across: it is drawn where it went and no longer where it was.
  EXPECT_GT(bubbleLate.x - bubbleEarly.x, 2.0f);
  const Color bubble = colourAt(early, camera, bubbleEarly);
  EXPECT_GT(distance(bubble, kPanel), 0.15f);
  EXPECT_TRUE(ColorNear(colourAt(late, camera, bubbleLate), bubble, 0.08f));
  EXPECT_TRUE(ColorNear(colourAt(late, camera, bubbleEarly), kPanel));
}

TEST(EngineDemoTest, TheButtonCountsTaps) {
  TempDir dir;
  LaunchOptions options = Headless("EngineDemo");
  const glm::vec2 button = ScriptPoint({0.0f, -5.7f});
  const std::string tap = "tap " + std::to_string(button.x) + " " + std::to_string(button.y) + "\n";
  options.input = dir.Write("taps.txt", "frames 1\n" + tap + tap).string();
  App app(options);
  while (app.RunFrame()) {
  }
  EXPECT_EQ(find("Button/Label").GetComponent<TextMesh>()->text, "Taps: 2");
}

}  // namespace
}  // namespace Kestrune::Engine
