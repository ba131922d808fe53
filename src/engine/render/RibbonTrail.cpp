/*
 * Keeps a queue of timed points and turns it into camera-facing triangles once a frame. Emit moves
 * or adds points at the front, Expire drops old ones from the back, and Build reads the queue,
 * asking WidthAt and ColorAt how a point looks. LateUpdate calls them in that order, so the head
 * has its new time before ages are tested. Points stay in world space and are mapped into the
 * object's space only as vertices are written.
 */
#include "engine/render/RibbonTrail.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {

// ---- [RibbonTrail] ----

void RibbonTrail::Emit(glm::vec3 position, float time) {
  // points_[0] is the live head; behind it the points kept on the way.
  if (points_.empty()) {
    points_.push_back({position, time});
    points_.push_front({position, time});
    return;
  }
  points_.front() = {position, time};
  // A head that has gone far enough stays behind as the kept point, and a twin in front becomes
  // the new head. The 1e-5 floor stops a still object from adding a point per frame when
  // minVertexDistance is 0.
  if (points_.size() < 2 ||
      glm::distance(points_[1].position, position) >= std::max(style.minVertexDistance, 1e-5f))
    points_.push_front({position, time});
}

// Popping from the back is enough because `born` falls from head to tail. Emit renews the head's
// time, so the queue runs empty once emission stops.
void RibbonTrail::Expire(float time) {
  while (points_.size() > 1 && time - points_.back().born > style.lifetime) points_.pop_back();
  if (points_.size() == 1 && time - points_.front().born > style.lifetime) points_.clear();
}

float RibbonTrail::WidthAt(float along) const {
  return style.startWidth + (style.endWidth - style.startWidth) * std::clamp(along, 0.0f, 1.0f);
}

Color RibbonTrail::ColorAt(float along, float age) const {
  Color c = style.startColor + (style.endColor - style.startColor) * std::clamp(along, 0.0f, 1.0f);
  // With a lifetime of 0.5, an age of 0.125 leaves 0.75 of the alpha. A lifetime of 0 gives 0
  // instead of dividing by it.
  const float life = style.lifetime > 0.0f ? std::clamp(1.0f - age / style.lifetime, 0.0f, 1.0f) : 0.0f;
  c.a *= life;
  return c;
}

void RibbonTrail::Build(Mesh& mesh, glm::vec3 viewer, const glm::mat4& toLocal, float time) const {
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.uvs.clear();
  mesh.colors.clear();
  mesh.indices.clear();
  const size_t n = points_.size();
  if (n < 2) {
    mesh.MarkDirty();
    return;
  }
  float total = 0.0f;
  for (size_t i = 1; i < n; ++i) total += glm::distance(points_[i - 1].position, points_[i].position);
  if (total <= 0.0f) {  // nothing has moved yet: no ribbon
    mesh.MarkDirty();
    return;
  }
  float run = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) run += glm::distance(points_[i - 1].position, points_[i].position);
    const glm::vec3 p = points_[i].position;
    // Along the ribbon through the nearest points on either side that lie elsewhere (the head may sit on
    // the last kept point).
    glm::vec3 ahead = p, behind = p;
    for (size_t k = i; k-- > 0;)
      if (points_[k].position != p) {
        ahead = points_[k].position;
        break;
      }
    for (size_t k = i + 1; k < n; ++k)
      if (points_[k].position != p) {
        behind = points_[k].position;
        break;
      }
    glm::vec3 tangent = ahead - behind;
    // A path that doubles back, A to B to A, has the same place on both sides of B and so no
    // direction; a fixed axis stands in.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = {1.0f, 0.0f, 0.0f};
    glm::vec3 side = glm::cross(tangent, viewer - p);
    // The cross product vanishes when the viewer lies on the tangent's line. The z axis is tried
    // next, then plain y for a tangent along z, so normalize never gets a zero vector.
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(tangent, glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0.0f, 1.0f, 0.0f);
    side = glm::normalize(side);
    const float along = run / total;
    const float half = WidthAt(along) * 0.5f;
    const Color color = ColorAt(along, time - points_[i].born);
    const glm::vec3 normal = glm::normalize(glm::vec3(toLocal * glm::vec4(glm::normalize(viewer - p + 1e-6f), 0.0f)));
    for (const float s : {-1.0f, 1.0f}) {
      mesh.positions.push_back(glm::vec3(toLocal * glm::vec4(p + side * half * s, 1.0f)));
      mesh.normals.push_back(normal);
      mesh.uvs.push_back({along, s < 0.0f ? 0.0f : 1.0f});
      mesh.colors.push_back(color);
    }
    if (i + 1 < n) {
      const uint32_t a = uint32_t(i * 2);
      // Two triangles join this pair of vertices to the next: point 1 gives 2, 3, 5 and 5, 4, 2.
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
    }
  }
  mesh.MarkDirty();
}

// ---- [TrailRenderer] ----

void TrailRenderer::Start() {
  trail_.style = style;
  auto* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>();
  material->transparent = true;
  renderer->material = std::move(material);
  renderer->sortingOrder = sortingOrder;
}

void TrailRenderer::LateUpdate() {
  trail_.style = style;
  const float now = Time::TimeSinceStart();
  const glm::mat4& world = transform().LocalToWorldMatrix();
  if (emitting) trail_.Emit(glm::vec3(world[3]), now);
  trail_.Expire(now);
  auto* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const CameraComponent* eye = CameraComponent::Main();
  const glm::vec3 viewer = eye ? glm::vec3(eye->WorldMatrix()[3]) : glm::vec3(0.0f, 0.0f, -10.0f);
  // Taken before Build clears the mesh: the frame in which the ribbon vanishes needs a render too,
  // or its last picture would stay.
  const bool had = !filter->mesh->positions.empty();
  trail_.Build(*filter->mesh, viewer, glm::inverse(world), now);
  // The mesh changes in place, which the frame's signature cannot see.
  if (had || !filter->mesh->positions.empty()) App::RequestRender();
}

}  // namespace Kestrune::Engine
