// A triangle mesh: vertex lists on the CPU side (positions, normals, UVs, colours) uploaded to the GPU when
// first drawn after a change, and the procedural shapes toys build their 3D props from.
// UV (0, 0) is the lower-left corner of a texture's picture.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

class Mesh {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty: computed from the faces at upload
  std::vector<glm::vec2> uvs;      // empty: all (0, 0)
  std::vector<Color> colors;       // empty: all white
  std::vector<uint32_t> indices;   // triangles; empty: every three positions are one

  Mesh();
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;

  // Call after changing the lists; the next draw uploads them again.
  void MarkDirty() { dirty_ = true; }
  // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
  void RecalculateNormals();
  Bounds LocalBounds() const;

  // Unit shapes centred on the origin, as 3D props expect them: a 1 x 1 quad facing -Z (toward a camera
  // at negative z), a 1 x 1 x 1 cube, a sphere of diameter 1, a cylinder and a capsule of diameter 1 and
  // height 2, and a cone of diameter 1 and height 1 with its tip up.
  static Mesh Quad();
  static Mesh Cube();
  static Mesh Sphere(int segments = 32, int rings = 16);
  static Mesh Cylinder(int segments = 32);
  static Mesh Cone(int segments = 32);
  static Mesh Capsule(int segments = 32, int rings = 8);

  // Renderer side: binds the vertex array (uploading first when dirty) and says how many indices to draw.
  void Bind() const;
  int IndexCount() const;

 private:
  struct Gpu;
  mutable std::unique_ptr<Gpu> gpu_;
  mutable bool dirty_ = true;
};

}  // namespace Kestrune::Engine
