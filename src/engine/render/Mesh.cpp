/*
 * Builds simple shapes as vertex arrays on the CPU and uploads them to OpenGL when a mesh is
 * bound. The round shapes come from revolve, which turns a list of rings into a side surface, with
 * cap closing flat ends. Bind creates the GL objects on first use and, while dirty_ is set, checks
 * the indices, fills in absent attributes and uploads one interleaved vertex buffer. IndexCount
 * reports what the last upload kept, so it is meaningful after Bind.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlObjects.h"

namespace Kestrune::Engine {
namespace {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// A mesh without indices takes its positions three at a time, and a remainder is left out: 8
// positions give 6 indices.
std::vector<uint32_t> triangleIndices(const Mesh& mesh) {
  if (!mesh.indices.empty()) return mesh.indices;
  std::vector<uint32_t> all(mesh.positions.size() / 3 * 3);
  for (size_t i = 0; i < all.size(); ++i) all[i] = uint32_t(i);
  return all;
}

// Sums the triangle normals at each vertex and normalises the sums. Smoothing follows shared
// indices, so two vertices at the same place with different indices keep a hard edge between them.
std::vector<glm::vec3> smoothNormals(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices) {
  std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised cross product: larger triangles weigh more.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // Unused vertices and triangles without area leave a sum near zero, which can not be
    // normalised; they get the direction Quad uses.
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
  }
  return normals;
}

// Rows of a surface of revolution around Y: each row is a ring at height y with radius r, its vertex
// normals tilted by `slope` (the normal's y for a unit radial part).
struct Ring {
  float y, radius, normalY, v;
};

// Appends to the mesh, so indices are counted from `first`. A ring has segments + 1 vertices: the
// first and last share a position but carry u 0 and 1, without which the texture would run
// backwards across the last segment.
void revolve(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
  const uint32_t first = uint32_t(mesh.positions.size());
  for (const Ring& ring : rings) {
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments);
      const float phi = u * glm::two_pi<float>();
      const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
      mesh.positions.push_back(radial * ring.radius + glm::vec3(0.0f, ring.y, 0.0f));
      mesh.normals.push_back(glm::normalize(radial + glm::vec3(0.0f, ring.normalY, 0.0f)));
      mesh.uvs.push_back({u, ring.v});
    }
  }
  const uint32_t stride = uint32_t(segments + 1);
  for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      // With 4 segments the stride is 5, so segment 1 of the first ring has a = 1 and b = 6 and
      // gives the triangles 1, 6, 2 and 2, 6, 7.
      const uint32_t a = first + r * stride + s, b = a + stride;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void cap(Mesh& mesh, float y, float radius, float facing, int segments) {
  // The disc has vertices of its own, because its normals differ from those of the side it meets.
  // The rim repeats its first point at the end, so centre + 2 + s exists for the last segment as
  // well.
  const uint32_t centre = uint32_t(mesh.positions.size());
  mesh.positions.push_back({0.0f, y, 0.0f});
  mesh.normals.push_back({0.0f, facing, 0.0f});
  mesh.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float phi = float(s) / float(segments) * glm::two_pi<float>();
    mesh.positions.push_back({std::cos(phi) * radius, y, std::sin(phi) * radius});
    mesh.normals.push_back({0.0f, facing, 0.0f});
    mesh.uvs.push_back({0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s)
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Sphere rows from the top (theta 0) to the bottom (theta pi); `split` moves the upper half up and the
// lower half down by that much (a capsule).
std::vector<Ring> sphereRings(int rings, float split) {
  std::vector<Ring> out;
  const int half = std::max(1, rings / 2);
  const auto add = [&](float theta, float offset) {
    const float y = std::cos(theta) * 0.5f + offset;
    // The normal's y for a unit radial part is cos / sin: at 45 degrees it is 1, which normalises
    // to equal parts out and up. At the poles the sine is close to 0; the lower limit keeps the
    // quotient finite and the normal practically vertical.
    out.push_back({y, std::sin(theta) * 0.5f, std::cos(theta) / std::max(std::sin(theta), 1e-4f), 0.0f});
  };
  if (split <= 0.0f) {
    for (int r = 0; r <= rings; ++r) add(float(r) / float(rings) * glm::pi<float>(), 0.0f);
  } else {
    // The equator row is made twice, at +split and at -split, and revolve joins the two into the
    // capsule's straight wall.
    for (int r = 0; r <= half; ++r) add(float(r) / float(half) * glm::half_pi<float>(), split);
    for (int r = 0; r <= half; ++r) add(glm::half_pi<float>() + float(r) / float(half) * glm::half_pi<float>(), -split);
  }
  const float top = out.front().y, bottom = out.back().y;
  // v follows height, not the distance along the surface: on a capsule from -1 to 1 the upper
  // equator at y 0.5 gets 0.75.
  for (Ring& ring : out) ring.v = (ring.y - bottom) / (top - bottom);
  return out;
}

}  // namespace

struct Mesh::Gpu {
  VertexArray vao;
  Buffer vertices{GL_ARRAY_BUFFER};
  Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
  int count = 0;
};

// Defaulted here rather than in a header because destroying the Gpu object needs its complete
// type.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;
Mesh::Mesh(Mesh&& other) noexcept = default;
Mesh& Mesh::operator=(Mesh&& other) noexcept = default;

// Copies the arrays but no GL objects; the copy creates its own at its first Bind.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), uvs(other.uvs), colors(other.colors),
      indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  indices = other.indices;
  // The mesh keeps its own GL objects, which still hold the old shape until the next Bind uploads
  // again.
  dirty_ = true;
  return *this;
}

void Mesh::RecalculateNormals() {
  normals = smoothNormals(positions, triangleIndices(*this));
  dirty_ = true;
}

// Starts from the first position, so the box does not take in the origin by accident. Positions
// that no triangle uses count too, and an empty mesh gives a default Bounds.
Bounds Mesh::LocalBounds() const {
  if (positions.empty()) return {};
  Bounds b{positions.front(), positions.front()};
  for (const glm::vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Mesh::Bind() const {
  if (!gpu_) {
    gpu_ = std::make_unique<Gpu>();
    // The vertex array must be bound first: it records the index buffer binding, and each
    // attribute pointer records the vertex buffer bound at that moment.
    gpu_->vao.Bind();
    gpu_->vertices.Bind();
    gpu_->indices.Bind();
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    attribute(3, 4, offsetof(MeshVertex, color));
  }
  // Needed before the uploads too, since SetData binds the index buffer and would otherwise change
  // whichever vertex array was current.
  gpu_->vao.Bind();
  if (!dirty_) return;
  dirty_ = false;

  const size_t n = positions.size();
  std::vector<uint32_t> triangles = triangleIndices(*this);
  // Cuts an incomplete last triangle, so the loop can read three indices at a time: 8 become 6.
  triangles.resize(triangles.size() / 3 * 3);
  // A bad index would make the GPU read past the vertex buffer: drop the triangles that have one.
  size_t kept = 0, dropped = 0;
  for (size_t i = 0; i < triangles.size(); i += 3) {
    if (triangles[i] >= n || triangles[i + 1] >= n || triangles[i + 2] >= n) {
      ++dropped;
      continue;
    }
    // Packs the good triangles to the front in place; kept does not pass i, so unread ones are not
    // overwritten.
    std::copy_n(&triangles[i], 3, &triangles[kept]);
    kept += 3;
  }
  triangles.resize(kept);
  if (dropped > 0)
    Log::Error("[Render] Mesh skips " + std::to_string(dropped) + " triangles with indices past its " +
               std::to_string(n) + " vertices");

  // The mesh's normals are used only when there is one per vertex. Otherwise a set is computed for
  // this upload, and the normals array stays as it is.
  const std::vector<glm::vec3> computed = normals.size() == n ? std::vector<glm::vec3>() : smoothNormals(positions, triangles);
  const std::vector<glm::vec3>& useNormals = normals.size() == n ? normals : computed;
  std::vector<MeshVertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    vertices[i].position = positions[i];
    vertices[i].normal = useNormals[i];
    // Short or empty arrays are allowed: missing uvs become 0 and missing colours white, which
    // leaves a multiplied colour unchanged.
    vertices[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
    vertices[i].color = i < colors.size() ? colors[i] : Color(1.0f);
  }
  gpu_->vertices.SetData(vertices.data(), vertices.size() * sizeof(MeshVertex), GL_STATIC_DRAW);
  gpu_->indices.SetData(triangles.data(), triangles.size() * sizeof(uint32_t), GL_STATIC_DRAW);
  gpu_->count = int(triangles.size());
}

// Zero before the first Bind; afterwards the count without dropped triangles, which can be lower
// than indices.size().
int Mesh::IndexCount() const { return gpu_ ? gpu_->count : 0; }

Mesh Mesh::Quad() {
  Mesh m;
  m.positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
  m.normals.assign(4, {0.0f, 0.0f, -1.0f});
  m.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  m.indices = {0, 1, 2, 2, 3, 0};
  return m;
}

Mesh Mesh::Cube() {
  Mesh m;
  // Each face: its normal and the two axes that span it.
  const glm::vec3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  // Corners are not shared between faces, since normal and uv differ, which makes 24 vertices. For
  // each face the cross product of its two axes is minus the normal, giving the same winding as
  // Quad; a changed axis has to keep that.
  for (const auto& face : faces) {
    const uint32_t first = uint32_t(m.positions.size());
    const glm::vec3 n = face[0], u = face[1], v = face[2];
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const glm::vec2& c : corners) {
      m.positions.push_back(n * 0.5f + u * c.x + v * c.y);
      m.normals.push_back(n);
      m.uvs.push_back(c + 0.5f);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
  }
  return m;
}

// Diameter 1 around the origin. The smallest allowed form has two ring steps, pole to equator to
// pole, and three segments.
Mesh Mesh::Sphere(int segments, int rings) {
  Mesh m;
  revolve(m, sphereRings(std::max(2, rings), 0.0f), std::max(3, segments));
  return m;
}

Mesh Mesh::Cylinder(int segments) {
  segments = std::max(3, segments);
  Mesh m;
  // Two rings make a wall 2 high with radius 0.5, and a normalY of 0 keeps its normals level.
  revolve(m, {{1.0f, 0.5f, 0.0f, 1.0f}, {-1.0f, 0.5f, 0.0f, 0.0f}}, segments);
  cap(m, 1.0f, 0.5f, 1.0f, segments);
  cap(m, -1.0f, 0.5f, -1.0f, segments);
  return m;
}

// The tip is a ring of radius 0, not one shared vertex, so each segment there keeps its own normal
// and u. One of the two triangles per segment therefore has no area.
Mesh Mesh::Cone(int segments) {
  segments = std::max(3, segments);
  Mesh m;
  // Side normals lean up by radius / height = 0.5.
  revolve(m, {{0.5f, 0.0f, 0.5f, 1.0f}, {-0.5f, 0.5f, 0.5f, 0.0f}}, segments);
  cap(m, -0.5f, 0.5f, -1.0f, segments);
  return m;
}

Mesh Mesh::Capsule(int segments, int rings) {
  Mesh m;
  // `rings` counts the steps of one half sphere; it is doubled here because sphereRings halves it
  // again. Radius 0.5 and a split of 0.5 give a total height of 2.
  revolve(m, sphereRings(std::max(2, rings) * 2, 0.5f), std::max(3, segments));
  return m;
}

}  // namespace Kestrune::Engine
