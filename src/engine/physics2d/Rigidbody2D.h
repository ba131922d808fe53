// Rigidbody2D: puts its object under 2D physics. Colliders on the object and on its children (down to the
// next body) move with it. After every step a dynamic or kinematic body writes its position and z rotation to
// the transform; before a step, a transform that game code moved teleports the body there. Settings made while
// the object is inactive (or on a template) are kept and applied when the body is created.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class b2Body;

namespace Kestrune::Engine {

namespace detail { class PhysicsWorld2D; }

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
constexpr bool Has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

class Rigidbody2D : public Copyable<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);  // the settings; the copy gets its own body
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return settings_.type; }
  void SetBodyType(RigidbodyType2D type);
  // Off: the body keeps its place and velocity but neither moves nor touches anything.
  bool Simulated() const { return settings_.simulated; }
  void SetSimulated(bool simulated);
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  // Explicit (1 unless set) or, with auto mass, density × area of the colliders.
  float Mass() const;
  void SetMass(float mass);  // switches auto mass off; must be > 0
  bool UseAutoMass() const { return settings_.useAutoMass; }
  void SetUseAutoMass(bool useAutoMass);
  float Drag() const { return settings_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);

  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // The body's place (world units) and z rotation (degrees); setting them teleports body and transform.
  glm::vec2 Position() const;
  void SetPosition(glm::vec2 position);
  float Rotation() const;
  void SetRotation(float degrees);
  glm::vec2 WorldCenterOfMass() const;

  // Dynamic bodies only; a force lasts one step, an impulse changes the velocity at once.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(glm::vec2 force, glm::vec2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // A kinematic body gets the velocity that takes it there in the next step, pushing what is in the way; a
  // dynamic or static one is teleported at the next step.
  void MovePosition(glm::vec2 position);
  void MoveRotation(float degrees);

  RigidbodyConstraints2D Constraints() const { return settings_.constraints; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool FreezeRotation() const { return Has(settings_.constraints, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld2D;

  struct Settings {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    bool useAutoMass = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;  // degrees per second
  };

  float unitsPerMeter() const;
  void applyMass();

  Settings settings_;

  // Runtime, owned by the world.
  detail::PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  int slot_ = -1;
  glm::vec2 syncedPosition_{0.0f};  // the transform as last read or written by the world
  float syncedAngle_ = 0.0f;        // radians
  glm::vec2 writtenBodyPosition_{0.0f};  // the body's pose (meters, radians) when the transform was last synced
  float writtenBodyAngle_ = 0.0f;
  glm::vec2 frozenPosition_{0.0f};  // where FreezePosition holds it
  std::optional<glm::vec2> movePosition_;
  std::optional<float> moveRotation_;  // degrees
  bool moving_ = false;                // MovePosition/MoveRotation set velocities for this step
  glm::vec2 velocityBeforeMove_{0.0f};
  float angularVelocityBeforeMove_ = 0.0f;
};

}  // namespace Kestrune::Engine
