// Art rasterised for a window smaller than the reference: fewer pixels, the same sprite sizes.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/components/RenderResources.h"
#include "engine/input/Input.h"
#include "engine/render/ArtLibrary.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::SolidSvg;

// Two libraries over one folder that differ only in raster scale, so any difference between their
// sprites comes from the scale.
class RasterScaleTest : public RenderTesting::RenderTest {
 protected:
  void SetUp() override {
    assets.Write("Image/Panel.svg", SolidSvg(200, 100, "#ff0000", "data-border=\"20 10 40 30\""));
    assets.Write("Atlas/Fruit/Apple.svg", SolidSvg(64, 32, "#00ff00"));
    full.SetRasterScale(1.0f);
    half.SetRasterScale(0.5f);
  }
  // The screen size and the shared art library are global, so they are reset here to keep the last
  // case from leaking into later tests.
  void TearDown() override {
    RenderResources::Release();
    Input::SetScreenSize(540, 960);
  }

  RenderTesting::TempAssets assets;
  ArtLibrary full{assets.Root()};
  ArtLibrary half{assets.Root()};
};

TEST_F(RasterScaleTest, HalfScaleHalvesThePixelsAndKeepsSizesAndBorders) {
  struct Case {
    const char* what;
    SpriteLoadOptions options;
    PixelRect halfRect;
  };
  // Options are given in full-scale pixels and halved afterwards: 80 wide becomes 80 x 40 by the
  // aspect, then 40 x 20.
  const Case cases[] = {
      {"own size", {}, {0, 0, 100, 50}},
      {"scaled", {.scale = 2.0f}, {0, 0, 200, 100}},
      {"one side given", {.pixelSize = {80, 0}}, {0, 0, 40, 20}},
      {"both sides given", {.pixelSize = {60, 60}}, {0, 0, 30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto big = full.LoadSprite("Image/Panel", c.options);
    const auto small = half.LoadSprite("Image/Panel", c.options);
    ASSERT_TRUE(big && small);
    EXPECT_EQ(small->rect, c.halfRect);
    EXPECT_EQ(small->texture->Width(), c.halfRect.width);
    EXPECT_FLOAT_EQ(small->Size().x, big->Size().x);
    EXPECT_FLOAT_EQ(small->Size().y, big->Size().y);
    // A sliced panel keeps its border's share of the picture.
    EXPECT_FLOAT_EQ(small->border.x / small->pixelsPerUnit, big->border.x / big->pixelsPerUnit);
    // At the file's own size this is 30 / 100 against 15 / 50, both 0.3 units.
    EXPECT_FLOAT_EQ(small->border.w / small->pixelsPerUnit, big->border.w / big->pixelsPerUnit);
  }

  const auto bigAtlas = full.LoadAtlas("Fruit");
  const auto smallAtlas = half.LoadAtlas("Fruit");
  ASSERT_TRUE(bigAtlas && smallAtlas);
  const auto apple = smallAtlas->Find("Apple");
  ASSERT_TRUE(apple);
  EXPECT_EQ(apple->rect.width, 32);
  EXPECT_EQ(apple->rect.height, 16);
  EXPECT_FLOAT_EQ(apple->Size().x, bigAtlas->Find("Apple")->Size().x);
}

TEST_F(RasterScaleTest, TheSharedLibraryFollowsTheScreenAndNeverGrowsPastTheReference) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale is the smaller of width / 1080 and height / 1920, held between 0.125 and 1. For 1920
  // x 1080 that is 1080 / 1920 = 0.5625; for 100 x 160 it is 0.083, raised to 0.125.
  const Case cases[] = {
      {540, 960, 0.5f},      // the desktop window
      {1080, 1920, 1.0f},    // the reference
      {1920, 1080, 0.5625f}, // landscape: the letterboxed picture is 1080 high
      {2160, 3840, 1.0f},    // larger than the reference: art is drawn for it, not beyond
      {100, 160, 0.125f},    // tiny: clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Input::SetScreenSize(c.width, c.height);
    // Nothing is released between cases, so a change of screen size alone must move the shared
    // library's scale, up as well as down.
    EXPECT_FLOAT_EQ(RenderResources::Art().RasterScale(), c.scale);
  }
}

}  // namespace
}  // namespace Kestrune::Engine
