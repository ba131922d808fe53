/*
 * Tests the renderer as a whole: how sprites are batched, how several cameras share a target,
 * layer masks, the letterboxed window, screenshots and shader errors. Tests with one plain camera
 * use Begin, while those with their own cameras call BeginFrame and AddCamera themselves before
 * submitting sprites. Results are read after the frame has ended, from the renderer's statistics
 * or from pixels.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

const Color kWhite{1.0f}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

class RendererTest : public RenderTesting::RenderTest {
 protected:
  // The member initialisers have already created the folder and the library when this body runs.
  // The files must be written before they are loaded. Both sprites are one unit square, a red and
  // b green.
  RendererTest() {
    assets.Write("A.svg", RenderTesting::SolidSvg(16, 16, "#ff0000"));
    assets.Write("B.svg", RenderTesting::SolidSvg(16, 16, "#00ff00"));
    a = art.LoadSprite("A", {.pixelsPerUnit = 16.0f});
    b = art.LoadSprite("B", {.pixelsPerUnit = 16.0f});
  }
  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
  std::shared_ptr<const Sprite> a, b;
};

TEST_F(RendererTest, BatchesBreakOnlyWhereTextureOrMaterialChangeInSortedOrder) {
  // Both materials hold the same values, yet alternating them is expected to break each batch:
  // they are told apart as objects, not by content.
  Material plain, other;
  struct Case {
    const char* name;
    std::function<SpriteDraw(int)> sprite;
    int drawCalls;
  };
  // Each change of texture or material between neighbours starts a new draw call. With equal
  // orders the sprites must keep the order of submission, or the alternating case would not reach
  // 1000. Orders 0 and 1 gather 500 of each texture, leaving a single change and so 2 calls.
  const Case cases[] = {
      {"one texture", [&](int) { return SpriteDraw{.sprite = a.get()}; }, 1},
      {"two textures one after the other", [&](int i) { return SpriteDraw{.sprite = (i < 500 ? a : b).get()}; }, 2},
      {"two textures alternating", [&](int i) { return SpriteDraw{.sprite = (i % 2 ? a : b).get()}; }, 1000},
      {"alternating, but sorted apart by order",
       [&](int i) { return SpriteDraw{.sprite = (i % 2 ? a : b).get(), .sortingOrder = i % 2}; }, 2},
      {"one texture, alternating materials",
       [&](int i) { return SpriteDraw{.sprite = a.get(), .material = i % 2 ? &plain : &other}; }, 1000},
  };
  for (const Case& c : cases) {
    Begin();
    for (int i = 0; i < 1000; ++i) renderer.DrawSprite(c.sprite(i));
    Finish();
    EXPECT_EQ(renderer.Stats().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(renderer.Stats().sprites, 1000) << c.name;
  }

  // A second camera draws the same sprites again in its own batches.
  Begin();
  Camera second = camera;
  second.depth = 1.0f;
  renderer.AddCamera(second, cameraWorld);
  for (int i = 0; i < 100; ++i) renderer.DrawSprite({.sprite = a.get()});
  Finish();
  // One texture gives one batch for each camera.
  EXPECT_EQ(renderer.Stats().drawCalls, 2);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndClearAsTheySay) {
  renderer.BeginFrame(target.Width(), target.Height());
  // The copies keep the fixture's target, so all four draw into the same picture.
  Camera back = camera, right = camera, overlay = camera, none = camera;
  back.backgroundColor = kBlue;
  back.depth = -1.0f;
  // An empty mask matches no layer, so this camera only contributes its clear colour.
  back.cullingMask = 0;
  right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  right.backgroundColor = kGreen;
  right.cullingMask = 0;
  overlay.clear = CameraClear::DepthOnly;  // keeps the colour below and draws the sprite over it
  overlay.depth = 2.0f;
  // Comes last and shows nothing, so any clearing on its part would wipe out the picture checked
  // below.
  none.clear = CameraClear::Nothing;
  none.depth = 3.0f;
  none.cullingMask = 0;
  // Added out of order: depth decides.
  renderer.AddCamera(none, cameraWorld);
  renderer.AddCamera(overlay, cameraWorld);
  renderer.AddCamera(right, cameraWorld);
  renderer.AddCamera(back, cameraWorld);
  renderer.DrawSprite({.sprite = a.get(), .model = At({-1.5f, 2.0f, 0})});
  const Image image = Finish();
  EXPECT_EQ(renderer.Stats().cameras, 4);
  // The three points show the blue clear on the left, the green clear of the right half over it,
  // and the sprite drawn over the blue.
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.5f, -2.0f, 0}), kBlue));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.5f, -2.0f, 0}), kGreen));
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.5f, 2.0f, 0}), kRed));
}

TEST_F(RendererTest, CullingMaskPicksTheLayersACameraDraws) {
  renderer.BeginFrame(target.Width(), target.Height());
  Camera left = camera, right = camera;
  left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  // Bit n of the mask stands for layer n.
  left.cullingMask = 1u << 0;
  right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  right.cullingMask = 1u << 5;
  renderer.AddCamera(left, cameraWorld);
  renderer.AddCamera(right, cameraWorld);
  // Both sprites sit in the middle of the view, so each half-width camera shows them at its own centre.
  renderer.DrawSprite({.sprite = a.get(), .layer = 0});
  renderer.DrawSprite({.sprite = b.get(), .model = At({0, 0, 0}, glm::vec3(0.5f)), .layer = 5});
  renderer.DrawSprite({.sprite = b.get(), .model = At({0, 0, 0}, glm::vec3(2.0f)), .sortingOrder = 9, .layer = 31});
  const Image image = Finish();
  // Each half keeps 16 pixels per unit, because the height is unchanged. Around row 80 the red
  // square covers rows 72 to 88, the small green one 76 to 84, and the big one would cover 64 to
  // 96. Rows 74 and 68 would therefore show a sprite drawn by the wrong camera.
  EXPECT_TRUE(ColorNear(image.PixelColor(22, 80), kRed));
  EXPECT_TRUE(ColorNear(image.PixelColor(67, 80), kGreen));
  // Just outside the small green square: neither the red one (layer 0) nor the big one (layer 31, unseen).
  EXPECT_TRUE(ColorNear(image.PixelColor(67, 74), kWhite));
  EXPECT_TRUE(ColorNear(image.PixelColor(22, 68), kWhite));
}

TEST_F(RendererTest, WindowPictureIsLetterboxedBetweenBlackBars) {
  // A drawable wider than 9:16: the camera's picture is the middle 338 x 600 pixels.
  Camera screen = camera;
  // Without a target the camera draws to the window, which is read back below as framebuffer 0.
  screen.target = nullptr;
  screen.backgroundColor = kGreen;
  // 600 * 9 / 16 = 337.5 rounds to 338, which leaves a bar of 101 pixels on each side. Column 110
  // is thus just inside the picture, and columns 50 and 490 are in the bars.
  renderer.BeginFrame(540, 600);
  renderer.AddCamera(screen, cameraWorld);
  renderer.DrawSprite({.sprite = a.get(), .model = At({0, 0, 0}, glm::vec3(3.0f))});
  renderer.EndFrame();
  const Image image = ReadFramebuffer(0, {0, 0, 540, 600});
  EXPECT_TRUE(ColorNear(image.PixelColor(50, 300), kBlack));
  EXPECT_TRUE(ColorNear(image.PixelColor(490, 300), kBlack));
  EXPECT_TRUE(ColorNear(image.PixelColor(110, 300), kGreen));
  EXPECT_TRUE(ColorNear(image.PixelColor(270, 300), kRed));
  // The conversions see the same letterbox: the red square's corner is where the camera says.
  const PixelRect area = screen.PictureArea(540, 600);
  // The sprite is three units wide, so its corner is at 1.5 and 1.4 falls just inside it.
  const glm::vec3 corner = screen.WorldToScreenPoint(cameraWorld, area, {1.4f, 1.4f, 0.0f});
  EXPECT_TRUE(ColorNear(image.PixelColor(int(corner.x), 599 - int(corner.y)), kRed));
}

TEST_F(RendererTest, ScreenshotsArePngFilesWithStraightAlpha) {
  camera.backgroundColor = {0.0f, 0.0f, 1.0f, 0.5f};
  renderer.BeginFrame(target.Width(), target.Height());
  renderer.AddCamera(camera, cameraWorld);
  renderer.DrawSprite({.sprite = a.get()});
  renderer.EndFrame();
  const auto file = std::filesystem::temp_directory_path() / "kestrune-render-screenshot.png";
  ASSERT_TRUE(target.SavePng(file));
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which the pixel lookup below
  // relies on for its step of 4 bytes.
  unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 160);
  const auto at = [&](int x, int y) {
    const unsigned char* p = png + (size_t(y) * size_t(w) + size_t(x)) * 4;
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  EXPECT_TRUE(ColorNear(at(45, 80), kRed));                      // the sprite, top rows first
  EXPECT_TRUE(ColorNear(at(2, 2), {0.0f, 0.0f, 1.0f, 0.5f}));   // half-clear blue stays blue, not dark
  // The decoded pixels belong to the caller and are released with the library's own function.
  stbi_image_free(png);
  std::filesystem::remove(file);

  Log::Capture log;
  // A save that cannot open its file returns false and logs the path instead of throwing.
  EXPECT_FALSE(target.SavePng("/no/such/folder/shot.png"));
  EXPECT_TRUE(log.Contains("/no/such/folder/shot.png"));
}

TEST(ShaderTest, CompileErrorsAreLoggedWithTheShadersName) {
  // This test does not use the fixture, so it has to open the GL context itself before building a
  // program.
  RenderTesting::RequireGl();
  Log::Capture log;
  const char* fine = "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n";
  const char* broken = "#version 330 core\nvoid main() { gl_Position = nonsense; }\n";
  // Only the vertex source is broken, through an undeclared name. The log must blame the .vert
  // stage and leave the valid .frag stage out.
  EXPECT_THROW(Program("wobble", broken, fine), ShaderError);
  EXPECT_TRUE(log.Contains("Shader wobble.vert does not compile"));
  EXPECT_FALSE(log.Contains("wobble.frag"));
}

}  // namespace
}  // namespace Kestrune::Engine
