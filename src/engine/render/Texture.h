// A 2D GPU texture with linear filtering. RGBA textures hold premultiplied alpha (SVG art, render targets);
// Alpha8 textures hold one byte of coverage and read back as premultiplied white, which is what the glyph
// atlas needs so text and sprites share one shader. A texture may be given its pixels later: the source
// runs when the texture is first bound or changed, so art that is never drawn is never rasterised.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

enum class TextureFormat { Rgba8, Alpha8 };

class Texture {
 public:
  // Pixels for a deferred texture: width * height RGBA8 rows from the top, or empty for a clear picture.
  using PixelSource = std::function<std::vector<uint8_t>()>;

  // `pixels` (may be null) are rows from the top of the picture. `rowsBottomUp` marks textures that GL draws
  // into (render targets), whose first row is the bottom of the picture; sprites cut from them account for it.
  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, const void* pixels = nullptr,
          bool rowsBottomUp = false);
  // An RGBA8 texture whose pixels come from `source` on first use.
  Texture(int width, int height, PixelSource source);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces the pixels of `area` (x, y from the top-left corner of the stored rows).
  void Update(const PixelRect& area, const void* pixels);
  // New storage of another size under the same GL name, so holders of this texture keep it.
  void Resize(int width, int height, const void* pixels);
  // Repeats outside 0..1 instead of clamping (scrolling textures of materials).
  void SetRepeat(bool repeat);

  // Binding needs the name: a deferred texture gets its pixels here.
  GLuint Id() const {
    if (!Realized()) Realize();
    return id_;
  }
  // Runs a deferred texture's source now (spreading work over frames); nothing for one that has its pixels.
  void Realize() const;
  // Runs a deferred texture's source on a worker thread from now on, so the first use only waits for what is
  // left of it. Only for sources that touch nothing but their own data, like an SVG raster.
  void Prefetch() const;
  bool Realized() const { return !source_ && !pending_.valid(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool RowsBottomUp() const { return rowsBottomUp_; }

 private:
  void create(const void* pixels);

  // Both change on first use of a deferred texture, which stays const to its holders.
  mutable GLuint id_ = 0;
  mutable PixelSource source_;
  mutable std::future<std::vector<uint8_t>> pending_;  // a prefetched source's pixels
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_;
  bool rowsBottomUp_;
};

}  // namespace Kestrune::Engine
