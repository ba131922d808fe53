// Colliders: the shared settings and registration, then each shape's Box2D form.
//   [Collider2D]  settings, world registration
//   [Geometry]    checks Box2D's polygons need, and splitting concave outlines into triangles
//   [Shapes]      circle, box, polygon, edge
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

using detail::ToB2;

// ---- [Collider2D] ----

glm::vec2 Collider2D::ShapeFrame::Map(glm::vec2 local) const {
  // The third coordinate of 1 lets the matrix's translation apply. The result is in body-frame
  // units until the factor turns it into meters: 200 units at 0.01 meters per unit is 2.
  return glm::vec2(toBody * glm::vec3(local, 1.0f)) * metersPerUnit;
}

float Collider2D::ShapeFrame::Scale() const {
  // The first two columns are the images of the local x and y axes, so their lengths are the axis
  // scales whatever the rotation: scales 2 and 3 give 3.
  return std::max(glm::length(glm::vec2(toBody[0])), glm::length(glm::vec2(toBody[1])));
}

// The runtime members keep their defaults, so a copy starts with no world and no fixtures and
// registers through its own OnEnable.
Collider2D::Collider2D(const Collider2D& other) : Component(other), settings_(other.settings_) {}

Collider2D::~Collider2D() {
  // Covers a collider destroyed while still registered, which would leave the world holding a
  // dangling pointer.
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  // Without a world the collider stays unregistered, and the setters then only store their values.
  if (detail::PhysicsWorld2D* world = detail::WorldOf(gameObject().GetScene())) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::markShapeDirty() {
  if (world_) world_->MarkDirty(*this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  settings_.offset = offset;
  markShapeDirty();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (settings_.isTrigger == isTrigger) return;
  settings_.isTrigger = isTrigger;
  markShapeDirty();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  settings_.material = {std::max(0.0f, material.friction), std::max(0.0f, material.bounciness)};
  // Friction and restitution can be written to live fixtures, so no rebuild is asked for, unlike
  // the offset, trigger and density setters.
  for (b2Fixture* fixture : fixtures_) {
    fixture->SetFriction(settings_.material.friction);
    fixture->SetRestitution(settings_.material.bounciness);
  }
}

void Collider2D::SetDensity(float density) {
  // NaN and infinity become 0 before they can reach Box2D's mass computation.
  settings_.density = std::isfinite(density) ? std::max(0.0f, density) : 0.0f;
  markShapeDirty();
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
  if (!world_) return false;
  // Comes before fixtures_ is read, so a setting changed since the last step already counts in
  // this test.
  world_->Prepare(false);
  const b2Vec2 point = ToB2(worldPoint / world_->UnitsPerMeter());
  // One hit is enough, since a concave polygon is spread over several triangle fixtures. Box2D
  // chains contain no point, so an EdgeCollider2D answers false.
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(point); });
}

// ---- [Geometry] ----

namespace {

// Positive when b lies counter-clockwise of a, negative when clockwise, 0 when they are parallel.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline. The modulo joins the last point to the
// first: the unit square from the origin sums to 2 and returns 1.
float signedArea(const std::vector<glm::vec2>& points) {
  float area = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) area += cross(points[i], points[(i + 1) % points.size()]);
  return area * 0.5f;
}

