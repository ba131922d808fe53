// 2D joints: constraints between the Rigidbody2D on the joint's object and a connected body, or a fixed point
// of the world when there is none. Anchors are local points of each object (in its local units); without a
// connected body the connected anchor is a world point. A joint is built once both bodies exist in the same
// world and is rebuilt when one of them comes back.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace Kestrune::Engine {

class Rigidbody2D;
namespace detail { class PhysicsWorld2D; }

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* AttachedRigidbody() const;
  Rigidbody2D* ConnectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  glm::vec2 Anchor() const { return anchor_; }
  void SetAnchor(glm::vec2 anchor);
  glm::vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(glm::vec2 anchor);  // also switches auto-configuration off
  // On (as hinge, fixed and target joints start): the connected anchor is put where the anchor is when the
  // joint is built.
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool autoConfigure);
  // Whether the two joined bodies collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  bool IsActive() const { return joint_ != nullptr; }
  glm::vec2 ReactionForce() const;  // on the attached body during the last step, world units
  float ReactionTorque() const;

 protected:
  Joint2D() = default;
  Joint2D(const Joint2D& other);  // the settings; the connected body is remapped within a cloned tree

  void OnEnable() override;
  void OnDisable() override;
  void RemapClonedRefs(const CloneMap& map) override;

  // Both bodies and both anchors (in meters, in each body's frame) for Create.
  struct Frame {
    b2Body* bodyA = nullptr;  // the connected body, or the world's static body
    b2Body* bodyB = nullptr;  // the attached body
    glm::vec2 localAnchorA{0.0f};
    glm::vec2 localAnchorB{0.0f};
    float unitsPerMeter = 1.0f;
  };
  virtual b2Joint* Create(b2World& world, const Frame& frame) = 0;
  // Tears the joint down and builds it again with the current settings.
  void Rebuild();
  b2Joint* BuiltJoint() const { return joint_; }
  float UnitsPerMeter() const;
  // Fills the bodies and the collision flag of a Box2D joint definition.
  void FillDef(b2JointDef& def, const Frame& frame) const;
  // False for joints that always hold on to the world (TargetJoint2D).
  virtual bool UsesConnectedBody() const { return true; }

 private:
  friend class detail::PhysicsWorld2D;

  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;  // a connected body was set: the joint stays down once it is gone
  glm::vec2 anchor_{0.0f};
  glm::vec2 connectedAnchor_{0.0f};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;

  detail::PhysicsWorld2D* world_ = nullptr;
  int slot_ = -1;
  b2Joint* joint_ = nullptr;
  const Rigidbody2D* builtA_ = nullptr;
  const Rigidbody2D* builtB_ = nullptr;
};

struct JointMotor2D {
  float motorSpeed = 0.0f;         // degrees per second of the attached body relative to the connected one
  float maxMotorTorque = 10000.0f;
};
struct JointAngleLimits2D {
  float min = 0.0f;  // degrees, relative to the angle when the joint was built
  float max = 359.0f;
};

// A pin the attached body turns about, with an optional motor and angle limits.
class HingeJoint2D : public Copyable<HingeJoint2D, Joint2D> {
 public:
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D Motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D Limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);  // a reversed pair is swapped
  float JointAngle() const;  // degrees
  float JointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(b2World& world, const Frame& frame) override;

 private:
  void apply();
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

// Keeps the anchors at a fixed distance, or at most that far apart (a rope). The connected anchor is the
// connected body's origin (or the world origin) unless set.
class DistanceJoint2D : public Copyable<DistanceJoint2D, Joint2D> {
 public:
  DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }
  float Distance() const { return distance_; }
  void SetDistance(float distance);  // switches auto-configuration off
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool autoConfigure);
  bool MaxDistanceOnly() const { return maxOnly_; }
  void SetMaxDistanceOnly(bool maxOnly);

 protected:
  b2Joint* Create(b2World& world, const Frame& frame) override;

 private:
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

// A spring toward a rest distance; frequency 0 makes it stiff. Anchored as DistanceJoint2D.
class SpringJoint2D : public Copyable<SpringJoint2D, Joint2D> {
 public:
  SpringJoint2D() { SetAutoConfigureConnectedAnchor(false); }
  float Distance() const { return distance_; }
  void SetDistance(float distance);
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool autoConfigure);
  float Frequency() const { return frequency_; }  // Hz
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(b2World& world, const Frame& frame) override;

 private:
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  float frequency_ = 1.0f;
  float dampingRatio_ = 0.0f;
};

// Glues the attached body to the connected one (or the world) as they are placed when it is built.
class FixedJoint2D : public Copyable<FixedJoint2D, Joint2D> {
 public:
  float Frequency() const { return frequency_; }  // 0: rigid
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(b2World& world, const Frame& frame) override;

 private:
  float frequency_ = 0.0f;
  float dampingRatio_ = 0.0f;
};

// Pulls the anchor of the attached body toward a world target with a limited force: a finger dragging a body.
// The target starts where the anchor is until SetTarget.
class TargetJoint2D : public Copyable<TargetJoint2D, Joint2D> {
 public:
  glm::vec2 Target() const;
  void SetTarget(glm::vec2 target);
  float MaxForce() const { return maxForce_; }
  void SetMaxForce(float force);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  bool UsesConnectedBody() const override { return false; }
  b2Joint* Create(b2World& world, const Frame& frame) override;

 private:
  void applySpring();
  glm::vec2 target_{0.0f};
  bool hasTarget_ = false;
  float maxForce_ = 1000.0f;
  float frequency_ = 5.0f;
  float dampingRatio_ = 1.0f;
};

}  // namespace Kestrune::Engine
