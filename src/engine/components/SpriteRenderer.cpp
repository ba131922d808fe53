/*
 * Describes a sprite component to the renderer and enters it in or takes it off the shared draw
 * list as it is enabled and disabled. World bounds start from the flipped local rectangle, treated
 * as a box of no depth. The draw holds raw pointers to sprite and material, so both must outlive
 * the renderer's use of it.
 */
#include "engine/components/SpriteRenderer.h"

#include <algorithm>

namespace Kestrune::Engine {

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  Rect r = sprite->LocalBounds(drawMode == SpriteDrawMode::Simple ? glm::vec2(0.0f) : size);
  // Flips mirror the picture around the pivot.
  if (flipX) r.x = -(r.x + r.width);
  // With y -1 and height 3 the picture spans -1 to 2; mirrored it spans -2 to 1, so y becomes -2.
  if (flipY) r.y = -(r.y + r.height);
  return r;
}

Bounds SpriteRenderer::WorldBounds() const { return WorldBoundsOf(LocalBounds(), transform().LocalToWorldMatrix()); }

SpriteDraw SpriteRenderer::MakeDraw() const {
  return {.sprite = sprite.get(),
          .model = transform().LocalToWorldMatrix(),
          .color = color,
          .flipX = flipX,
          .flipY = flipY,
          .drawMode = drawMode,
          .size = size,
          .sortingLayer = sortingLayer,
          .sortingOrder = sortingOrder,
          .layer = gameObject().Layer(),
          .material = material.get()};
}

SpriteRenderer::~SpriteRenderer() {
  // Only a tree freed without being destroyed gets here while still listed.
  if (slot_.index >= 0) detail::Sprites().Remove(this);
}

void SpriteRenderer::OnEnable() { detail::Sprites().Add(this); }
void SpriteRenderer::OnDisable() { detail::Sprites().Remove(this); }

Bounds WorldBoundsOf(const Rect& local, const glm::mat4& model) {
  return WorldBoundsOf(Bounds{{local.x, local.y, 0.0f}, {local.x + local.width, local.y + local.height, 0.0f}}, model);
}

Bounds WorldBoundsOf(const Bounds& local, const glm::mat4& model) {
  Bounds out{glm::vec3(model[3]), glm::vec3(model[3])};
  bool first = true;
  // The three bits of corner choose max or min for x, y and z: corner 5 is max x, min y, max z.
  // All eight are needed, as a rotation can make any of them the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                      (corner & 4) ? local.max.z : local.min.z);
    const glm::vec3 world = glm::vec3(model * glm::vec4(p, 1.0f));
    out.min = first ? world : glm::min(out.min, world);
    out.max = first ? world : glm::max(out.max, world);
    first = false;
  }
  return out;
}

}  // namespace Kestrune::Engine
