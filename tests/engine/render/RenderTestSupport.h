// Shared pieces of the renderer tests: one hidden window for a real GL context, a small scene drawn into a
// 90 x 160 render target by an orthographic camera (16 pixels per world unit), colour checks and a
// throw-away asset folder for SVG fixtures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace Kestrune::Engine::RenderTesting {

// Opens the shared hidden window on first use.
void RequireGl();

glm::mat4 At(glm::vec3 position);
glm::mat4 At(glm::vec3 position, glm::vec3 scale);

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.06f);

// An SVG of one solid rectangle, `width` x `height`, for sprites whose pixels are known.
std::string SolidSvg(int width, int height, std::string_view fill, std::string_view rootExtra = "");

class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& Root() const { return root_; }
  void Write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  std::filesystem::path root_;
};

class RenderTest : public ::testing::Test {
 protected:
  struct GlFirst {
    GlFirst() { RequireGl(); }
  };
  GlFirst gl_;

 public:
  RenderTest();

  // Starts a frame with the scene camera clearing to `background`.
  void Begin(Color background = Color(1.0f));
  // Draws the frame and reads the target back.
  Image Finish();
  // The colour at the pixel that shows world point `p` to the scene camera.
  Color ColorAt(const Image& image, glm::vec3 p) const;

  Renderer renderer;
  RenderTarget target{90, 160};
  Camera camera;
  glm::mat4 cameraWorld;
};

}  // namespace Kestrune::Engine::RenderTesting
