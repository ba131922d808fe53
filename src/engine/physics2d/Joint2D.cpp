// Joints: the shared anchors and registration, then each kind's Box2D joint.
//   [Joint2D]  anchors, connected body, registration with the world
//   [Hinge]    motor and limits
//   [Distance] fixed length or rope
//   [Spring]
//   [Fixed]
//   [Target]   the finger's pull
#include "engine/physics2d/Joint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {

using detail::ToB2;
using detail::ToGlm;

namespace {

// A spring may stretch this far (meters) before it holds like a rope.
constexpr float kLongestSpring = 1e6f;

// Negative, NaN and infinite input all become 0.
float nonNegative(float value) { return std::isfinite(value) ? std::max(0.0f, value) : 0.0f; }

// The joint's length in meters; an automatic one is the anchors' distance now, kept in `distance` (units).
float lengthOf(const b2DistanceJointDef& def, float unitsPerMeter, bool automatic, float& distance) {
  // Needs the bodies and local anchors of def filled in. The measured value is written back to the
  // joint's own member, so Distance() reports it: anchors 2 m apart at 100 units per meter store
  // 200 and return 2.
  if (automatic) {
    const b2Vec2 a = def.bodyA->GetWorldPoint(def.localAnchorA);
    const b2Vec2 b = def.bodyB->GetWorldPoint(def.localAnchorB);
    distance = b2Distance(a, b) * unitsPerMeter;
  }
  return distance / unitsPerMeter;
}

}  // namespace

