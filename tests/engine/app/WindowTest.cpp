#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>

#include "engine/app/LaunchOptions.h"
#include "engine/app/Window.h"

namespace Kestrune::Engine {
namespace {

TEST(LaunchOptionsTest, ReadsEveryOption) {
  const auto parsed = ParseLaunchOptions({"--headless", "--scene", "Watermelon", "--frames", "120", "--fixed-dt",
                                          "0.02", "--screenshot", "a.png", "--input", "s.txt", "--data-dir", "d",
                                          "--assets", "as", "--lang", "zh-Hans", "--seed", "42", "--screenshot-at",
                                          "10:ten.png", "--screenshot-at", "3:shots/a:b.png", "--record", "r.input"});
  ASSERT_EQ(parsed.error, "");
  const LaunchOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Watermelon");
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.input, "s.txt");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetDir, "as");
  EXPECT_EQ(o.lang, "zh-Hans");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screenshotsAt, (std::vector<FrameScreenshot>{{10, "ten.png"}, {3, "shots/a:b.png"}}));
  EXPECT_EQ(o.record, "r.input");
}

// What a recording says to replay it with: the options that change what the frames show, pasteable.
TEST(LaunchOptionsTest, ReplayArgumentsNameWhatARunDependsOn) {
  const auto parsed = ParseLaunchOptions({"--headless", "--scene", "TiltBalls", "--fixed-dt", "0.016667", "--seed",
                                          "7", "--lang", "zh-Hant", "--assets", "my assets", "--frames", "30",
                                          "--record", "r.input", "--data-dir", "d"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(ReplayArguments(parsed.options),
            "--scene TiltBalls --fixed-dt 0.016667 --seed 7 --lang zh-Hant --assets 'my assets'");
  EXPECT_EQ(ReplayArguments(LaunchOptions{}), "");
}

TEST(LaunchOptionsTest, RejectsBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Several cases sit on an edge: a step of 0 s is outside the range, frame 0 is too early as
  // frames count from 1, "1x" starts like a number but doesn't end like one, and "5:" has a frame
  // but no file.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not \"-1\""},
      {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1, not \"0\""},
      {{"--seed", "1x"}, "--seed needs a whole number, not \"1x\""},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--screenshot-at", "ten.png"}, "--screenshot-at needs FRAME:FILE with a frame from 1 on, not \"ten.png\""},
      {{"--screenshot-at", "0:a.png"}, "--screenshot-at needs FRAME:FILE with a frame from 1 on, not \"0:a.png\""},
      {{"--screenshot-at", "5:"}, "--screenshot-at needs FRAME:FILE with a frame from 1 on, not \"5:\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLaunchOptions(c.args).error, c.error);
}

TEST(WindowTest, HeadlessWindowHasAPortraitGlContextAndTakesScreenshots) {
  Window window({.headless = true});
  EXPECT_TRUE(window.Headless());
  EXPECT_GT(window.DrawableHeight(), window.DrawableWidth());

  // GL calls work from here on because the Window constructor leaves its context current on this
  // thread.
  glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto file = std::filesystem::temp_directory_path() / "kestrune-window-test.png";
  ASSERT_TRUE(window.SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the skip of one.
  // The buffer is zeroed first, so a short read fails the comparison.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::filesystem::remove(file);
  // Reading after the save shows that taking a screenshot leaves the frame's content in place.
  EXPECT_EQ(window.ReadPixels().Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace Kestrune::Engine
