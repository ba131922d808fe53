/*
 * Wraps a Box2D body as a scene component that works in world units and degrees, while Box2D works
 * in meters and radians. Enabling registers it with its scene's physics world, and disabling or
 * destroying it takes it out again. Settings such as velocity, drag and type are stored first and
 * then pushed to the body if there is one, so they can be set without a body. Position and
 * rotation go through the world instead, which moves body and transform together. Changes that
 * make Box2D recompute mass must be followed by applyMass.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

using detail::ToB2;
using detail::ToGlm;

// Only the settings are copied. The body and world stay with the original, so the copy has to be
// registered on its own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Copyable(other), settings_(other.settings_) {}

// The world lists bodies by raw pointer, so one still registered must leave before its memory
// goes.
Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (detail::PhysicsWorld2D* world = detail::WorldOf(gameObject().GetScene())) world->AddBody(*this);
}

// Uses the world it registered with, which may not be that of the object's present scene if the
// object has moved.
void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

// Without a world the factor is 1, so conversions change nothing.
float Rigidbody2D::unitsPerMeter() const { return world_ ? world_->UnitsPerMeter() : 1.0f; }

// Box2D's mass is the world mass divided by k², because density × area shrinks with the area. With
// k = 2, a mass of 8 becomes 2.
void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();  // density × area, with the centre and inertia of the shapes
  if (settings_.useAutoMass) return;
  // An explicit mass keeps the shapes' centre and scales their inertia to match.
  b2MassData data;
  body_->GetMassData(&data);
  const float k = unitsPerMeter();
  const float mass = settings_.mass / (k * k);
  // Box2D gives inertia about the body's origin. The parallel-axis term comes off before scaling
  // and goes back on with the new mass below.
  const float centered = data.I - data.mass * b2Dot(data.center, data.center);
  float inertia = data.mass > 0.0f ? centered * (mass / data.mass) : 0.0f;
  if (!(inertia > 0.0f)) {
    // No area to go by (no shapes, or only lines): a disc half a unit across.
    const float radius = 0.25f / k;
    inertia = 0.5f * mass * radius * radius;
  }
  data.I = inertia + mass * b2Dot(data.center, data.center);
  data.mass = mass;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (settings_.type == type) return;
  settings_.type = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  // SetType recomputes mass from the shapes, which would lose an explicit mass.
  applyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  settings_.simulated = simulated;
  if (body_) body_->SetEnabled(simulated);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

// Box2D also zeroes the velocities and pending forces of a body put to sleep.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // Box2D doesn't wake a body for a new gravity scale, so a sleeping one would go on hanging where
  // it is.
  WakeUp();
}

// Automatic mass is known only from a dynamic body's shapes; otherwise it reads 0.
float Rigidbody2D::Mass() const {
  if (body_ && body_->GetType() == b2_dynamicBody) {
    const float k = unitsPerMeter();
    return body_->GetMass() * k * k;
  }
  return settings_.useAutoMass ? 0.0f : settings_.mass;
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is rejected too.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error(Format("[Physics2D] Mass must be positive, not {0} ({1})", mass, gameObject().ToString()));
    return;
  }
  settings_.mass = mass;
  settings_.useAutoMass = false;
  applyMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
  settings_.useAutoMass = useAutoMass;
  applyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  settings_.drag = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  settings_.angularDrag = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(settings_.angularDrag);
}

glm::vec2 Rigidbody2D::Velocity() const {
  return body_ ? ToGlm(body_->GetLinearVelocity()) * unitsPerMeter() : settings_.velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  settings_.velocity = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity / unitsPerMeter()));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? glm::degrees(body_->GetAngularVelocity()) : settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

// The body's position wins over the transform's while a body exists.
glm::vec2 Rigidbody2D::Position() const {
  return body_ ? ToGlm(body_->GetPosition()) * unitsPerMeter() : glm::vec2(transform().Position());
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
  if (world_)
    world_->Teleport(*this, position, body_ ? body_->GetAngle() : detail::AngleOf2D(transform().Rotation()));
  else
    transform().SetPosition(glm::vec3(position, transform().Position().z));
}

// A body's angle isn't wrapped, so two full turns read 720; the transform's angle stays within
// ±180.
float Rigidbody2D::Rotation() const {
  return glm::degrees(body_ ? body_->GetAngle() : detail::AngleOf2D(transform().Rotation()));
}

void Rigidbody2D::SetRotation(float degrees) {
  if (world_) {
    // Passes the current position so that only the angle changes.
    world_->Teleport(*this, Position(), glm::radians(degrees));
    return;
  }
  const glm::vec3 euler = transform().EulerAngles();
  transform().SetEulerAngles({euler.x, euler.y, degrees});
}

glm::vec2 Rigidbody2D::WorldCenterOfMass() const {
  return body_ ? ToGlm(body_->GetWorldCenter()) * unitsPerMeter() : Position();
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  const float k = unitsPerMeter();
  // Force is mass × length / time², hence k³. With k = 2, a force of 8 on a mass of 8 becomes 1 on
  // 2, or 0.5 m/s², which is 1 unit/s² again. Impulses scale alike.
  const b2Vec2 f = ToB2(force / (k * k * k));
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(f, true);
  else
    body_->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 position, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  const float k = unitsPerMeter();
  const b2Vec2 f = ToB2(force / (k * k * k));
  const b2Vec2 at = ToB2(position / k);
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(f, at, true);
  else
    body_->ApplyLinearImpulse(f, at, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  const float k = unitsPerMeter();
  // Torque has one more length than force, hence k⁴.
  const float t = torque / (k * k * k * k);
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(t, true);
  else
    body_->ApplyAngularImpulse(t, true);
}

// Only records the target: body and transform haven't moved on return, and a later call replaces
// it.
void Rigidbody2D::MovePosition(glm::vec2 position) { movePosition_ = position; }

void Rigidbody2D::MoveRotation(float degrees) { moveRotation_ = degrees; }

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  settings_.constraints = constraints;
  // Taken on every call, with or without a body, so changing any constraint also renews the held
  // position.
  frozenPosition_ = Position();
  if (!body_) return;
  body_->SetFixedRotation(Has(constraints, RigidbodyConstraints2D::FreezeRotation));
  // Changing fixed rotation makes Box2D recompute mass, so an explicit one is put back.
  applyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  const uint32_t flag = uint32_t(RigidbodyConstraints2D::FreezeRotation);
  SetConstraints(RigidbodyConstraints2D(freeze ? uint32_t(settings_.constraints) | flag
                                               : uint32_t(settings_.constraints) & ~flag));
}

}  // namespace Kestrune::Engine