// ---- [Joint2D] ----

Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      connected_(other.connected_),
      hasConnected_(other.hasConnected_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigure_(other.autoConfigure_),
      enableCollision_(other.enableCollision_) {}

Joint2D::~Joint2D() {
  // Covers a joint destroyed while still registered, so the world is not left with a pointer to
  // it.
  if (world_) world_->RemoveJoint(*this);
}

void Joint2D::OnEnable() {
  if (detail::PhysicsWorld2D* world = detail::WorldOf(gameObject().GetScene())) world->AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

// A copy whose connected body was cloned with it holds on to the cloned body instead of the
// original.
void Joint2D::RemapClonedRefs(const CloneMap& map) { map.Remap(connected_); }

void Joint2D::Rebuild() {
  // Without a world the settings are just stored, and Create reads them when the joint is built.
  if (world_) world_->RebuildJoint(*this);
}

// The fallback of 1 lets setters run before the joint has a world; they have no Box2D joint to
// pass the converted value to then.
float Joint2D::UnitsPerMeter() const { return world_ ? world_->UnitsPerMeter() : 1.0f; }

// The connected body is A and the attached one B, so Box2D's joint angles and speeds read as the
// attached body relative to the connected one.
void Joint2D::FillDef(b2JointDef& def, const Frame& frame) const {
  def.bodyA = frame.bodyA;
  def.bodyB = frame.bodyB;
  def.collideConnected = enableCollision_;
}

Rigidbody2D* Joint2D::AttachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Tells a body that was set and later destroyed from one never set, as connected_ is null in
  // both cases. Passing nullptr clears it and ties the joint to the world again.
  hasConnected_ = body != nullptr;
  Rebuild();
}

void Joint2D::SetAnchor(glm::vec2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(glm::vec2 anchor) {
  connectedAnchor_ = anchor;
  // Left on, the next build would put the connected anchor at the anchor's place and lose this
  // value.
  autoConfigure_ = false;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
  autoConfigure_ = autoConfigure;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Rebuild();
}

glm::vec2 Joint2D::ReactionForce() const {
  if (!joint_) return glm::vec2(0.0f);
  const float k = UnitsPerMeter();
  // Box2D keeps the step's impulse, and the inverse step time turns it into a force. One factor k
  // converts the length in the acceleration and k² the mass, as density is per square unit: at k =
  // 10, a Box2D force of 1 is 1000 here.
  return ToGlm(joint_->GetReactionForce(1.0f / Time::kFixedDeltaTime)) * (k * k * k);
}

float Joint2D::ReactionTorque() const {
  if (!joint_) return 0.0f;
  const float k = UnitsPerMeter();
  // Torque is force times a lever arm, which adds one more factor k to that of ReactionForce.
  return joint_->GetReactionTorque(1.0f / Time::kFixedDeltaTime) * (k * k * k * k);
}

// ---- [Hinge] ----

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  apply();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  // The speed keeps its sign, which gives the direction; only the torque is held at 0 or above.
  motor_ = {motor.motorSpeed, nonNegative(motor.maxMotorTorque)};
  apply();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  apply();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  // Box2D asserts that the lower limit is not above the upper one, so 10 and -10 are stored as -10
  // and 10.
  limits_ = {std::min(limits.min, limits.max), std::max(limits.min, limits.max)};
  apply();
}

// Changes the live joint in place. A rebuild would take a new reference angle and so move the zero
// that the limits and JointAngle count from. The cast holds because Create makes nothing but
// revolute joints; without a built joint, Create picks up the same members later.
void HingeJoint2D::apply() {
  auto* joint = static_cast<b2RevoluteJoint*>(BuiltJoint());
  if (!joint) return;
  const float k = UnitsPerMeter();
  joint->EnableMotor(useMotor_);
  joint->SetMotorSpeed(glm::radians(motor_.motorSpeed));
  // The inverse of the conversion in ReactionTorque: 10000 at k = 10 becomes 1.
  joint->SetMaxMotorTorque(motor_.maxMotorTorque / (k * k * k * k));
  joint->EnableLimit(useLimits_);
  joint->SetLimits(glm::radians(limits_.min), glm::radians(limits_.max));
}

// Counted from the pose at build time, and 0 while no joint is built.
float HingeJoint2D::JointAngle() const {
  const auto* joint = static_cast<const b2RevoluteJoint*>(BuiltJoint());
  return joint ? glm::degrees(joint->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
  const auto* joint = static_cast<const b2RevoluteJoint*>(BuiltJoint());
  return joint ? glm::degrees(joint->GetJointSpeed()) : 0.0f;
}

b2Joint* HingeJoint2D::Create(b2World& world, const Frame& frame) {
  const float k = frame.unitsPerMeter;
  b2RevoluteJointDef def;
  FillDef(def, frame);
  def.localAnchorA = ToB2(frame.localAnchorA);
  def.localAnchorB = ToB2(frame.localAnchorB);
  // Makes the present pose the zero angle: with A at 30° and B at 75° the reference is 45° and
  // JointAngle starts at 0.
  def.referenceAngle = frame.bodyB->GetAngle() - frame.bodyA->GetAngle();
  // The conversions from here on repeat those in apply() and must stay in step with them, or a
  // setting would change its effect when the joint is rebuilt.
  def.enableMotor = useMotor_;
  def.motorSpeed = glm::radians(motor_.motorSpeed);
  def.maxMotorTorque = motor_.maxMotorTorque / (k * k * k * k);
  def.enableLimit = useLimits_;
  def.lowerAngle = glm::radians(limits_.min);
  def.upperAngle = glm::radians(limits_.max);
  return world.CreateJoint(&def);
}

// ---- [Distance] ----

void DistanceJoint2D::SetDistance(float distance) {
  distance_ = nonNegative(distance);
  // Otherwise Create would measure the anchors again and overwrite the value just set.
  autoDistance_ = false;
  Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
  // Switched on, the rebuild replaces the stored distance with the one the anchors have at that
  // moment.
  autoDistance_ = autoConfigure;
  Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
  maxOnly_ = maxOnly;
  Rebuild();
}

b2Joint* DistanceJoint2D::Create(b2World& world, const Frame& frame) {
  b2DistanceJointDef def;
  FillDef(def, frame);
  def.localAnchorA = ToB2(frame.localAnchorA);
  def.localAnchorB = ToB2(frame.localAnchorB);
  // Comes after the bodies and anchors are set, since lengthOf reads them from def.
  def.length = lengthOf(def, frame.unitsPerMeter, autoDistance_, distance_);
  // A rope may go slack, so its lower limit is 0; equal limits make a rigid rod.
  def.minLength = maxOnly_ ? 0.0f : def.length;
  def.maxLength = def.length;
  return world.CreateJoint(&def);
}

// ---- [Spring] ----

void SpringJoint2D::SetDistance(float distance) {
  distance_ = nonNegative(distance);
  autoDistance_ = false;
  Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
  autoDistance_ = autoConfigure;
  Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
  // Bad input ends up as 0, which selects the stiff branch in Create. With an automatic distance,
  // the rebuild also measures the rest length afresh.
  frequency_ = nonNegative(hertz);
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = nonNegative(ratio);
  Rebuild();
}

b2Joint* SpringJoint2D::Create(b2World& world, const Frame& frame) {
  b2DistanceJointDef def;
  FillDef(def, frame);
  def.localAnchorA = ToB2(frame.localAnchorA);
  def.localAnchorB = ToB2(frame.localAnchorB);
  def.length = lengthOf(def, frame.unitsPerMeter, autoDistance_, distance_);
  if (frequency_ > 0.0f) {
    // Box2D takes stiffness and damping rather than hertz and a ratio; this derives them from the
    // masses of the two bodies, so the same frequency suits light and heavy ones.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, frame.bodyA, frame.bodyB);
    // The limits are opened wide because equal ones would hold the length rigid and leave the
    // spring no play.
    def.minLength = 0.0f;
    def.maxLength = kLongestSpring;
  } else {
    def.minLength = def.maxLength = def.length;
  }
  return world.CreateJoint(&def);
}

// ---- [Fixed] ----

void FixedJoint2D::SetFrequency(float hertz) {
  frequency_ = nonNegative(hertz);
  Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = nonNegative(ratio);
  Rebuild();
}

b2Joint* FixedJoint2D::Create(b2World& world, const Frame& frame) {
  b2WeldJointDef def;
  FillDef(def, frame);
  def.localAnchorA = ToB2(frame.localAnchorA);
  def.localAnchorB = ToB2(frame.localAnchorB);
  // Keeps the angle the two bodies have to each other now, instead of turning them to match.
  def.referenceAngle = frame.bodyB->GetAngle() - frame.bodyA->GetAngle();
  // At frequency 0 the stiffness stays 0, which Box2D takes as a rigid weld. Otherwise only the
  // rotation becomes springy; the anchors are still held together.
  if (frequency_ > 0.0f)
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, frame.bodyA, frame.bodyB);
  return world.CreateJoint(&def);
}

// ---- [Target] ----

glm::vec2 TargetJoint2D::Target() const {
  // Without a built joint this is the stored target, which Create applies later.
  const auto* joint = static_cast<const b2MouseJoint*>(BuiltJoint());
  return joint ? ToGlm(joint->GetTarget()) * UnitsPerMeter() : target_;
}

void TargetJoint2D::SetTarget(glm::vec2 target) {
  // Kept even when a joint exists, so that a rebuild aims at the same place. The live joint is
  // moved without a rebuild, which makes this cheap enough to call each frame of a drag.
  target_ = target;
  hasTarget_ = true;
  if (auto* joint = static_cast<b2MouseJoint*>(BuiltJoint())) joint->SetTarget(ToB2(target / UnitsPerMeter()));
}

void TargetJoint2D::SetMaxForce(float force) {
  maxForce_ = nonNegative(force);
  const float k = UnitsPerMeter();
  // Divides by k³, the inverse of the conversion in ReactionForce.
  if (auto* joint = static_cast<b2MouseJoint*>(BuiltJoint())) joint->SetMaxForce(maxForce_ / (k * k * k));
}

void TargetJoint2D::SetFrequency(float hertz) {
  frequency_ = nonNegative(hertz);
  applySpring();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = nonNegative(ratio);
  applySpring();
}

// The stiffness depends on the bodies' masses, so it can be computed only once a joint is built;
// until then Create does the same from the stored frequency and ratio.
void TargetJoint2D::applySpring() {
  auto* joint = static_cast<b2MouseJoint*>(BuiltJoint());
  if (!joint) return;
  float stiffness = 0.0f, damping = 0.0f;
  b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(), joint->GetBodyB());
  joint->SetStiffness(stiffness);
  joint->SetDamping(damping);
}

b2Joint* TargetJoint2D::Create(b2World& world, const Frame& frame) {
  const float k = frame.unitsPerMeter;
  b2MouseJointDef def;
  FillDef(def, frame);
  // Box2D pins the body at the point under the first target: start at the anchor, then aim.
  def.target = frame.bodyB->GetWorldPoint(ToB2(frame.localAnchorB));
  def.maxForce = maxForce_ / (k * k * k);
  b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, frame.bodyA, frame.bodyB);
  auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  // Without a target of its own the joint stays aimed at the anchor and pulls nowhere; that point
  // is stored in world units so that Target() agrees with it.
  if (hasTarget_)
    joint->SetTarget(ToB2(target_ / k));
  else
    target_ = ToGlm(def.target) * k;
  return joint;
}

}  // namespace Kestrune::Engine
