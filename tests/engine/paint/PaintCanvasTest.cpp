// The painting picture read back: a stroke paints its path and nothing else, however fast it goes or however
// many frames pass before it is drawn; the sponge rubs paint out; chalk keeps its grain; a clear wipes it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../render/RenderTestSupport.h"
#include "engine/paint/PaintCanvas.h"

namespace Kestrune::Engine {
namespace {

class PaintCanvasTest : public ::testing::Test {
 protected:
  PaintCanvasTest() {
    RenderTesting::RequireGl();
    canvas = std::make_unique<PaintCanvas>(200, 100);
    canvas->grain = 0.0f;  // smooth paint, so coverage reads plainly; the grain has its own test
    canvas->brushSize = 10.0f;
    canvas->color = {1.0f, 0.2f, 0.2f, 1.0f};
  }
  // Coverage at a picture pixel (y up from the bottom).
  static float CoverAt(const Image& image, int x, int y) { return image.PixelColor(x, image.height - 1 - y).a; }
  Image Picture() const { return canvas->Target().ReadPixels(); }
  // The pixels of row y from x0 to x1 whose coverage is below `least`.
  static int Bare(const Image& image, int y, int x0, int x1, float least = 0.5f) {
    int bare = 0;
    for (int x = x0; x <= x1; ++x) bare += CoverAt(image, x, y) < least ? 1 : 0;
    return bare;
  }
  std::unique_ptr<PaintCanvas> canvas;
};

TEST_F(PaintCanvasTest, AStrokePaintsItsPathAndNothingElse) {
  canvas->BeginStroke({20, 50});
  for (int x = 30; x <= 180; x += 10) canvas->StrokeTo({float(x), 50});
  canvas->EndStroke();
  EXPECT_TRUE(canvas->Flush());
  const Image image = Picture();
  EXPECT_EQ(Bare(image, 50, 20, 180), 0);
  EXPECT_GT(CoverAt(image, 100, 53), 0.5f);  // the brush's width
  for (const glm::ivec2 p : {glm::ivec2(100, 70), glm::ivec2(100, 30), glm::ivec2(10, 50), glm::ivec2(190, 50),
                             glm::ivec2(5, 5), glm::ivec2(195, 95)})
    EXPECT_EQ(CoverAt(image, p.x, p.y), 0.0f) << p.x << ", " << p.y;
  EXPECT_NEAR(image.PixelColor(100, 49).r, 1.0f, 0.02f);  // the brush's colour
  EXPECT_FALSE(canvas->Flush()) << "nothing new to draw";
}

TEST_F(PaintCanvasTest, AFastStrokeHasNoGapsAndSpacesItsStampsEvenlyAcrossFrames) {
  // The whole width in one frame, then back in jumps of uneven length, each frame drawn.
  canvas->BeginStroke({10, 30});
  canvas->StrokeTo({190, 30});
  const size_t oneGo = canvas->Pending().size();
  canvas->Flush();
  canvas->EndStroke();
  canvas->BeginStroke({10, 70});
  size_t inJumps = canvas->Pending().size();
  for (float x : {13.0f, 61.0f, 62.0f, 150.0f, 151.5f, 190.0f}) {
    canvas->StrokeTo({x, 70});
    inJumps += canvas->Pending().size();
    canvas->Flush();
  }
  const Image image = Picture();
  EXPECT_EQ(Bare(image, 30, 10, 190), 0);
  EXPECT_EQ(Bare(image, 70, 10, 190), 0);
  // A fifth of the brush apart, the spacing carried over from one frame's stretch to the next.
  EXPECT_EQ(oneGo, size_t(1 + 180 / 2));
  EXPECT_NEAR(double(inJumps), double(oneGo), 1.0);
}

TEST_F(PaintCanvasTest, AStrokeOverFramesThatAreNotDrawnComesOutWhole) {
  const auto stroke = [&](bool drawEveryFrame) {
    canvas->Clear();
    canvas->Flush();
    canvas->BeginStroke({15, 20});
    for (int frame = 1; frame <= 12; ++frame) {
      canvas->StrokeTo({15.0f + 14.0f * float(frame), 20.0f + 5.0f * float(frame)});
      if (drawEveryFrame) canvas->Flush();
    }
    canvas->EndStroke();
    const uint64_t before = canvas->Generation();
    canvas->Flush();
    EXPECT_EQ(canvas->Generation(), before + (drawEveryFrame ? 0u : 1u));
    return Picture();
  };
  const Image drawn = stroke(true);
  canvas->Clear();
  canvas->Flush();
  // Nothing reaches the picture while the frames are skipped, and all of it on the next drawn one.
  canvas->BeginStroke({15, 20});
  canvas->StrokeTo({99, 50});
  EXPECT_EQ(CoverAt(Picture(), 57, 35), 0.0f);
  canvas->EndStroke();
  const Image skipped = stroke(false);
  EXPECT_EQ(skipped.pixels, drawn.pixels);
  EXPECT_GT(CoverAt(skipped, 183, 80), 0.5f);  // the last frame's point
}

TEST_F(PaintCanvasTest, TheSpongeRubsPaintOutAndClearWipesEverything) {
  canvas->brushSize = 30.0f;
  canvas->BeginStroke({20, 50});
  canvas->StrokeTo({180, 50});
  canvas->EndStroke();
  canvas->mode = PaintMode::Erase;
  canvas->eraseSize = 40.0f;
  canvas->BeginStroke({100, 10});
  canvas->StrokeTo({100, 90});
  canvas->EndStroke();
  canvas->Flush();
  Image image = Picture();
  EXPECT_EQ(CoverAt(image, 100, 50), 0.0f);
  EXPECT_EQ(CoverAt(image, 90, 55), 0.0f);
  EXPECT_GT(CoverAt(image, 40, 50), 0.9f);
  EXPECT_GT(CoverAt(image, 160, 50), 0.9f);

  canvas->Clear();
  EXPECT_TRUE(canvas->Pending().empty());
  EXPECT_TRUE(canvas->Flush());
  image = Picture();
  EXPECT_EQ(CoverAt(image, 40, 50), 0.0f);
}

TEST_F(PaintCanvasTest, ChalkLeavesGrainInsideTheStrokeAndASoftRim) {
  canvas->grain = 1.0f;
  canvas->brushSize = 40.0f;
  canvas->BeginStroke({20, 50});
  canvas->StrokeTo({180, 50});
  canvas->Flush();
  const Image image = Picture();
  int pits = 0, covered = 0;
  for (int x = 40; x < 160; ++x)
    for (int y = 45; y <= 55; ++y) {
      const float a = CoverAt(image, x, y);
      pits += a < 0.5f ? 1 : 0;
      covered += a > 0.9f ? 1 : 0;
    }
  const int all = 120 * 11;
  EXPECT_GT(pits, all / 20) << "bare board shows through the chalk";
  EXPECT_GT(covered, all / 3) << "but most of the stroke is chalk";
  EXPECT_EQ(CoverAt(image, 100, 75), 0.0f);
}

}  // namespace
}  // namespace Kestrune::Engine
