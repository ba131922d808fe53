// Small value types shared by the renderer: colours, rectangles and boxes.
// Colours are straight (not premultiplied) RGBA in 0..1, as game code sets them; the renderer premultiplies
// them on the way to the GPU, where every texture and blend works in premultiplied alpha.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Kestrune::Engine {

using Color = glm::vec4;

// Whole pixels. Screens, viewports and render targets count y up from the bottom; rectangles inside a
// texture or an image count y down from the top, as image files do. Each user says which.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A rectangle in local or world units, x and y at its lower-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const Rect&) const = default;
};

// Axis-aligned box in local or world units.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// Premultiplies and packs a colour as four bytes R, G, B, A (the layout of vertex colours).
uint32_t PackPremultiplied(const Color& color);
// Multiplies two packed premultiplied colours channel by channel.
uint32_t MultiplyPacked(uint32_t a, uint32_t b);

}  // namespace Kestrune::Engine
