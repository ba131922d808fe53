// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and a 9-slice border, and the
// local quads that draw it simply, sliced (borders keep their size) or tiled (the middle repeats).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace Kestrune::Engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

struct Sprite {
  std::shared_ptr<Texture> texture;
  PixelRect rect;             // in the texture's picture, x and y from its top-left corner
  glm::vec2 pivot{0.5f};      // fraction of the rect from its lower-left corner; the local origin
  float pixelsPerUnit = 100.0f;
  glm::vec4 border{0.0f};     // 9-slice insets in pixels: left, bottom, right, top
  std::string name;

  // Size in local units when drawn simply.
  glm::vec2 Size() const { return glm::vec2(float(rect.width), float(rect.height)) / pixelsPerUnit; }
  // Local bounds when drawn simply (or at `size` when sliced or tiled), relative to the pivot.
  Rect LocalBounds(glm::vec2 size = glm::vec2(0.0f)) const;
};

// One axis-aligned piece of a sprite in local units, with its texture corners in texels (uv0 at p0).
struct SpriteQuad {
  glm::vec2 p0, p1;
  glm::vec2 uv0, uv1;
};

// Appends the quads that draw `sprite`. `size` is the local size for sliced and tiled modes (0: the
// sprite's own). Flips mirror the picture around the pivot.
void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 size, bool flipX, bool flipY,
                      std::vector<SpriteQuad>& out);

}  // namespace Kestrune::Engine
