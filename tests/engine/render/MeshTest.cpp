/*
 * Covers meshes and materials, first as data and then as drawn pixels. The shape test checks the
 * generated vertex lists without drawing, while the fixture's tests submit draws between Begin and
 * Finish and compare colours at chosen world points. They cover lighting, depth among opaque
 * meshes, sorting with sprites, texture transforms, custom programs and bad indices. The draw
 * structs point to their mesh, material and sprite, which therefore stay in scope until Finish has
 * drawn the frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ArtLibrary.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

// Alpha is left out; the plain mean is enough to compare a bright face with a dark one.
float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(MeshShapeTest, ProceduralShapesAreWellFormedAndFaceOutward) {
  struct Case {
    const char* name;
    Mesh mesh;
    glm::vec3 halfSize;
  };
  // The cylinder and the capsule are two units tall; the other solids fit a cube of side one, and
  // the quad has no depth.
  const Case cases[] = {
      {"quad", Mesh::Quad(), {0.5f, 0.5f, 0.0f}},         {"cube", Mesh::Cube(), {0.5f, 0.5f, 0.5f}},
      {"sphere", Mesh::Sphere(), {0.5f, 0.5f, 0.5f}},     {"cylinder", Mesh::Cylinder(), {0.5f, 1.0f, 0.5f}},
      {"cone", Mesh::Cone(), {0.5f, 0.5f, 0.5f}},         {"capsule", Mesh::Capsule(), {0.5f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    const Mesh& m = c.mesh;
    ASSERT_FALSE(m.indices.empty()) << c.name;
    EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
    EXPECT_EQ(m.normals.size(), m.positions.size()) << c.name;
    EXPECT_EQ(m.uvs.size(), m.positions.size()) << c.name;
    // ASSERT ends the test at the first bad index.
    for (uint32_t index : m.indices) ASSERT_LT(index, m.positions.size()) << c.name;
    const Bounds b = m.LocalBounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min[axis], -c.halfSize[axis], 1e-4f) << c.name << " axis " << axis;
      EXPECT_NEAR(b.max[axis], c.halfSize[axis], 1e-4f) << c.name << " axis " << axis;
    }
    for (size_t i = 0; i < m.positions.size(); ++i) {
      EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << c.name;
      // Convex shapes around the origin: a normal never points inward (the quad faces -Z).
      const glm::vec3 outward = c.halfSize.z == 0.0f ? glm::vec3(0, 0, -1) : m.positions[i];
      // The small negative bound leaves room for rounding.
      EXPECT_GE(glm::dot(m.normals[i], outward), -1e-4f) << c.name << " vertex " << i;
    }
  }
}

class MeshRenderTest : public RenderTesting::RenderTest {
 protected:
  // Unlit by default, so that a test can compare the drawn colour directly with the material's.
  Material Colored(Color color, Shading shading = Shading::Unlit) {
    Material m;
    m.color = color;
    m.shading = shading;
    return m;
  }
};

TEST_F(MeshRenderTest, LitCubeIsBrighterOnTheFaceTheLightHits) {
  camera.projection = CameraProjection::Perspective;
  cameraWorld = At({0.0f, 0.0f, -5.0f});
  const Mesh cube = Mesh::Cube();
  // Turned 45 degrees about Y: one face looks left-toward the camera, one right-toward it.
  const glm::mat4 model = glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)), glm::radians(45.0f),
                                      glm::vec3(0.0f, 1.0f, 0.0f));
  // Scaled by 2 and turned, the cube has its near edge at x = 0, z = -1.41. These points float a
  // little in front of the faces and only pick a pixel on either side of that edge.
  const glm::vec3 leftFace(-0.5f, 0.0f, -1.4f), rightFace(0.5f, 0.0f, -1.4f);
  for (const Shading shading : {Shading::Lit, Shading::Unlit}) {
    const Material material = Colored({0.9f, 0.8f, 0.6f, 1.0f}, shading);
    Begin({0, 0, 0, 1});
    // The left face's normal is about (-0.71, 0, -0.71), which meets the light with a cosine near
    // 0.88. The right face's, (0.71, 0, -0.71), gives about -0.47 and so gets no direct light.
    renderer.SetLighting({.direction = {1.0f, 0.0f, 0.3f}});  // travelling right: it lights the left face
    renderer.DrawMesh({.mesh = &cube, .material = &material, .model = model});
    const Image image = Finish();
    const float left = Brightness(ColorAt(image, leftFace)), right = Brightness(ColorAt(image, rightFace));
    if (shading == Shading::Lit) {
      EXPECT_GT(left, right + 0.3f);
      EXPECT_GT(right, 0.1f);  // ambient keeps the dark side visible
    } else {
      EXPECT_NEAR(left, right, 0.02f);
    }
  }
}

TEST_F(MeshRenderTest, NearerOpaqueMeshHidesTheFartherWhateverTheOrder) {
  const Mesh quad = Mesh::Quad();
  const Material red = Colored({1, 0, 0, 1}), blue = Colored({0, 0, 1, 1});
  for (const bool nearFirst : {true, false}) {
    Begin();
    // The camera looks along +Z from z = -10, so the smaller z is nearer. This quad covers x from
    // -1 to 1 and the far one -0.5 to 1.5: x = 0.2 lies on both, x = 1.3 only on the far one.
    const MeshDraw nearDraw{.mesh = &quad, .material = &blue, .model = At({0, 0, 0}, glm::vec3(2.0f))};
    const MeshDraw farDraw{.mesh = &quad, .material = &red, .model = At({0.5f, 0, 2.0f}, glm::vec3(2.0f))};
    renderer.DrawMesh(nearFirst ? nearDraw : farDraw);
    renderer.DrawMesh(nearFirst ? farDraw : nearDraw);
    const Image image = Finish();
    EXPECT_TRUE(ColorNear(ColorAt(image, {0.2f, 0, 0}), {0, 0, 1, 1})) << nearFirst;
    EXPECT_TRUE(ColorNear(ColorAt(image, {1.3f, 0, 0}), {1, 0, 0, 1})) << nearFirst;
  }
}

TEST_F(MeshRenderTest, SpritesAreHiddenBehindOpaqueMeshesAndShowInFront) {
  RenderTesting::TempAssets assets;
  assets.Write("Green.svg", RenderTesting::SolidSvg(16, 16, "#00ff00"));
  ArtLibrary art(assets.Root());
  // 16 pixels at 16 per unit make a sprite one unit wide, so the two drawn below, at x = -1 and x
  // = 1, do not overlap.
  const auto green = art.LoadSprite("Green", {.pixelsPerUnit = 16.0f});
  ASSERT_TRUE(green);
  const Mesh quad = Mesh::Quad();
  const Material grey = Colored({0.5f, 0.5f, 0.5f, 1.0f});
  Begin();
  // Submitted before the mesh, with the highest order: depth still decides against opaque geometry.
  renderer.DrawSprite({.sprite = green.get(), .model = At({-1.0f, 0, 1.0f}), .sortingOrder = 100});
  // Nearer than the mesh at z = 0, so it stays visible although the mesh is submitted after it.
  renderer.DrawSprite({.sprite = green.get(), .model = At({1.0f, 0, -1.0f})});
  renderer.DrawMesh({.mesh = &quad, .material = &grey, .model = At({0, 0, 0}, glm::vec3(4.0f))});
  const Image image = Finish();
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.0f, 0, 0}), {0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 0, 0}), {0, 1, 0, 1}));
}

TEST_F(MeshRenderTest, TransparentMeshesBlendInTheSortedPassWithSprites) {
  RenderTesting::TempAssets assets;
  assets.Write("Red.svg", RenderTesting::SolidSvg(16, 16, "#ff0000"));
  ArtLibrary art(assets.Root());
  const auto red = art.LoadSprite("Red", {.pixelsPerUnit = 16.0f});
  const Mesh quad = Mesh::Quad();
  Material glass = Colored({0.0f, 0.0f, 1.0f, 0.5f});
  // Puts the mesh in the pass that is sorted together with the sprites, where its alpha of 0.5
  // mixes it with what is already drawn.
  glass.transparent = true;
  Begin();
  // Left: glass above the sprite by order; right: the sprite above the glass. Depth plays no part.
  renderer.DrawMesh({.mesh = &quad, .material = &glass, .model = At({0, 0, 1.0f}, glm::vec3(4.0f)), .sortingOrder = 1});
  // Keeps the default order, below the glass at 1, although the glass lies farther away at z = 1.
  renderer.DrawSprite({.sprite = red.get(), .model = At({-1.0f, 0, 0})});
  renderer.DrawSprite({.sprite = red.get(), .model = At({1.0f, 0, 0}), .sortingOrder = 2});
  const Image image = Finish();
  // Half blue over red gives (0.5, 0, 0.5), and half blue over the white background gives (0.5,
  // 0.5, 1). The right sprite is opaque and drawn last, so it stays pure red.
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.0f, 0, 0}), {0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 0, 0}), {1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.0f, 1.5f, 0}), {0.5f, 0.5f, 1.0f, 1.0f}));  // over the white
}

TEST_F(MeshRenderTest, TextureOffsetAndScaleMoveTheMaterialsTexture) {
  // 16 x 1 texels: red on the left half, blue on the right.
  std::vector<uint8_t> pixels(16 * 4);
  for (int x = 0; x < 16; ++x) {
    // Writes channel 0, red, for the first eight texels and channel 2, blue, for the rest. The
    // line after it makes each texel opaque.
    pixels[size_t(x) * 4 + (x < 8 ? 0 : 2)] = 255;
    pixels[size_t(x) * 4 + 3] = 255;
  }
  Material material;
  material.texture = std::make_shared<Texture>(16, 1, TextureFormat::Rgba8, pixels.data());
  // The half-way offset samples u from 0.5 to 1.5, and the part past 1 must wrap round to the red
  // texels.
  material.texture->SetRepeat(true);
  const Mesh quad = Mesh::Quad();
  struct Case {
    glm::vec2 offset, scale;
    Color left, right;
  };
  // The quad spans x from -2 to 2, so the points at -1 and 1 sample u = 0.25 and 0.75. The offset
  // of 0.5 turns these into 0.75 and 1.25, which wraps to 0.25: blue, then red. The scale of 0.5
  // turns them into 0.125 and 0.375, both red.
  const Case cases[] = {
      {{0.0f, 0.0f}, {1.0f, 1.0f}, {1, 0, 0, 1}, {0, 0, 1, 1}},
      {{0.5f, 0.0f}, {1.0f, 1.0f}, {0, 0, 1, 1}, {1, 0, 0, 1}},  // scrolled half way, wrapping round
      {{0.0f, 0.0f}, {0.5f, 1.0f}, {1, 0, 0, 1}, {1, 0, 0, 1}},  // only the left half, stretched
  };
  for (const Case& c : cases) {
    material.textureOffset = c.offset;
    material.textureScale = c.scale;
    Begin();
    renderer.DrawMesh({.mesh = &quad, .material = &material, .model = At({0, 0, 0}, glm::vec3(4.0f))});
    const Image image = Finish();
    EXPECT_TRUE(ColorNear(ColorAt(image, {-1.0f, 0, 0}), c.left, 0.1f)) << c.offset.x << " " << c.scale.x;
    EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 0, 0}), c.right, 0.1f)) << c.offset.x << " " << c.scale.x;
  }
}

TEST_F(MeshRenderTest, CustomProgramsReceiveTheMaterialsNamedFloats) {
  const char* meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); })";
  // Has no model matrix, unlike the mesh shader: sprite corners reach the program already in world
  // space, mesh corners in the mesh's own space.
  const char* spriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPosition, 1.0); })";
  const char* fragment = R"(#version 330 core
uniform float _pcg;
out vec4 oColor;
void main() { oColor = vec4(_pcg, 0.0, 1.0 - _pcg, 1.0); })";
  Material meshMaterial, spriteMaterial;
  meshMaterial.program = std::make_shared<Program>("burst-mesh", meshVertex, fragment);
  spriteMaterial.program = std::make_shared<Program>("burst-sprite", spriteVertex, fragment);
  // The fragment shader puts the value in red and the rest in blue. With 0.75 and 0.25 the two
  // results mirror each other, so a value that reached the wrong draw would show.
  meshMaterial.SetFloat("_pcg", 0.75f);
  spriteMaterial.SetFloat("_pcg", 0.25f);
  EXPECT_FLOAT_EQ(spriteMaterial.GetFloat("_pcg"), 0.25f);
  // A name that was not set gives the fallback passed in.
  EXPECT_FLOAT_EQ(spriteMaterial.GetFloat("missing", -1.0f), -1.0f);

  RenderTesting::TempAssets assets;
  // The sprite's own colour does not matter here, because the fragment shader reads no texture.
  assets.Write("Any.svg", RenderTesting::SolidSvg(16, 16, "#ffffff"));
  ArtLibrary art(assets.Root());
  const auto sprite = art.LoadSprite("Any", {.pixelsPerUnit = 16.0f});
  const Mesh quad = Mesh::Quad();
  Begin();
  renderer.DrawMesh({.mesh = &quad, .material = &meshMaterial, .model = At({-1.0f, 0, 0})});
  renderer.DrawSprite({.sprite = sprite.get(), .model = At({1.0f, 0, 0}), .material = &spriteMaterial});
  const Image image = Finish();
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.0f, 0, 0}), {0.75f, 0, 0.25f, 1}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 0, 0}), {0.25f, 0, 0.75f, 1}));
}

TEST_F(MeshRenderTest, CustomMeshSkipsTrianglesWithIndicesPastItsVertices) {
  Mesh mesh;
  // A square from -1 to 1. Triangle 0 1 2 fills its lower right half and 2 3 0 would fill the
  // upper left, which is why the checks sample (0.6, -0.6) and (-0.6, 0.6).
  mesh.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  mesh.colors.assign(4, {0, 1, 0, 1});
  mesh.indices = {0, 1, 2, 2, 3, 40};  // the second triangle points past the end
  Log::Capture log;
  Begin();
  // Without a material, the green comes from the vertex colours.
  renderer.DrawMesh({.mesh = &mesh});
  const Image image = Finish();
  EXPECT_TRUE(log.Contains("skips 1 triangles"));
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.6f, -0.6f, 0}), {0, 1, 0, 1}));  // the good triangle
  EXPECT_TRUE(ColorNear(ColorAt(image, {-0.6f, 0.6f, 0}), {1, 1, 1, 1}));  // nothing where the bad one was

  // Fixing the lists and marking the mesh dirty uploads them again.
  mesh.indices = {0, 1, 2, 2, 3, 0};
  // The lists are plain fields that were already uploaded for the first frame, so the change has
  // to be announced.
  mesh.MarkDirty();
  Begin();
  renderer.DrawMesh({.mesh = &mesh});
  EXPECT_TRUE(ColorNear(ColorAt(Finish(), {-0.6f, 0.6f, 0}), {0, 1, 0, 1}));
}

}  // namespace
}  // namespace Kestrune::Engine
