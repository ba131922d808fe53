/*
 * Builds launch options, temporary files and picture lookups for tests that run the app. Screen,
 * picture and script coordinates differ in the direction of y and in scale, and the conversions
 * between them are kept here.
 */
#include "AppTestKit.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace Kestrune::Engine::AppTesting {

LaunchOptions Headless(const std::string& scene, int64_t frames) {
  LaunchOptions options;
  options.headless = true;
  options.scene = scene;
  options.fixedDt = kFrameSeconds;
  // Zero or a negative count leaves the frame limit at its default.
  if (frames > 0) options.frames = frames;
  return options;
}

TempDir::TempDir() {
  // There is no current test outside a running one, so a TempDir has to be created inside a test
  // body or fixture.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps two build trees running the same test at once out of each other's files.
  std::string name = std::string("kestrune-app-") + test->test_suite_name() + "-" + test->name() + "-" +
                     std::to_string(getpid());
  // Parameterized tests have slashes in their names, which would otherwise become nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload doesn't throw on a failed removal, which would end the process from a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const {
  const auto file = path_ / name;
  // The temporary stream closes at the end of this statement, so a program started next reads the
  // complete text. Parent folders are not created.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

Image LoadPng(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  Image image(width, height);
  std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
  stbi_image_free(pixels);
  return image;
}

glm::ivec2 PixelOf(const CameraComponent& camera, glm::vec3 world, const Image& shot) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  // Screen y counts up and rows count down: in a shot 960 high, y 0.5 is row 959.
  return {int(std::floor(screen.x)), shot.height - 1 - int(std::floor(screen.y))};
}

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") is not near (" << expected.r << ", " << expected.g
                                           << ", " << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

glm::vec2 ScriptPoint(glm::vec2 world) {
  // World (1, 2) becomes (640, 760).
  return {kScriptWidth * 0.5f + world.x * 100.0f, kScriptHeight * 0.5f - world.y * 100.0f};
}

}  // namespace Kestrune::Engine::AppTesting
