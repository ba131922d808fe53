#include "engine/physics3d/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics3d/PhysicsWorld.h"
#include "engine/render/Mesh.h"

namespace Kestrune::Engine {

using detail::ToBt;
using detail::World;

namespace {

// A scale of 0 (a prop tweened in from nothing) still gets a shape Bullet can work with.
constexpr float kSmallest = 1e-3f;
// Bullet rounds convex shapes by a margin; kept small beside the shape so small props keep their size.
constexpr float kMargin = 0.04f;

glm::vec3 magnitude(glm::vec3 scale) { return glm::abs(scale); }
float largest(glm::vec3 v) { return std::max({v.x, v.y, v.z}); }

float positive(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

// The radius scale (the larger of the two cross axes) and the length scale of a shape along `axis`.
std::pair<float, float> axisScales(glm::vec3 scale, ColliderAxis axis) {
  const glm::vec3 s = magnitude(scale);
  switch (axis) {
    case ColliderAxis::X: return {std::max(s.y, s.z), s.x};
    case ColliderAxis::Y: return {std::max(s.x, s.z), s.y};
    case ColliderAxis::Z: return {std::max(s.x, s.y), s.z};
  }
  return {1.0f, 1.0f};
}

constexpr int kCylinderSides = 24;

}  // namespace

// ---- [Collider] ----

Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
  if (inWorld_) World::Get().Remove(*this);
}

void Collider::OnEnable() { World::Get().Add(*this); }

void Collider::OnDisable() { World::Get().Remove(*this); }

void Collider::changed() {
  if (inWorld_) World::Get().MarkDirty(gameObject());
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  changed();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  changed();
}

void Collider::SetFriction(float friction) { friction_ = positive(friction); }

void Collider::SetBounciness(float bounciness) { bounciness_ = std::min(positive(bounciness), 1.0f); }

Rigidbody* Collider::AttachedRigidbody() const { return GetComponent<Rigidbody>(); }

// ---- [Shapes] ----

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = glm::max(size, glm::vec3(0.0f));
  changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(glm::vec3 scale) const {
  const glm::vec3 half = glm::max(size_ * magnitude(scale) * 0.5f, glm::vec3(kSmallest));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // The box's margin lies inside it: corners are rounded, the size stays.
  shape->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
  shape->initializePolyhedralFeatures();  // whole faces against hulls and cylinders
  return shape;
}

float BoxCollider::volume(glm::vec3 scale) const {
  const glm::vec3 s = size_ * magnitude(scale);
  return s.x * s.y * s.z;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = positive(radius);
  changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(glm::vec3 scale) const {
  return std::make_unique<btSphereShape>(std::max(radius_ * largest(magnitude(scale)), kSmallest));
}

float SphereCollider::volume(glm::vec3 scale) const {
  const float r = radius_ * largest(magnitude(scale));
  return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = positive(radius);
  changed();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = positive(height);
  changed();
}

void CapsuleCollider::SetDirection(ColliderAxis axis) {
  direction_ = axis;
  changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(glm::vec3 scale) const {
  const auto [radiusScale, lengthScale] = axisScales(scale, direction_);
  const float radius = std::max(radius_ * radiusScale, kSmallest);
  const float straight = std::max(height_ * lengthScale - 2.0f * radius, 0.0f);  // between the caps
  switch (direction_) {
    case ColliderAxis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case ColliderAxis::Y: return std::make_unique<btCapsuleShape>(radius, straight);
    case ColliderAxis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

float CapsuleCollider::volume(glm::vec3 scale) const {
  const auto [radiusScale, lengthScale] = axisScales(scale, direction_);
  const float r = radius_ * radiusScale;
  const float straight = std::max(height_ * lengthScale - 2.0f * r, 0.0f);
  return std::numbers::pi_v<float> * r * r * (straight + 4.0f / 3.0f * r);
}

void CylinderCollider::SetRadius(float radius) {
  radius_ = positive(radius);
  changed();
}

void CylinderCollider::SetHeight(float height) {
  height_ = positive(height);
  changed();
}

void CylinderCollider::SetDirection(ColliderAxis axis) {
  direction_ = axis;
  changed();
}

std::unique_ptr<btCollisionShape> CylinderCollider::buildShape(glm::vec3 scale) const {
  const auto [radiusScale, lengthScale] = axisScales(scale, direction_);
  const float radius = std::max(radius_ * radiusScale, kSmallest);
  const float half = std::max(height_ * lengthScale * 0.5f, kSmallest);
  // A prism of many sides rather than a round cylinder: it meets flat ground with its whole face or side
  // at once, where a round one finds a single rim point per step and tips over when it lands flat.
  auto shape = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < kCylinderSides; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * (float(i) + 0.5f) / float(kCylinderSides);
    const float a = radius * std::cos(angle), b = radius * std::sin(angle);
    for (float end : {-half, half}) {
      switch (direction_) {
        case ColliderAxis::X: shape->addPoint({end, a, b}, false); break;
        case ColliderAxis::Y: shape->addPoint({a, end, b}, false); break;
        case ColliderAxis::Z: shape->addPoint({a, b, end}, false); break;
      }
    }
  }
  shape->recalcLocalAabb();
  shape->setMargin(std::clamp(0.1f * std::min(radius, half), 1e-4f, 0.01f));
  shape->initializePolyhedralFeatures();
  return shape;
}

float CylinderCollider::volume(glm::vec3 scale) const {
  const auto [radiusScale, lengthScale] = axisScales(scale, direction_);
  const float r = radius_ * radiusScale;
  return std::numbers::pi_v<float> * r * r * height_ * lengthScale;
}

void ConvexMeshCollider::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  changed();
}

void ConvexMeshCollider::SetMesh(const Mesh& mesh) { SetPoints(mesh.positions); }

std::unique_ptr<btCollisionShape> ConvexMeshCollider::buildShape(glm::vec3 scale) const {
  if (points_.empty()) return nullptr;
  const glm::vec3 s = glm::max(magnitude(scale), glm::vec3(kSmallest));
  auto shape = std::make_unique<btConvexHullShape>();
  glm::vec3 min = points_.front() * s, max = min;
  for (const glm::vec3& p : points_) {
    shape->addPoint(ToBt(p * s), false);
    min = glm::min(min, p * s);
    max = glm::max(max, p * s);
  }
  // Render meshes repeat vertices per face and carry inner ones: keep the hull's corners only.
  shape->optimizeConvexHull();
  shape->recalcLocalAabb();
  // A hull's margin lies outside it: keep it thin.
  const glm::vec3 size = max - min;
  shape->setMargin(std::clamp(0.1f * std::min({size.x, size.y, size.z}), 1e-4f, 0.01f));
  shape->initializePolyhedralFeatures();  // whole faces in contact, so it lands and rests flat
  return shape;
}

float ConvexMeshCollider::volume(glm::vec3 scale) const {
  if (points_.empty()) return 0.0f;
  glm::vec3 min = points_.front(), max = points_.front();
  for (const glm::vec3& p : points_) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  const glm::vec3 size = (max - min) * magnitude(scale);
  return size.x * size.y * size.z;
}

}  // namespace Kestrune::Engine
