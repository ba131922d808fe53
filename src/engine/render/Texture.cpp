/*
 * Creates a linearly filtered GL texture, either at once from given pixels or on first use from a
 * stored source. Prefetch moves source_ into a worker whose result waits in pending_; Realize
 * takes the pixels from whichever of the two is set and passes them to create, which sets the
 * parameters and leaves the storage to Resize. Update, Resize and SetRepeat call Realize before
 * they bind, because a deferred texture has no GL name until then. The worker only produces bytes;
 * the GL calls stay on the calling thread.
 */
#include "engine/render/Texture.h"

#include <utility>

namespace Kestrune::Engine {
namespace {

GLenum internalFormat(TextureFormat format) { return format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8; }
GLenum pixelFormat(TextureFormat format) { return format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA; }

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, const void* pixels, bool rowsBottomUp)
    : width_(width), height_(height), format_(format), rowsBottomUp_(rowsBottomUp) {
  create(pixels);
}

Texture::Texture(int width, int height, PixelSource source)
    : source_(std::move(source)), width_(width), height_(height), format_(TextureFormat::Rgba8),
      rowsBottomUp_(false) {
  if (!source_) create(nullptr);
}

void Texture::Prefetch() const {
  if (!source_) return;
  pending_ = std::async(std::launch::async, std::move(source_));
  // A moved-from std::function is in an unspecified state, so it is nulled explicitly: Realized()
  // and a second Prefetch test it.
  source_ = nullptr;
}

// source_ and pending_ must both be empty before create runs: create calls Resize, which calls
// Realize again, and that inner call has to return at once instead of recursing. get() leaves the
// future invalid, which empties pending_.
void Texture::Realize() const {
  if (Realized()) return;
  std::vector<uint8_t> pixels;
  if (pending_.valid()) {
    pixels = pending_.get();
  } else {
    const PixelSource source = std::move(source_);
    source_ = nullptr;
    pixels = source();
  }
  // A source that could not draw leaves the picture clear rather than whatever GL's memory held.
  if (pixels.size() != size_t(width_) * size_t(height_) * 4) pixels.assign(size_t(width_) * size_t(height_) * 4, 0);
  const_cast<Texture*>(this)->create(pixels.data());
}

void Texture::create(const void* pixels) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (format_ == TextureFormat::Alpha8) {
    // Coverage c reads as (c, c, c, c): premultiplied white.
    const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  Resize(width_, height_, pixels);
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::Resize(int width, int height, const void* pixels) {
  Realize();
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed: an Alpha8 row of 5 texels is 5 bytes, where GL's default alignment of
  // 4 would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat(format_)), width, height, 0, pixelFormat(format_),
               GL_UNSIGNED_BYTE, pixels);
}

void Texture::Update(const PixelRect& area, const void* pixels) {
  if (area.width <= 0 || area.height <= 0) return;
  Realize();
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, pixelFormat(format_),
                  GL_UNSIGNED_BYTE, pixels);
}

void Texture::SetRepeat(bool repeat) {
  const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  Realize();
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace Kestrune::Engine
