/*
 * Draws one still frame into a 540 x 960 off-screen target and checks it by two pixels and a
 * camera count. Two cameras share the target: an orthographic one draws the sprites and text, then
 * a perspective one adds the meshes in a strip at the bottom. Layer 8 decides which camera sees
 * what. Drawing goes between BeginFrame and EndFrame, and the picture is read back after that.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Font.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

// A half-size phone screen drawn the way a toy and its UI will be: the starter art, text in both
// languages and lit props. The picture is kept in the temp folder for a person to look at.
TEST(ShowcaseTest, StarterArtTextAndPropsDrawTogether) {
  RenderTesting::RequireGl();
  Renderer renderer;
  RenderTarget target(540, 960);
  ArtLibrary art(KESTRUNE_ASSET_DIR);
  Font font;
  // The UI reference is 1080 x 1920 at 100 pixels per unit; this screen is half of it, so rasters are too.
  const SpriteLoadOptions half{.scale = 0.5f};
  const auto panel = art.LoadSprite("Image/Common/Panel", half);
  const auto button = art.LoadSprite("Image/Common/Button", half);
  const auto circle = art.LoadSprite("Image/Common/Circle", half);
  const auto star = art.LoadSprite("Image/Common/IconStar", half);
  // The draws below pass raw pointers from these handles, so a picture that failed to load must
  // stop the test here.
  ASSERT_TRUE(panel && button && circle && star);

  Camera camera;
  // Half the visible height in units: 1920 / 100 = 19.2, halved. On this target one unit is 960 /
  // 19.2 = 50 pixels.
  camera.orthographicSize = 9.6f;
  camera.backgroundColor = {0.93f, 0.95f, 1.0f, 1.0f};
  camera.target = &target;
  camera.cullingMask = ~(1u << 8);
  const glm::mat4 cameraWorld = At({0, 0, -10});
  // Copied after target is set, so both cameras draw into the same picture. Clearing depth alone
  // keeps the colours already drawn, and the higher depth puts this camera second.
  Camera props = camera;
  props.projection = CameraProjection::Perspective;
  props.clear = CameraClear::DepthOnly;
  props.depth = 1.0f;
  props.cullingMask = 1u << 8;
  // The bottom 30 percent of the target: 288 rows, which are rows 672 to 959 counted from the top.
  props.viewport = {0.0f, 0.0f, 1.0f, 0.3f};

  const glm::mat4 pixels = glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));  // reference pixels to units
  TextLayout title(font, "Relax Toys\n<size=56>放松一下 · 放鬆一下</size>",
                   {.fontSize = 80.0f, .color = {0.36f, 0.30f, 0.45f, 1.0f}, .align = TextAlign::Center,
                    .box = {-400.0f, 600.0f, 800.0f, 300.0f}, .shadow = true,
                    .shadowColor = {0.55f, 0.45f, 0.7f, 0.35f}});
  TextLayout body(font,
                  "Tap the bubbles, knock the wooden fish and breathe slowly. 轻轻敲一下木鱼，心就静下来了。",
                  {.fontSize = 44.0f, .color = {0.35f, 0.33f, 0.4f, 1.0f}, .box = {-260.0f, -220.0f, 520.0f, 480.0f},
                   .wrap = true, .lineSpacing = 1.2f});
  // With no box the text is aligned around its own origin, so the model matrix alone places its
  // centre.
  TextLayout label(font, "Play", {.fontSize = 60.0f, .color = {1, 1, 1, 1}, .align = TextAlign::Center,
                                  .verticalAlign = TextVerticalAlign::Middle, .outlineWidth = 3.0f,
                                  .outlineColor = {0.36f, 0.62f, 0.55f, 1.0f}});

  // DrawMesh gets the addresses of these meshes and of the materials below, so they are locals
  // that outlive EndFrame.
  const Mesh cube = Mesh::Cube(), sphere = Mesh::Sphere(), cylinder = Mesh::Cylinder();
  Material peach, mint, lilac;
  peach.shading = mint.shading = lilac.shading = Shading::Lit;
  peach.color = {1.0f, 0.78f, 0.66f, 1.0f};
  mint.color = {0.6f, 0.86f, 0.77f, 1.0f};
  lilac.color = {0.78f, 0.7f, 0.95f, 1.0f};

  renderer.BeginFrame(target.Width(), target.Height());
  renderer.AddCamera(camera, cameraWorld);
  renderer.AddCamera(props, At({0.0f, 0.0f, -3.0f}));
  renderer.DrawSprite({.sprite = panel.get(), .model = At({0.0f, 1.0f, 0.0f}), .drawMode = SpriteDrawMode::Sliced,
                       .size = {8.0f, 9.6f}});
  renderer.DrawText({.text = &title, .model = pixels, .sortingOrder = 2});
  renderer.DrawText({.text = &body, .model = pixels, .sortingOrder = 2});
  for (int i = 0; i < 3; ++i) {
    renderer.DrawSprite({.sprite = star.get(), .model = At({-1.5f + 1.5f * float(i), 3.6f, 0.0f}), .sortingOrder = 1});
    // These lie at y = -8, inside the props' strip, so the second camera's meshes are drawn over
    // them.
    renderer.DrawSprite({.sprite = circle.get(), .model = At({-3.5f + 3.5f * float(i), -8.0f, 0.0f}, glm::vec3(0.5f)),
                         .color = i == 1 ? Color(0.8f, 0.9f, 1.0f, 1.0f) : Color(1.0f)});
  }
  renderer.DrawSprite({.sprite = button.get(), .model = At({0.0f, -3.2f, 0.0f}), .drawMode = SpriteDrawMode::Sliced,
                       .size = {5.0f, 1.8f}, .sortingOrder = 1});
  // The translation is applied before the scale, so it counts in layout pixels: -310 * 0.01 = -3.1
  // units, just above the button's centre at -3.2.
  renderer.DrawText({.text = &label, .model = glm::translate(pixels, glm::vec3(0.0f, -310.0f, 0.0f)), .sortingOrder = 3});
  // The right-most rotation acts first: a mesh is tipped about x, then turned about y, then scaled
  // and moved.
  const auto turned = [](glm::vec3 at, float angle) {
    return glm::rotate(glm::rotate(At(at, glm::vec3(2.2f)), glm::radians(angle), glm::vec3(0, 1, 0)),
                       glm::radians(-20.0f), glm::vec3(1, 0, 0));
  };
  renderer.DrawMesh({.mesh = &cube, .material = &peach, .model = turned({-4.5f, 0.0f, 6.0f}, 35.0f), .layer = 8});
  renderer.DrawMesh({.mesh = &sphere, .material = &mint, .model = At({0.0f, 0.0f, 6.0f}, glm::vec3(2.6f)), .layer = 8});
  renderer.DrawMesh({.mesh = &cylinder, .material = &lilac, .model = turned({4.5f, 0.0f, 6.0f}, 0.0f), .layer = 8});
  renderer.EndFrame();

  // Pixel (200, 545) below is world point ((200 - 270) / 50, (480 - 545) / 50) = (-1.4, -1.3),
  // inside the body text's box.
  const Image image = target.ReadPixels();
  const auto file = std::filesystem::temp_directory_path() / "kestrune-render-showcase.png";
  EXPECT_TRUE(SavePng(image, file));
  EXPECT_EQ(renderer.Stats().cameras, 2);
  // The panel's cream shows between the lines of text; the props' strip has a lit sphere in it.
  EXPECT_TRUE(ColorNear(image.PixelColor(200, 545), {1.0f, 0.97f, 0.925f, 1.0f}));
  // Close to the middle of the strip, column 270 and row 672 + 144 = 816, where the sphere is
  // centred. Mint has 0.26 more green than red and the background only 0.02, so a gap above 0.1
  // means the sphere was drawn.
  const Color sphereLit = image.PixelColor(262, 815);
  EXPECT_GT(sphereLit.g, sphereLit.r + 0.1f);
}

}  // namespace
}  // namespace Kestrune::Engine
