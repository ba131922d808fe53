// What a paint surface needs of the renderer: a camera that clears nothing still draws into a fresh target
// and keeps what earlier frames left there, and a material's blend lays paint over, adds light, or rubs it
// out back to what lay below.
#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Material.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

class BlendAndClearTest : public RenderTesting::RenderTest {
 protected:
  BlendAndClearTest() {
    assets.Write("White.svg", RenderTesting::SolidSvg(16, 16, "#ffffff"));
    white = art.LoadSprite("White", {.pixelsPerUnit = 16.0f});
  }
  // One frame of a camera that keeps its picture, drawing `sprites`.
  Image KeepingFrame(std::initializer_list<SpriteDraw> sprites) {
    Camera keeping = camera;
    keeping.clear = CameraClear::Nothing;
    renderer.BeginFrame(target.Width(), target.Height());
    renderer.AddCamera(keeping, cameraWorld);
    for (const SpriteDraw& draw : sprites) renderer.DrawSprite(draw);
    return Finish();
  }
  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
  std::shared_ptr<const Sprite> white;
};

TEST_F(BlendAndClearTest, ACameraThatClearsNothingDrawsIntoAFreshTargetAndKeepsEarlierFrames) {
  const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
  const Image first = KeepingFrame({{.sprite = white.get(), .model = At({-2, 0, 0}), .color = kRed}});
  EXPECT_TRUE(ColorNear(ColorAt(first, {-2, 0, 0}), kRed));
  EXPECT_EQ(ColorAt(first, {2, 3, 0}).a, 0.0f);  // the rest is the target's own transparent start

  const Image second = KeepingFrame({{.sprite = white.get(), .model = At({2, 0, 0}), .color = kBlue}});
  EXPECT_TRUE(ColorNear(ColorAt(second, {-2, 0, 0}), kRed));
  EXPECT_TRUE(ColorNear(ColorAt(second, {2, 0, 0}), kBlue));

  target.Clear({0, 1, 0, 1});
  const Image cleared = target.ReadPixels();
  EXPECT_TRUE(ColorNear(ColorAt(cleared, {-2, 0, 0}), {0, 1, 0, 1}));
}

TEST_F(BlendAndClearTest, TheMaterialsBlendLaysOverAddsOrRubsOut) {
  struct Case {
    const char* name;
    BlendMode blend;
    Color paint;     // drawn over an opaque grey (0.2, 0.4, 0.6)
    Color expected;  // read back premultiplied, as the target holds it
  };
  const Case cases[] = {
      {"alpha, opaque", BlendMode::Alpha, {1, 0, 0, 1}, {1, 0, 0, 1}},
      {"alpha, half", BlendMode::Alpha, {1, 0, 0, 0.5f}, {0.6f, 0.2f, 0.3f, 1}},
      {"additive", BlendMode::Additive, {0.5f, 0.5f, 0.0f, 1}, {0.7f, 0.9f, 0.6f, 1}},
      {"erase, whole", BlendMode::Erase, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"erase, half", BlendMode::Erase, {1, 1, 1, 0.5f}, {0.1f, 0.2f, 0.3f, 0.5f}},
  };
  for (const Case& c : cases) {
    Material material;
    material.blend = c.blend;
    Begin({0.2f, 0.4f, 0.6f, 1.0f});
    renderer.DrawSprite({.sprite = white.get(), .color = c.paint, .material = &material});
    const Image image = Finish();
    const Color got = ColorAt(image, {0, 0, 0});
    EXPECT_TRUE(ColorNear(got, c.expected)) << c.name;
    EXPECT_NEAR(got.a, c.expected.a, 0.02f) << c.name;
    EXPECT_TRUE(ColorNear(ColorAt(image, {2, 3, 0}), {0.2f, 0.4f, 0.6f, 1})) << c.name << ": outside the sprite";
  }

  // A blend never leaks into what is drawn after it without one.
  Material erase;
  erase.blend = BlendMode::Erase;
  Begin({0.2f, 0.4f, 0.6f, 1.0f});
  renderer.DrawSprite({.sprite = white.get(), .material = &erase});
  renderer.DrawSprite({.sprite = white.get(), .model = At({0, 0, 0}, glm::vec3(0.5f)), .color = {1, 0, 0, 1},
                       .sortingOrder = 1});
  const Image image = Finish();
  EXPECT_TRUE(ColorNear(ColorAt(image, {0, 0, 0}), {1, 0, 0, 1}));
  EXPECT_EQ(ColorAt(image, {0.4f, 0.4f, 0}).a, 0.0f);  // rubbed out round the red
}

}  // namespace
}  // namespace Kestrune::Engine
