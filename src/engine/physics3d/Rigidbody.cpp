/*
 * Holds one object's physics settings and passes them on to the Bullet body that the world keeps
 * for it. Setters write the field first and then notify the world: mass and the kinematic flag ask
 * for a rebuild, the other settings for a refresh in place. The component stores no body pointer.
 * Velocity and force calls look the body up in the world once inWorld_ allows it, and velocities
 * set while there is no dynamic body wait in the pending fields.
 */
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics3d/PhysicsWorld.h"

namespace Kestrune::Engine {

using detail::ToBt;
using detail::ToGlm;
using detail::World;

// inWorld_ and the pending velocities are left out on purpose, so they take their in-class
// defaults. A copied inWorld_ would make the new object's destructor remove a body that was not
// added for it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Copyable<Rigidbody>(other),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      detection_(other.detection_),
      sleepSpeed_(other.sleepSpeed_),
      sleepAngularSpeed_(other.sleepAngularSpeed_) {}

Rigidbody::~Rigidbody() {
  if (inWorld_) World::Get().Remove(*this);
}

void Rigidbody::OnEnable() { World::Get().Add(*this); }

void Rigidbody::OnDisable() { World::Get().Remove(*this); }

// The world is given the game object here, not this component. Outside the world the call is
// skipped and the new field value just waits.
void Rigidbody::changed() {
  if (inWorld_) World::Get().MarkDirty(gameObject());
}

void Rigidbody::refresh() {
  if (inWorld_) World::Get().Refresh(*this);
}

void Rigidbody::SetMass(float mass) {
  // The finite check must come first, because std::max(NaN, kMinimumMass) returns NaN. So 0 or -5
  // becomes 1e-7, while NaN or infinity becomes 1.
  mass = std::isfinite(mass) ? std::max(mass, kMinimumMass) : 1.0f;
  // Compared after clamping, so setting 0 twice asks for one rebuild, not two.
  if (mass == mass_) return;
  mass_ = mass;
  changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Velocities queued before the switch are dropped so they cannot reappear once the body is
  // rebuilt. Setting the flag to its current value returns above and keeps them.
  pendingVelocity_ = glm::vec3(0.0f);
  pendingAngularVelocity_ = glm::vec3(0.0f);
  changed();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  refresh();
}

void Rigidbody::SetDrag(float drag) {
  // A negative drag would speed the body up: with a step of 0.02, a drag of -5 gives the factor 1
  // / 0.9, about 1.11 per step.
  drag_ = std::max(drag, 0.0f);
  refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  refresh();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  refresh();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  detection_ = mode;
  refresh();
}

void Rigidbody::SetSleepThresholds(float speed, float angularSpeed) {
  sleepSpeed_ = std::max(speed, 0.0f);
  sleepAngularSpeed_ = std::max(angularSpeed, 0.0f);
  refresh();
}

glm::vec3 Rigidbody::Velocity() const {
  if (!inWorld_) return pendingVelocity_;
  const btRigidBody* body = World::Get().BodyOf(*this);
  return body ? ToGlm(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (isKinematic_) return;
  // Null outside the world and also when the world has no dynamic body for this component; both
  // cases queue the value.
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  if (!body) {
    pendingVelocity_ = velocity;
    return;
  }
  // Bullet's setLinearVelocity does not apply the linear factor itself. With a factor of (1, 0,
  // 1), a request for (2, 5, 3) becomes (2, 0, 3).
  body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
  // Setting a velocity does not wake a Bullet body. Zero is left out so that stopping a sleeping
  // body does not wake it.
  if (velocity != glm::vec3(0.0f)) body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (!inWorld_) return pendingAngularVelocity_;
  const btRigidBody* body = World::Get().BodyOf(*this);
  return body ? ToGlm(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
  if (isKinematic_) return;
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  if (!body) {
    pendingAngularVelocity_ = velocity;
    return;
  }
  body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
  if (velocity != glm::vec3(0.0f)) body->activate(true);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  const btRigidBody* body = inWorld_ ? World::Get().BodyOf(*this) : nullptr;
  return body ? ToGlm(body->getCenterOfMassPosition()) : transform().Position();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  // A zero force leaves before activate, so calling this every frame with no input lets the body
  // fall asleep.
  if (!body || force == glm::vec3(0.0f)) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by the mass again: an acceleration of 3 on a mass of 2 is applied as a force
    // of 6.
    case ForceMode::Acceleration: body->applyCentralForce(f * btScalar(mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  if (!body || torque == glm::vec3(0.0f)) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Acceleration: {
      // The torque that gives this angular acceleration: I · a, in the body's principal axes.
      const btMatrix3x3& basis = body->getWorldTransform().getBasis();
      const btVector3 inverse = body->getInvInertiaDiagLocal();
      // The transpose of a rotation is its inverse, so this takes the world vector into the body's
      // frame; basis * local brings the result back.
      btVector3 local = basis.transpose() * t;
      for (int axis = 0; axis < 3; ++axis) local[axis] = inverse[axis] > 0 ? local[axis] / inverse[axis] : 0;
      body->applyTorque(basis * local);
      break;
    }
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  if (!body) return;
  // The distance counts from the body's surface, taken as its bounding box in its own frame.
  btVector3 min, max;
  body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
  const btTransform& frame = body->getWorldTransform();
  const btVector3 centre = ToBt(position);
  // Clamping the centre to the box gives the box's nearest point. For a box from -1 to 1 and a
  // local centre of (3, 0, 0) that is (1, 0, 0), a distance of 2; with radius 4 the strength is
  // half the force. A centre inside the box clamps to itself and gives full strength.
  btVector3 closest = frame.invXform(centre);
  closest.setMax(min);
  closest.setMin(max);
  const float distance = float((frame * closest - centre).length());
  if (radius > 0.0f && distance > radius) return;
  const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;

  const glm::vec3 from = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 direction = ToGlm(body->getCenterOfMassPosition()) - from;
  const float length = glm::length(direction);
  // When the centre of mass lies on the origin point there is no direction to normalise, so the
  // push goes straight up.
  direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * strength, mode);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = inWorld_ && !isKinematic_ ? World::Get().BodyOf(*this) : nullptr;
  // A body that is about to sleep but still active counts as awake; kinematic bodies and those
  // outside the world report false.
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr;
  if (!body) return;
  // The speeds are cleared first, otherwise the body would resume its old motion on waking.
  body->setLinearVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // activate also resets Bullet's idle timer, so the body gets the full delay before it can sleep
  // again.
  if (btRigidBody* body = inWorld_ ? World::Get().DynamicBodyOf(*this) : nullptr) body->activate(true);
}

}  // namespace Kestrune::Engine
