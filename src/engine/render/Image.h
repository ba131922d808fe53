// Pixels on the CPU side: SVG rasters on their way to a texture and pictures read back from the GPU
// (render targets, the screen) for tests and screenshots. RGBA8, premultiplied alpha, rows from the top.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

  // x from the left, y from the top; (0, 0, 0, 0) outside the picture.
  glm::u8vec4 Pixel(int x, int y) const;
  // The same as a colour in 0..1.
  Color PixelColor(int x, int y) const;
};

// Reads `area` of a framebuffer (0 = the window's back buffer; y up from the bottom, as GL counts).
Image ReadFramebuffer(GLuint framebuffer, const PixelRect& area);
// Writes a PNG with straight alpha; false and a log line when the file can not be written.
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace Kestrune::Engine
