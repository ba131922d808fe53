// Rigidbody: puts its object under 3D physics. Dynamic bodies are moved by the world and write their
// transform after each fixed step; kinematic ones follow their transform and push dynamic bodies aside.
// The shape comes from the colliders on the same object (none: a point mass that touches nothing).
// The defaults are tuned for small props such as dice and stones: they tumble, then settle and sleep soon.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Kestrune::Engine {

namespace detail { class World; }

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // over the next step, whatever the mass
  Impulse,         // at once
  VelocityChange,  // at once, whatever the mass
};

// Freezes are along world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (uint32_t(set) & uint32_t(flags)) != 0;
}

// Continuous sweeps a fast body so it cannot pass through a thin wall within one step; it costs nothing
// while the body moves less than half its own thickness per step.
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Copyable<Rigidbody> {
 public:
  static constexpr float kMinimumMass = 1e-7f;
  static constexpr float kDefaultSleepSpeed = 0.05f;         // metres per second
  static constexpr float kDefaultSleepAngularSpeed = 0.08f;  // radians per second

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // the settings; the copy starts at rest
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // clamped to at least kMinimumMass
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);  // either way the body starts the change at rest
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Drag slows the body by the factor 1 / (1 + step · drag) every step: 0 keeps it going, 10 stops it fast.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode CollisionDetection() const { return detection_; }
  void SetCollisionDetection(CollisionDetectionMode mode);
  // A body slower than both for a short while falls asleep; it wakes when touched, pushed or moved.
  float SleepSpeed() const { return sleepSpeed_; }
  float SleepAngularSpeed() const { return sleepAngularSpeed_; }
  void SetSleepThresholds(float speed, float angularSpeed);

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);  // ignored while kinematic
  glm::vec3 AngularVelocity() const;     // radians per second about world axes
  void SetAngularVelocity(glm::vec3 velocity);
  glm::vec3 WorldCenterOfMass() const;

  // Forces wake the body; a kinematic body or one outside the world ignores them.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` through the centre of mass, falling off linearly from full strength at
  // the body's surface to nothing at `radius` (radius 0: full strength at any distance). The direction is
  // taken from a point `upwardsModifier` below `position`, which lifts what it throws.
  void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::World;
  void changed();   // the body must be rebuilt
  void refresh();   // settings that apply to the built body in place

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Continuous;
  float sleepSpeed_ = kDefaultSleepSpeed;
  float sleepAngularSpeed_ = kDefaultSleepAngularSpeed;
  // Set before the body is in a world; handed to it when it is built.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngularVelocity_{0.0f};
  bool inWorld_ = false;
};

}  // namespace Kestrune::Engine
