// An offscreen picture a camera can draw into: a framebuffer with an RGBA colour texture and a depth-stencil
// buffer. Tests draw into one and read the pixels back; game code may show its texture as a sprite.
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

  Image ReadPixels() const;
  bool SavePng(const std::filesystem::path& file) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  std::shared_ptr<Texture> color_;
};

}  // namespace Kestrune::Engine
