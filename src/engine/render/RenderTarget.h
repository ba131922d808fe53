// An offscreen picture a camera can draw into: a framebuffer with an RGBA colour texture and a depth-stencil
// buffer. Tests draw into one and read the pixels back; game code may show its texture as a sprite. It starts
// cleared (transparent, far depth), so a camera that never clears it still draws and keeps what it drew.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Kestrune::Engine {

class RenderTarget {
 public:
  // Throws std::runtime_error when the driver refuses the framebuffer.
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  GLuint Framebuffer() const { return framebuffer_; }
  const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
  int Width() const { return color_->Width(); }
  int Height() const { return color_->Height(); }

  // Colour (straight, premultiplied on the way), depth and stencil, whatever GL state was set.
  void Clear(const Color& color = Color(0.0f));

  Image ReadPixels() const;
  bool SavePng(const std::filesystem::path& file) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  std::shared_ptr<Texture> color_;
};

}  // namespace Kestrune::Engine
