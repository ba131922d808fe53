/*
 * Builds a textured cube from six UV rectangles, and cuts an even grid into such rectangles, so
 * the result of GridFaces can go straight into FacedCube.
 */
#include "engine/render/CubeMesh.h"

#include <algorithm>

namespace Kestrune::Engine {

// Corners are not shared between faces, as normals and UVs differ, which gives 24 vertices. In
// each frame right x up equals minus the normal, so all six wind alike; swapping two axes would
// flip that face.
Mesh FacedCube(const CubeFaceRects& faces) {
  // Each face: its normal and the two axes that span it, right and up as seen from outside.
  const glm::vec3 frames[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  Mesh m;
  const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (size_t f = 0; f < 6; ++f) {
    const uint32_t first = uint32_t(m.positions.size());
    const glm::vec3 n = frames[f][0], u = frames[f][1], v = frames[f][2];
    const Rect& r = faces[f];
    for (const glm::vec2& c : corners) {
      m.positions.push_back(n * 0.5f + u * c.x + v * c.y);
      m.normals.push_back(n);
      m.uvs.push_back({r.x + (c.x + 0.5f) * r.width, r.y + (c.y + 0.5f) * r.height});
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
  }
  return m;
}

CubeFaceRects GridFaces(int columns, int rows) {
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  const float w = 1.0f / float(columns), h = 1.0f / float(rows);
  CubeFaceRects out{};
  for (int i = 0; i < 6; ++i) {
    // With 3 columns and 2 rows, face 4 lands in column 1, row 1, at UV (1/3, 0). Grids of fewer
    // than six cells repeat cells.
    const int col = i % columns, row = (i / columns) % rows;
    out[size_t(i)] = {float(col) * w, 1.0f - float(row + 1) * h, w, h};
  }
  return out;
}

}  // namespace Kestrune::Engine
