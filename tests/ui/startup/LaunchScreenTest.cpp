#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "StartupTestKit.h"
#include "client/ModSystem.h"
#include "client/ShowFPS.h"
#include "engine/render/Image.h"
#include "ui/common/Theme.h"
#include "ui/startup/FpsOverlay.h"

namespace Kestrune::GameUI::Testing {
namespace {

// A PNG as straight RGBA, rows from the top; an empty image when it cannot be read.
Engine::Image LoadPng(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  Engine::Image image(width, height);
  std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
  stbi_image_free(pixels);
  return image;
}

float distance(const Engine::Color& a, const Engine::Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

// Where a point of the 1080 x 1920 reference (from the centre, y up) lands in the shot.
glm::ivec2 pixelOf(const Engine::Image& shot, glm::vec2 reference) {
  const float scale = float(shot.width) / 1080.0f;
  return {int(float(shot.width) * 0.5f + reference.x * scale), int(float(shot.height) * 0.5f - reference.y * scale)};
}

// Pixels of the reference rectangle [min, max] that pass the test.
template <typename Test>
int pixelsWhere(const Engine::Image& shot, glm::vec2 min, glm::vec2 max, Test test) {
  const glm::ivec2 a = pixelOf(shot, {min.x, max.y}), b = pixelOf(shot, {max.x, min.y});
  int count = 0;
  for (int y = a.y; y <= b.y; ++y)
    for (int x = a.x; x <= b.x; ++x)
      if (test(shot.PixelColor(x, y))) ++count;
  return count;
}

TEST_F(StartupTest, LoadingScreenShowsTheLogoTheTitleAndTheDotsOnThePastelBackdrop) {
  const std::filesystem::path file = DataDir() / "launch.png";
  // Frame 20: about 1.8 s into the start window's wait, the dots typed out.
  Launch(true, {{20, file.string()}});
  Frames(20);
  const Engine::Image shot = LoadPng(file);
  ASSERT_GT(shot.width, 0);
  // KESTRUNE_KEEP_SHOTS=DIR keeps the picture for a look.
  if (const char* keep = std::getenv("KESTRUNE_KEEP_SHOTS"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "LaunchScreen.png",
                               std::filesystem::copy_options::overwrite_existing);

  // The cream backdrop at the bottom corner, the mint tile of the logo, the dark title and teal dots.
  const glm::ivec2 corner = pixelOf(shot, {-530.0f, -950.0f});
  EXPECT_LT(distance(shot.PixelColor(corner.x, corner.y), Theme::Background), 0.08f);
  const auto mint = [](const Engine::Color& c) { return c.g > c.r + 0.2f && c.b > c.r + 0.15f; };
  EXPECT_GT(pixelsWhere(shot, {-190.0f, 200.0f}, {-160.0f, 300.0f}, mint), 100) << "the logo's tile";
  const auto ink = [](const Engine::Color& c) { return distance(c, Theme::Text) < 0.15f; };
  EXPECT_GT(pixelsWhere(shot, {-420.0f, -160.0f}, {420.0f, -20.0f}, ink), 800) << "the title";
  const auto dot = [](const Engine::Color& c) { return distance(c, Theme::Accent) < 0.15f; };
  EXPECT_GT(pixelsWhere(shot, {-120.0f, -360.0f}, {120.0f, -180.0f}, dot), 20) << "the loading dots";
}

TEST_F(StartupTest, FrameRateReadoutFollowsTheClientsSwitch) {
  Launch();
  FpsOverlay* overlay = FpsOverlay::Install();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(FpsOverlay::Install(), overlay) << "made once";
  GameClient::ShowFPS& fps = *client().System->FPS;

  fps.IsShow = true;
  Frames(3);
  ASSERT_TRUE(overlay->Label()->gameObject().ActiveSelf());
  EXPECT_EQ(overlay->Label()->GetText().rfind("fps ", 0), 0u) << overlay->Label()->GetText();
  EXPECT_EQ(overlay->Label()->GetText(), fps.Text(client().System->RenderFrameInterval()));

  fps.IsShow = false;
  Frames(1);
  EXPECT_FALSE(overlay->Label()->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
