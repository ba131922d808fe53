/*
 * Reads pixels back from OpenGL into an Image and writes an Image as a PNG. Both convert on the
 * way: reading turns GL's bottom-up rows round, and saving divides the premultiplied colour by
 * alpha in a copy.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace Kestrune::Engine {

glm::u8vec4 Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // In a picture 10 wide, pixel (3, 2) is number 23 and starts at byte 92.
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color Image::PixelColor(int x, int y) const { return Color(Pixel(x, y)) / 255.0f; }

Image ReadFramebuffer(GLuint framebuffer, const PixelRect& area) {
  Image image(std::max(area.width, 0), std::max(area.height, 0));
  if (image.pixels.empty()) return image;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  // Rows without padding make the data match bottomUp's size exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  std::vector<uint8_t> bottomUp(image.pixels.size());
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
  const size_t row = size_t(area.width) * 4;
  for (int y = 0; y < area.height; ++y)
    std::memcpy(&image.pixels[size_t(y) * row], &bottomUp[size_t(area.height - 1 - y) * row], row);
  return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
  std::vector<uint8_t> straight(image.pixels);
  for (size_t i = 0; i + 3 < straight.size(); i += 4) {
    const unsigned a = straight[i + 3];
    // Alpha 0 would divide by zero, and 255 changes nothing. Otherwise a / 2 rounds to nearest:
    // colour 64 at alpha 128 gives 128. The min catches a colour larger than its alpha.
    if (a == 0 || a == 255) continue;
    for (size_t c = 0; c < 3; ++c) straight[i + c] = uint8_t(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
  }
  // The flag is global in stb, so it is set before writing.
  stbi_flip_vertically_on_write(0);
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_png(file.c_str(), image.width, image.height, 4, straight.data(), image.width * 4)) {
    Log::Error("[Render] Can not write the picture " + file.string());
    return false;
  }
  return true;
}

}  // namespace Kestrune::Engine
