// Transform: where a GameObject is (local position, rotation and scale relative to its parent) and where it
// sits in the hierarchy. World values are computed through the parents; the world matrix is cached and
// recomputed only after something on the way up changed. Angles are in degrees.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kestrune::Engine {

class GameObject;
namespace detail { struct Internals; }

// Rotation by z degrees about z, then x about x, then y about y.
glm::quat Euler(glm::vec3 degrees);
// The angles Euler() would need for q, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale; otherwise the local values are kept.
  // Refused (with a log line) under itself or one of its own children.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  int ChildCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;  // nullptr when out of range
  // Child by path of names, "A/B" = child B of child A; inactive children included; nullptr when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Local placement.
  glm::vec3 LocalPosition() const { return position_; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return rotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEulerAngles() const { return ToEuler(rotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  glm::vec3 LocalScale() const { return scale_; }
  void SetLocalScale(glm::vec3 scale);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }
  glm::vec3 LossyScale() const;  // product of the scales up the hierarchy, ignoring skew
  void Rotate(glm::vec3 degrees);  // about its own axes

  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

 private:
  friend struct detail::Internals;
  friend class GameObject;
  void markDirty();
  void updateWorld() const;
  std::vector<std::unique_ptr<GameObject>>* siblings() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  // World cache. Invariant: a dirty transform has only dirty descendants, so marking stops at the first one.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
};

}  // namespace Kestrune::Engine
