// The mirror program read back: a smooth, lopsided picture drawn into a texture, as a mirrored camera's
// target holds it, then folded round the middle of the view. Angles are degrees from the middle, counter-
// clockwise from the right, radii pixels of the 90 x 160 view.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/components/CameraComponent.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/MirrorEffect.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::ColorNear;

// Red to blue across, clear to green down: no two points of it share a colour by chance of symmetry.
constexpr const char* kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160">
  <defs>
    <linearGradient id="across" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>
    </linearGradient>
    <linearGradient id="down" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#00ff00" stop-opacity="0"/><stop offset="1" stop-color="#00ff00"/>
    </linearGradient>
  </defs>
  <rect width="90" height="160" fill="url(#across)"/>
  <rect width="90" height="160" fill="url(#down)"/>
</svg>)svg";

constexpr float kPixelsPerUnit = 16.0f;

class MirrorEffectTest : public RenderTesting::RenderTest {
 protected:
  MirrorEffectTest() {
    assets.Write("Picture.svg", kPicture);
    const auto picture = art.LoadSprite("Picture", {.pixelsPerUnit = kPixelsPerUnit});
    Camera into = camera;
    into.target = &source;
    renderer.BeginFrame(source.Width(), source.Height());
    renderer.AddCamera(into, cameraWorld);
    renderer.DrawSprite({.sprite = picture.get()});
    renderer.EndFrame();
    plain = source.ReadPixels();
    shown = RenderTargetSprite(source, kPixelsPerUnit);
  }

  Image Fold(int repeats, bool symmetry, float roll, float offset) {
    const auto material = MakeMirrorMaterial(program, repeats, roll, symmetry, offset);
    Begin();
    renderer.DrawSprite({.sprite = shown.get(), .material = material.get()});
    return Finish();
  }
  Color At(const Image& image, float degrees, float radius) const {
    const float a = glm::radians(degrees);
    return ColorAt(image, glm::vec3(std::cos(a), std::sin(a), 0.0f) * (radius / kPixelsPerUnit));
  }

  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
  RenderTarget source{90, 160};
  Image plain;
  std::shared_ptr<const Sprite> shown;
  std::shared_ptr<Program> program = BuildMirrorProgram();
};

TEST_F(MirrorEffectTest, EveryWedgeEdgeIsAMirrorAndThePatternRepeatsEachTurn) {
  ASSERT_NE(program, nullptr);
  struct Case {
    int repeats;
    float roll;
  };
  // A roll of a quarter turn puts the edges where they are whichever way the texture's rows run.
  for (const Case c : {Case{6, 0.0f}, Case{3, 0.0f}, Case{4, 22.5f}, Case{8, 11.25f}}) {
    SCOPED_TRACE(testing::Message() << c.repeats << " repeats, roll " << c.roll);
    const Image folded = Fold(c.repeats, true, c.roll, 17.0f);
    const float turn = 360.0f / float(c.repeats);
    for (int edge = 0; edge < 2 * c.repeats; ++edge) {
      const float e = c.roll + float(edge) * turn * 0.5f;
      for (const float radius : {18.0f, 36.0f}) {
        for (const float off : {4.0f, 0.4f * turn}) {
          EXPECT_TRUE(ColorNear(At(folded, e + off, radius), At(folded, e - off, radius)))
              << "edge " << e << ", " << off << " degrees off, radius " << radius;
        }
        EXPECT_TRUE(ColorNear(At(folded, e + 5.0f, radius), At(folded, e + 5.0f + turn, radius)));
      }
    }
  }
}

TEST_F(MirrorEffectTest, TheFirstHalfTurnShowsThePictureTurnedByTheOffset) {
  ASSERT_NE(program, nullptr);
  for (const float offset : {0.0f, 40.0f, -100.0f, 400.0f}) {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    const Image folded = Fold(6, true, 0.0f, offset);
    for (const float degrees : {4.0f, 15.0f, 26.0f})
      for (const float radius : {15.0f, 30.0f})
        EXPECT_TRUE(ColorNear(At(folded, degrees, radius), At(plain, degrees + offset, radius)))
            << degrees << " degrees, radius " << radius;
  }
}

TEST_F(MirrorEffectTest, WithoutSymmetryEachTurnIsThePictureUnmirrored) {
  ASSERT_NE(program, nullptr);
  const Image folded = Fold(6, false, 0.0f, 0.0f);
  int lopsided = 0;
  for (const float degrees : {5.0f, 20.0f, 40.0f, 55.0f}) {
    EXPECT_TRUE(ColorNear(At(folded, degrees, 30.0f), At(plain, degrees, 30.0f))) << degrees;
    EXPECT_TRUE(ColorNear(At(folded, degrees, 30.0f), At(folded, degrees + 120.0f, 30.0f))) << degrees;
    lopsided += ColorNear(At(folded, 30.0f + degrees - 5.0f, 30.0f), At(folded, 35.0f - degrees, 30.0f)) ? 0 : 1;
  }
  EXPECT_GT(lopsided, 0);  // the middle of a turn is no mirror
}

}  // namespace
}  // namespace Kestrune::Engine
