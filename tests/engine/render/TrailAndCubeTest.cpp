// The die cube's per-face pictures, and the ribbon trail's points, width, fading and facing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RibbonTrail.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

class FacedCubeTest : public RenderTesting::RenderTest {};

TEST_F(FacedCubeTest, EveryFaceShowsItsOwnCellOfTheTexture) {
  // 3 x 2 cells of 4 x 4 texels, one colour each, rows of the picture top first.
  const std::array<Color, 6> cells = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                                      Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 0, 1, 1}};
  std::vector<uint8_t> pixels(12 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      const Color& c = cells[size_t((y / 4) * 3 + x / 4)];
      for (int k = 0; k < 4; ++k) pixels[size_t((y * 12 + x) * 4 + k)] = uint8_t(c[k] * 255.0f);
    }
  Material material;
  material.texture = std::make_shared<Texture>(12, 8, TextureFormat::Rgba8, pixels.data());
  const Mesh cube = FacedCube(GridFaces(3, 2));

  // Each turn brings one face (+X, −X, +Y, −Y, +Z, −Z) round to the camera, which looks along +Z.
  const glm::vec3 yAxis(0, 1, 0), xAxis(1, 0, 0);
  const std::array<glm::mat4, 6> turns = {
      glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), yAxis),  glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), yAxis),
      glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), xAxis), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), xAxis),
      glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), yAxis), glm::mat4(1.0f)};
  for (size_t face = 0; face < 6; ++face) {
    Begin({0, 0, 0, 1});
    renderer.DrawMesh({.mesh = &cube, .material = &material, .model = glm::scale(turns[face], glm::vec3(4.0f))});
    const Image image = Finish();
    EXPECT_TRUE(ColorNear(ColorAt(image, {0, 0, -2.0f}), cells[face], 0.1f)) << "face " << face;
  }
}

TEST(FacedCubeShapeTest, SideFacesAreUprightAndCellsTileThePicture) {
  const CubeFaceRects grid = GridFaces(3, 2);
  EXPECT_EQ(grid[0], (Rect{0.0f, 0.5f, 1.0f / 3.0f, 0.5f}));  // top-left cell
  EXPECT_EQ(grid[5], (Rect{2.0f / 3.0f, 0.0f, 1.0f / 3.0f, 0.5f}));
  const Mesh cube = FacedCube(grid);
  ASSERT_EQ(cube.positions.size(), 24u);
  for (size_t face : {0u, 1u, 4u, 5u})
    for (size_t v = 0; v < 4; ++v) {
      const size_t i = face * 4 + v;
      // Up the face is up the picture, and every corner stays inside its own cell.
      EXPECT_EQ(cube.positions[i].y > 0.0f, cube.uvs[i].y > grid[face].y + grid[face].height * 0.5f) << i;
      EXPECT_GE(cube.uvs[i].x, grid[face].x - 1e-5f);
      EXPECT_LE(cube.uvs[i].x, grid[face].x + grid[face].width + 1e-5f);
    }
}

TEST(RibbonTrailTest, KeepsPointsAsTheHeadMovesAndForgetsThemWithAge) {
  RibbonTrail trail;
  trail.style.lifetime = 0.5f;
  trail.style.minVertexDistance = 0.1f;
  for (int i = 0; i <= 10; ++i) trail.Emit({0.05f * float(i), 0, 0}, 0.01f * float(i));
  // Half a unit at 0.1 between kept points: the head and five behind it, and the start.
  ASSERT_GE(trail.Points().size(), 5u);
  EXPECT_LE(trail.Points().size(), 7u);
  EXPECT_FLOAT_EQ(trail.Points().front().position.x, 0.5f);
  // Standing still adds nothing.
  const size_t kept = trail.Points().size();
  for (int i = 0; i < 5; ++i) trail.Emit({0.5f, 0, 0}, 0.2f);
  EXPECT_EQ(trail.Points().size(), kept);
  trail.Expire(0.55f);  // the oldest points (born before 0.05) are gone
  EXPECT_LT(trail.Points().size(), kept);
  trail.Expire(5.0f);
  EXPECT_TRUE(trail.Points().empty());
}

TEST(RibbonTrailTest, StripNarrowsAndFadesTowardTheTailAndFacesTheViewer) {
  RibbonTrail trail;
  trail.style = {.lifetime = 1.0f, .minVertexDistance = 0.01f, .startWidth = 0.4f, .endWidth = 0.0f,
                 .startColor = {1, 1, 1, 1}, .endColor = {1, 1, 1, 1}};
  for (int i = 0; i <= 4; ++i) trail.Emit({-0.25f * float(i), 0, 0}, 0.1f * float(i));  // moving left
  Mesh mesh;
  trail.Build(mesh, {0, 0, -10}, glm::mat4(1.0f), 0.4f);
  const size_t n = trail.Points().size();
  ASSERT_EQ(mesh.positions.size(), n * 2);
  ASSERT_EQ(mesh.indices.size(), (n - 1) * 6);
  const float headWidth = glm::distance(mesh.positions[0], mesh.positions[1]);
  const float tailWidth = glm::distance(mesh.positions[n * 2 - 2], mesh.positions[n * 2 - 1]);
  EXPECT_NEAR(headWidth, 0.4f, 1e-4f);
  EXPECT_NEAR(tailWidth, 0.0f, 1e-4f);
  // Seen from -Z, the ribbon spreads across Y: it shows its face, not its edge.
  EXPECT_NEAR(std::abs(mesh.positions[0].y - mesh.positions[1].y), 0.4f, 1e-4f);
  EXPECT_NEAR(mesh.positions[0].z, 0.0f, 1e-4f);
  // The head is new and opaque; the tail point is 0.4 s old of a 1 s life.
  EXPECT_NEAR(mesh.colors.front().a, 1.0f, 1e-4f);
  EXPECT_NEAR(mesh.colors.back().a, 0.6f, 1e-3f);

  RibbonTrail single;
  single.Emit({0, 0, 0}, 0.0f);
  single.Build(mesh, {0, 0, -10}, glm::mat4(1.0f), 0.0f);
  EXPECT_TRUE(mesh.positions.empty());
}

}  // namespace
}  // namespace Kestrune::Engine
