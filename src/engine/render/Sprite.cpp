#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Kestrune::Engine {
namespace {

// Tiling beyond this many pieces along one axis stretches the tiles instead, so a tiny tile can not turn
// one sprite into millions of quads.
constexpr int kMaxTilesPerAxis = 256;

// One stretch of an axis: from a to b in sprite pixels of the drawn size, showing texture pixels s0..s1
// of the sprite's own rect.
struct Segment {
  float a, b, s0, s1;
};

// Cuts one axis of `length` drawn pixels into border, middle and border pieces of a sprite `own` pixels
// long with insets `lo` and `hi`; the middle stretches (sliced) or repeats (tiled).
void cutAxis(float length, float own, float lo, float hi, bool tiled, std::vector<Segment>& out) {
  out.clear();
  lo = std::clamp(lo, 0.0f, own);
  hi = std::clamp(hi, 0.0f, own - lo);
  if (lo + hi > length && lo + hi > 0.0f) {
    // Too small for its borders: the borders shrink together and the middle vanishes.
    const float k = length / (lo + hi);
    lo *= k;
    hi *= k;
    if (lo > 0.0f) out.push_back({0.0f, lo, 0.0f, lo / k});
    if (hi > 0.0f) out.push_back({lo, length, own - hi / k, own});
    return;
  }
  if (lo > 0.0f) out.push_back({0.0f, lo, 0.0f, lo});
  const float middleLength = length - lo - hi, middleOwn = own - lo - hi;
  if (middleLength > 0.0f && middleOwn > 0.0f) {
    if (!tiled) {
      out.push_back({lo, length - hi, lo, own - hi});
    } else {
      float tile = middleOwn;
      if (middleLength / tile > float(kMaxTilesPerAxis)) tile = middleLength / float(kMaxTilesPerAxis);
      for (float at = 0.0f; at < middleLength - 1e-4f; at += tile) {
        const float piece = std::min(tile, middleLength - at);
        out.push_back({lo + at, lo + at + piece, lo, lo + middleOwn * (piece / tile)});
      }
    }
  }
  if (hi > 0.0f) out.push_back({length - hi, length, own - hi, own});
}

}  // namespace

Rect Sprite::LocalBounds(glm::vec2 size) const {
  const glm::vec2 s = (size.x > 0.0f && size.y > 0.0f) ? size : Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 size, bool flipX, bool flipY,
                      std::vector<SpriteQuad>& out) {
  if (!sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0 || sprite.pixelsPerUnit <= 0.0f) return;
  const float ppu = sprite.pixelsPerUnit;
  const glm::vec2 own(float(sprite.rect.width), float(sprite.rect.height));
  const glm::vec2 drawn = (mode == SpriteDrawMode::Simple || size.x <= 0.0f || size.y <= 0.0f) ? own : size * ppu;
  const glm::vec2 origin = sprite.pivot * drawn;

  // Sprite pixel (sx, sy), y up from the rect's bottom, to texels of the stored rows.
  const bool bottomUp = sprite.texture->RowsBottomUp();
  const float texHeight = float(sprite.texture->Height());
  const auto texel = [&](float sx, float sy) {
    const float tx = float(sprite.rect.x) + sx;
    const float ty = bottomUp ? texHeight - float(sprite.rect.y) - own.y + sy : float(sprite.rect.y) + own.y - sy;
    return glm::vec2(tx, ty);
  };
  const auto place = [&](float px, float py) {
    glm::vec2 p = (glm::vec2(px, py) - origin) / ppu;
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    return p;
  };

  if (mode == SpriteDrawMode::Simple) {
    out.push_back({place(0, 0), place(drawn.x, drawn.y), texel(0, 0), texel(own.x, own.y)});
    return;
  }
  const bool tiled = mode == SpriteDrawMode::Tiled;
  static thread_local std::vector<Segment> columns, rows;
  cutAxis(drawn.x, own.x, sprite.border.x, sprite.border.z, tiled, columns);
  cutAxis(drawn.y, own.y, sprite.border.y, sprite.border.w, tiled, rows);
  for (const Segment& r : rows)
    for (const Segment& c : columns)
      out.push_back({place(c.a, r.a), place(c.b, r.b), texel(c.s0, r.s0), texel(c.s1, r.s1)});
}

}  // namespace Kestrune::Engine