// Box2D welds points closer than half its slop and needs a real area: anything smaller is left out.
bool simulable(const std::vector<glm::vec2>& points) {
  // The upper bound also protects the fixed-size array in emitPolygon.
  if (points.size() < 3 || points.size() > size_t(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      if (glm::length(points[i] - points[j]) <= b2_linearSlop) return false;
  // The absolute value accepts either winding. A NaN coordinate makes this comparison false, so
  // such an outline is rejected too.
  return std::abs(signedArea(points)) > b2_linearSlop * b2_linearSlop;
}

// Box2D builds a convex hull from the points, so their winding is free, but a concave outline
// would be filled in and has to be split first. The shape lives on this stack frame: the sink must
// use it during the call and not keep the reference.
void emitPolygon(const std::vector<glm::vec2>& points, const Collider2D::ShapeSink& emit) {
  if (!simulable(points)) return;
  std::array<b2Vec2, b2_maxPolygonVertices> vertices;
  for (size_t i = 0; i < points.size(); ++i) vertices[i] = ToB2(points[i]);
  b2PolygonShape shape;
  shape.Set(vertices.data(), int32(points.size()));
  emit(shape);
}

// Expects counter-clockwise order, where each corner of a convex outline turns left. Straight
// corners give 0 and are allowed.
bool convex(const std::vector<glm::vec2>& ccw) {
  for (size_t i = 0; i < ccw.size(); ++i) {
    const glm::vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()], c = ccw[(i + 2) % ccw.size()];
    if (cross(b - a, c - b) < 0.0f) return false;
  }
  return true;
}

// The triangle must be counter-clockwise. Points on its border count as inside, so a vertex
// touching a candidate ear blocks it.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise outline. A self-crossing outline yields what it can.
std::vector<std::array<glm::vec2, 3>> triangulate(std::vector<glm::vec2> ccw) {
  std::vector<std::array<glm::vec2, 3>> triangles;
  // Each round cuts one corner off, so a simple outline of 6 points without straight corners gives
  // 3 ears here and a fourth triangle from the last three points.
  while (ccw.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ccw.size() && !clipped; ++i) {
      // Adding the size before subtracting keeps the unsigned index from wrapping below zero at i
      // = 0.
      const size_t ia = (i + ccw.size() - 1) % ccw.size(), ic = (i + 1) % ccw.size();
      const glm::vec2 a = ccw[ia], b = ccw[i], c = ccw[ic];
      if (cross(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
      bool empty = true;
      // Another vertex inside the ear would mean that the cut from a to c may cross the outline.
      for (size_t j = 0; j < ccw.size() && empty; ++j)
        if (j != ia && j != i && j != ic && insideTriangle(ccw[j], a, b, c)) empty = false;
      if (!empty) continue;
      triangles.push_back({a, b, c});
      ccw.erase(ccw.begin() + std::ptrdiff_t(i));
      clipped = true;
    }
    // Without an ear the outline can no longer shrink and the loop would never end; the triangles
    // found so far are kept.
    if (!clipped) break;
  }
  if (ccw.size() == 3) triangles.push_back({ccw[0], ccw[1], ccw[2]});
  return triangles;
}

}  // namespace

// ---- [Shapes] ----

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::abs(radius);
  markShapeDirty();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const {
  const float radius = radius_ * frame.Scale() * frame.metersPerUnit;
  // Written as a negated comparison so that NaN is rejected as well; infinity needs its own test.
  if (!(radius > 0.5f * b2_linearSlop) || !std::isfinite(radius)) return;
  b2CircleShape shape;
  shape.m_p = ToB2(frame.Map(Offset()));
  shape.m_radius = radius;
  emit(shape);
}

void BoxCollider2D::SetSize(glm::vec2 size) {
  size_ = glm::abs(size);
  markShapeDirty();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const {
  const glm::vec2 half = size_ * 0.5f, center = Offset();
  // Each corner is mapped on its own, so a rotation or a skew from scaled parents carries over to
  // the shape. A size of zero on either axis fails the area check and emits nothing.
  emitPolygon({frame.Map(center + glm::vec2(-half.x, -half.y)), frame.Map(center + glm::vec2(half.x, -half.y)),
               frame.Map(center + glm::vec2(half.x, half.y)), frame.Map(center + glm::vec2(-half.x, half.y))},
              emit);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  markShapeDirty();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const {
  std::vector<glm::vec2> outline;
  for (glm::vec2 p : points_) {
    // The offset is added in local space, so it is scaled and rotated along with the points.
    const glm::vec2 mapped = frame.Map(p + Offset());
    // Distances are compared after mapping, in meters, because a small scale can bring points
    // together that are well apart in local units.
    if (outline.empty() || glm::length(mapped - outline.back()) > b2_linearSlop) outline.push_back(mapped);
  }
  while (outline.size() > 1 && glm::length(outline.front() - outline.back()) <= b2_linearSlop) outline.pop_back();
  if (outline.size() < 3) return;
  // Either winding, and a mirroring scale, come out counter-clockwise.
  if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  // A convex outline with more vertices than Box2D allows goes through the triangles as well.
  if (outline.size() <= size_t(b2_maxPolygonVertices) && convex(outline)) {
    emitPolygon(outline, emit);
    return;
  }
  // Slivers among the triangles are dropped by emitPolygon's checks.
  for (const auto& t : triangulate(outline)) emitPolygon({t[0], t[1], t[2]}, emit);
}

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  markShapeDirty();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const {
  std::vector<b2Vec2> line;
  for (glm::vec2 p : points_) {
    const b2Vec2 mapped = ToB2(frame.Map(p + Offset()));
    // CreateChain asserts that neighboring points are farther apart than the slop.
    if (line.empty() || b2Distance(mapped, line.back()) > b2_linearSlop) line.push_back(mapped);
  }
  // The end points computed below read line[1] and the last but one.
  if (line.size() < 2) return;
  // Box2D's chains collide on one side only (the right of their direction): a chain each way makes a line
  // that stops bodies from both sides and still lets them slide across its joints smoothly.
  for (int pass = 0; pass < 2; ++pass) {
    // Continues the line straight past both ends, so that Box2D treats them as smooth joints: for
    // (0,0) to (1,0) these are (-1,0) and (2,0). They are computed in each pass because the
    // reversal swaps the ends.
    const b2Vec2 before = line[0] + (line[0] - line[1]);
    const b2Vec2 after = line.back() + (line.back() - line[line.size() - 2]);
    b2ChainShape chain;
    chain.CreateChain(line.data(), int32(line.size()), before, after);
    emit(chain);
    // CreateChain copied the points, so turning the line around leaves the emitted chain as it
    // was.
    std::reverse(line.begin(), line.end());
  }
}

}  // namespace Kestrune::Engine
