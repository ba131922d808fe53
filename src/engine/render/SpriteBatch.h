// The geometry store behind every sprite and text draw of a frame: quads are transformed to world space as
// they are submitted and kept in one vertex buffer uploaded once per frame; each camera's sorted order is an
// index stream into it, drawn in runs that share a texture and material.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GlObjects.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Engine {

struct SpriteVertex {
  glm::vec3 position;
  glm::vec2 uv;    // texels; the shader divides by the bound texture's size
  uint32_t color;  // premultiplied RGBA8
};

class SpriteBatch {
 public:
  SpriteBatch();

  // Forgets the frame's quads and indices.
  void Clear();
  // Appends `quad` (local units) moved by `model`, which must be affine; returns the quad's number.
  uint32_t AddQuad(const glm::mat4& model, const SpriteQuad& quad, uint32_t color);
  uint32_t QuadCount() const { return uint32_t(vertices_.size() / 4); }
  const std::vector<SpriteVertex>& Vertices() const { return vertices_; }

  void ClearIndices() { indices_.clear(); }
  // Appends the indices that draw quads first .. first + count - 1, in that order.
  void AppendIndices(uint32_t firstQuad, uint32_t count);
  size_t IndexCount() const { return indices_.size(); }

  // Sends the frame's vertices and indices to the GPU, then binds them for Draw.
  void Upload();
  void Bind() const { vao_.Bind(); }
  void Draw(size_t firstIndex, size_t count) const;

 private:
  std::vector<SpriteVertex> vertices_;
  std::vector<uint32_t> indices_;
  VertexArray vao_;
  Buffer vertexBuffer_{GL_ARRAY_BUFFER};
  Buffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
};

}  // namespace Kestrune::Engine
