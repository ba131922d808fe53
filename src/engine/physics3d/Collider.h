// 3D colliders: the shapes physics sees. Colliders shape the Rigidbody on their own object (several make one
// compound body); on an object without one they are static scenery that follows its transform, even below
// a body, whose own colliders it then never meets. Sizes are in the object's local units, scaled by its
// transform; `Center` is the shape's offset from the object. Triggers report what enters and leaves them
// and push nothing. Friction and bounciness of the two colliders that touch are averaged.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class btCollisionShape;

namespace Kestrune::Engine {

class Mesh;
class Rigidbody;
namespace detail { class World; }

enum class ColliderAxis { X, Y, Z };

class Collider : public Component {
 public:
  static constexpr float kDefaultFriction = 0.6f;
  static constexpr float kDefaultBounciness = 0.1f;

  ~Collider() override;

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);  // 0 = ice; at least 0
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);  // 0 = dead, 1 = keeps its speed; clamped to [0, 1]
  Rigidbody* AttachedRigidbody() const;

 protected:
  Collider() = default;
  Collider(const Collider& other);  // the settings; the copy is not in a world yet
  void OnEnable() override;
  void OnDisable() override;
  void changed();  // the shape must be rebuilt

 private:
  friend class detail::World;
  // The shape at the object's scale, centred on its own origin; nullptr when there is nothing to build.
  virtual std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const = 0;
  virtual float volume(glm::vec3 scale) const = 0;  // shares a compound body's mass out

  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
  float friction_ = kDefaultFriction;
  float bounciness_ = kDefaultBounciness;
  bool inWorld_ = false;
};

// The defaults match the unit shapes of Mesh: a 1 × 1 × 1 cube, a sphere of diameter 1, and a capsule and
// a cylinder of diameter 1 and height 2 standing along Y.

class BoxCollider : public Copyable<BoxCollider, Collider> {
 public:
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size);

 private:
  std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
  float volume(glm::vec3 scale) const override;
  glm::vec3 size_{1.0f};
};

// Scaled by the largest of the three scale factors.
class SphereCollider : public Copyable<SphereCollider, Collider> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
  float volume(glm::vec3 scale) const override;
  float radius_ = 0.5f;
};

// Height is end to end, caps included; a height below the diameter makes a sphere.
class CapsuleCollider : public Copyable<CapsuleCollider, Collider> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  ColliderAxis Direction() const { return direction_; }
  void SetDirection(ColliderAxis axis);

 private:
  std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
  float volume(glm::vec3 scale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  ColliderAxis direction_ = ColliderAxis::Y;
};

// Built as a prism of 24 sides, so it stands and lies as steadily as a box and rolls almost as smoothly
// as a round cylinder.
class CylinderCollider : public Copyable<CylinderCollider, Collider> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  ColliderAxis Direction() const { return direction_; }
  void SetDirection(ColliderAxis axis);

 private:
  std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
  float volume(glm::vec3 scale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  ColliderAxis direction_ = ColliderAxis::Y;
};

// The convex hull of a point cloud, such as the vertices of a render mesh. No points: no shape.
class ConvexMeshCollider : public Copyable<ConvexMeshCollider, Collider> {
 public:
  const std::vector<glm::vec3>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points);
  void SetMesh(const Mesh& mesh);  // takes the mesh's positions

 private:
  std::unique_ptr<btCollisionShape> buildShape(glm::vec3 scale) const override;
  float volume(glm::vec3 scale) const override;
  std::vector<glm::vec3> points_;
};

}  // namespace Kestrune::Engine
