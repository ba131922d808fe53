// 2D colliders: the shape of an object for physics, contacts and queries. A collider moves with the nearest
// Rigidbody2D on its object or above it; without one it is static (on the world's shared static body). Sizes
// are in the object's local units, so the transform's scale (its parents' included) scales the shape; a
// circle takes the larger of the x and y scales. A changed setting shows in the next step or query, a changed
// scale or place of a collider without its own body in the next step.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Kestrune::Engine {

class ContactHandler2D;
class Rigidbody2D;
class Transform;
namespace detail { class PhysicsWorld2D; }

struct PhysicsMaterial2D {
  float friction = 0.4f;    // mixed as the square root of the product of both sides
  float bounciness = 0.0f;  // the larger of both sides wins
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  glm::vec2 Offset() const { return settings_.offset; }
  void SetOffset(glm::vec2 offset);
  bool IsTrigger() const { return settings_.isTrigger; }
  void SetIsTrigger(bool isTrigger);
  const PhysicsMaterial2D& Material() const { return settings_.material; }
  void SetMaterial(const PhysicsMaterial2D& material);
  // Mass per unit² for a body with auto mass.
  float Density() const { return settings_.density; }
  void SetDensity(float density);

  // The body it moves with, nullptr while static or not in a world.
  Rigidbody2D* AttachedRigidbody() const { return body_.get(); }
  // True while it has a shape in a world (enabled, on an active object, and not scaled to nothing).
  bool HasShape() const { return !fixtures_.empty(); }
  bool OverlapPoint(glm::vec2 worldPoint) const;

  // Maps the collider's local points into the frame of the body it is on, in meters.
  struct ShapeFrame {
    glm::mat3 toBody{1.0f};  // local units → body-frame units (2D affine)
    float metersPerUnit = 1.0f;
    glm::vec2 Map(glm::vec2 local) const;  // meters
    float Scale() const;                   // the larger axis scale, for radii
  };
  using ShapeSink = std::function<void(const b2Shape&)>;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other);  // the settings only

  void OnEnable() override;
  void OnDisable() override;
  void markShapeDirty();

  // Emits the Box2D shapes of this collider in the body's frame; shapes too small to simulate are left out.
  virtual void BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const = 0;

 private:
  friend class detail::PhysicsWorld2D;

  struct Settings {
    glm::vec2 offset{0.0f};
    bool isTrigger = false;
    PhysicsMaterial2D material;
    float density = 1.0f;
  };
  Settings settings_;

  // Runtime, owned by the world.
  detail::PhysicsWorld2D* world_ = nullptr;
  int slot_ = -1;
  bool dirty_ = false;
  std::vector<b2Fixture*> fixtures_;
  Ref<Rigidbody2D> body_;
  b2Body* onBody_ = nullptr;  // the Box2D body the fixtures are on (the world's static body without a body)
  glm::mat3 builtFrame_{1.0f};
  int builtLayer_ = 0;
  const Transform* builtParent_ = nullptr;
  // Who hears this collider's contacts, gathered once per step.
  int64_t handlersStep_ = -1;
  std::vector<std::pair<Ref<Component>, ContactHandler2D*>> handlers_;
};

class CircleCollider2D : public Copyable<CircleCollider2D, Collider2D> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Copyable<BoxCollider2D, Collider2D> {
 public:
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

// A closed outline in either winding; a concave one is split into triangles. Without points it has no shape.
class PolygonCollider2D : public Copyable<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const override;

 private:
  std::vector<glm::vec2> points_;
};

// An open line through its points that collides on both sides (floors, walls, ramps). Needs two points.
class EdgeCollider2D : public Copyable<EdgeCollider2D, Collider2D> {
 public:
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& emit) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace Kestrune::Engine
