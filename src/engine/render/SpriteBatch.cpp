/*
 * Stores each quad as four world-space vertices and keeps a separate index list that decides which
 * quads are drawn and in what order. Indices refer to quads by the number AddQuad returned, so
 * both lists must be filled from the same frame before Upload copies them to the GPU. Draw then
 * issues ranges of the uploaded indices and relies on the vertex array that Upload leaves bound.
 */
#include "engine/render/SpriteBatch.h"

#include <cstddef>

namespace Kestrune::Engine {

SpriteBatch::SpriteBatch() {
  vao_.Bind();
  vertexBuffer_.Bind();
  // The vertex array records this binding, so binding the array later brings the index buffer back
  // with it.
  indexBuffer_.Bind();
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
}

void SpriteBatch::Clear() {
  vertices_.clear();
  indices_.clear();
}

uint32_t SpriteBatch::AddQuad(const glm::mat4& model, const SpriteQuad& quad, uint32_t color) {
  const uint32_t number = QuadCount();
  // The z axis is left out because the local points of a quad have z = 0.
  const glm::vec3 origin(model[3]), ax(model[0]), ay(model[1]);
  const glm::vec3 x0 = ax * quad.p0.x, x1 = ax * quad.p1.x, y0 = ay * quad.p0.y, y1 = ay * quad.p1.y;
  vertices_.push_back({origin + x0 + y0, {quad.uv0.x, quad.uv0.y}, color});
  vertices_.push_back({origin + x1 + y0, {quad.uv1.x, quad.uv0.y}, color});
  vertices_.push_back({origin + x1 + y1, {quad.uv1.x, quad.uv1.y}, color});
  vertices_.push_back({origin + x0 + y1, {quad.uv0.x, quad.uv1.y}, color});
  return number;
}

void SpriteBatch::AppendIndices(uint32_t firstQuad, uint32_t count) {
  for (uint32_t q = firstQuad; q < firstQuad + count; ++q) {
    const uint32_t v = q * 4;
    // Corners run p0, then along x, then p1, then back; quad 2 gives 8, 9, 10, 10, 11, 8.
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
  }
}

void SpriteBatch::Upload() {
  vao_.Bind();
  vertexBuffer_.SetData(vertices_.data(), vertices_.size() * sizeof(SpriteVertex), GL_STREAM_DRAW);
  indexBuffer_.SetData(indices_.data(), indices_.size() * sizeof(uint32_t), GL_STREAM_DRAW);
}

void SpriteBatch::Draw(size_t firstIndex, size_t count) const {
  // With an index buffer bound the last argument is a byte offset, so index 6 becomes 24.
  glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
}

}  // namespace Kestrune::Engine
