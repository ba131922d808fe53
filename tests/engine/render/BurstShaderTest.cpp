// The burst program on a solid square: whole at 0 like the built-in shading, torn open at the middle on the
// way, gone at 1.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/BurstShader.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::ColorNear;

class BurstShaderTest : public RenderTesting::RenderTest {
 protected:
  BurstShaderTest() {
    assets.Write("Red.svg", RenderTesting::SolidSvg(32, 32, "#ff0000"));
    red = art.LoadSprite("Red", {.pixelsPerUnit = 16.0f});
  }
  Image Draw(const Material* material) {
    Begin();
    renderer.DrawSprite({.sprite = red.get(), .material = material});
    return Finish();
  }
  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
  std::shared_ptr<const Sprite> red;
};

TEST_F(BurstShaderTest, WholeAtZeroTornOnTheWayAndGoneAtOne) {
  const std::shared_ptr<Program> program = BuildBurstProgram();
  ASSERT_NE(program, nullptr);
  const Color kRed{1, 0, 0, 1}, kWhite{1.0f};
  const glm::vec3 points[] = {{0, 0, 0}, {0.6f, 0.1f, 0}, {-0.5f, -0.6f, 0}, {0.9f, -0.9f, 0}};

  const Image plain = Draw(nullptr);
  const auto whole = MakeBurstMaterial(program, 0.0f);
  const Image atZero = Draw(whole.get());
  for (const glm::vec3& p : points) EXPECT_TRUE(ColorNear(ColorAt(atZero, p), ColorAt(plain, p)));

  const auto half = MakeBurstMaterial(program, 0.5f);
  const Image halfway = Draw(half.get());
  EXPECT_TRUE(ColorNear(ColorAt(halfway, {0, 0, 0}), kWhite));  // the shards have left the middle
  int red = 0;
  for (float x = -0.9f; x <= 0.9f; x += 0.1f)
    red += ColorNear(ColorAt(halfway, {x, 0.75f, 0}), kRed) ? 1 : 0;
  EXPECT_GT(red, 0);  // and are still there further out

  const auto gone = MakeBurstMaterial(program, 1.0f);
  const Image atOne = Draw(gone.get());
  for (const glm::vec3& p : points) EXPECT_TRUE(ColorNear(ColorAt(atOne, p), kWhite));
}

}  // namespace
}  // namespace Kestrune::Engine
