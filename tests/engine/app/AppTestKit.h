// What the program tests share: headless launch options stepping a fixed 1/60 s, a throw-away folder per
// test, screenshots read back as pictures, and where a world point lands in a screenshot.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/components/CameraComponent.h"
#include "engine/render/Image.h"

namespace Kestrune::Engine::AppTesting {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

LaunchOptions Headless(const std::string& scene, int64_t frames = 0);

// A fresh folder named after the running test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// A PNG as straight RGBA, rows from the top; an empty image when it cannot be read.
Image LoadPng(const std::filesystem::path& file);

// The pixel of a screenshot (rows from the top) that shows `world` to `camera`.
glm::ivec2 PixelOf(const CameraComponent& camera, glm::vec3 world, const Image& shot);

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.06f);

// The script's reference point (1080 x 1920, y down) over a world point seen by an orthographic camera
// at the origin with the reference's 100 pixels per unit.
glm::vec2 ScriptPoint(glm::vec2 world);

}  // namespace Kestrune::Engine::AppTesting
