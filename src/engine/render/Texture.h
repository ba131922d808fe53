// A 2D GPU texture with linear filtering. RGBA textures hold premultiplied alpha (SVG art, render targets);
// Alpha8 textures hold one byte of coverage and read back as premultiplied white, which is what the glyph
// atlas needs so text and sprites share one shader.
#pragma once

#include <epoxy/gl.h>

#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

enum class TextureFormat { Rgba8, Alpha8 };

class Texture {
 public:
  // `pixels` (may be null) are rows from the top of the picture. `rowsBottomUp` marks textures that GL draws
  // into (render targets), whose first row is the bottom of the picture; sprites cut from them account for it.
  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, const void* pixels = nullptr,
          bool rowsBottomUp = false);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces the pixels of `area` (x, y from the top-left corner of the stored rows).
  void Update(const PixelRect& area, const void* pixels);
  // New storage of another size under the same GL name, so holders of this texture keep it.
  void Resize(int width, int height, const void* pixels);
  // Repeats outside 0..1 instead of clamping (scrolling textures of materials).
  void SetRepeat(bool repeat);

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool RowsBottomUp() const { return rowsBottomUp_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_;
  bool rowsBottomUp_;
};

}  // namespace Kestrune::Engine
