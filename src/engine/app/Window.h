// The game's window: an SDL2 window in portrait 9:16 with an OpenGL 3.3 core context. Its events are read
// by the App's loop. Headless runs use SDL's offscreen video driver, which still gives a real GL context
// (Mesa) without a display.
#pragma once

#include <filesystem>
#include <memory>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;

namespace Kestrune::Engine {

struct WindowOptions {
  std::string title = "Kestrune";
  int width = 540;  // 9:16, half of the 1080 x 1920 reference
  int height = 960;
  bool headless = false;
};

class Window {
 public:
  // Opens the window and its GL context; throws std::runtime_error when SDL or GL cannot start.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Present();

  int DrawableWidth() const;
  int DrawableHeight() const;
  // Drawable pixels per window point (2 on a high-density screen).
  float PixelsPerPoint() const;
  uint32_t Id() const;  // SDL's window id, as its window events carry it
  bool Headless() const { return headless_; }

  // The current back buffer, rows from the top.
  Image ReadPixels() const;
  // Writes the current back buffer as a PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;

 private:
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool headless_ = false;
};

}  // namespace Kestrune::Engine
