/*
 * Gives the render tests a GL context opened once, SVG files in a temporary folder and a short
 * frame cycle. A test calls Begin, submits draws to the renderer, calls Finish and then looks up
 * colours in the returned image. ColorAt finds the pixel with the same camera and matrix that
 * Begin hands to the renderer.
 */
#include "RenderTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/app/Window.h"

namespace Kestrune::Engine::RenderTesting {

void RequireGl() {
  // A local static is built on the first call and lives until the program ends, so later calls
  // reuse the window.
  static const std::unique_ptr<Window> window = std::make_unique<Window>(WindowOptions{.headless = true});
}

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

// The scale applies first, so it does not stretch the position.
glm::mat4 At(glm::vec3 position, glm::vec3 scale) { return glm::scale(At(position), scale); }

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") is not near (" << expected.r << ", " << expected.g
                                           << ", " << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

std::string SolidSvg(int width, int height, std::string_view fill, std::string_view rootExtra) {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\" "
      << rootExtra << "><rect width=\"" << width << "\" height=\"" << height << "\" fill=\"" << fill
      << "\"/></svg>";
  return svg.str();
}

TempAssets::TempAssets() {
  std::random_device seed;
  root_ = std::filesystem::temp_directory_path() / ("kestrune-render-" + std::to_string(seed()));
  std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempAssets::Write(const std::filesystem::path& relative, std::string_view text) const {
  const auto file = root_ / relative;
  // An output stream does not create missing folders.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

RenderTest::RenderTest() : cameraWorld(At({0.0f, 0.0f, -10.0f})) {
  // This is half the view's height: 10 units over 160 pixels.
  camera.orthographicSize = 5.0f;
  camera.target = &target;
}

void RenderTest::Begin(Color background) {
  camera.backgroundColor = background;
  renderer.BeginFrame(target.Width(), target.Height());
  renderer.AddCamera(camera, cameraWorld);
}

Image RenderTest::Finish() {
  renderer.EndFrame();
  return target.ReadPixels();
}

Color RenderTest::ColorAt(const Image& image, glm::vec3 p) const {
  const PixelRect area{0, 0, target.Width(), target.Height()};
  const glm::vec3 screen = camera.WorldToScreenPoint(cameraWorld, area, p);
  // Screen y counts from the bottom and image rows from the top, so y = 80 reads row 160 - 1 - 80
  // = 79.
  return image.PixelColor(int(std::floor(screen.x)), image.height - 1 - int(std::floor(screen.y)));
}

}  // namespace Kestrune::Engine::RenderTesting
