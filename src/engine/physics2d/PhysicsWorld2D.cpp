// One Box2D world per scene.
//   [Helpers]   units, angles, list slots
//   [World]     creation, teardown, handing components over to another world
//   [Bodies]    Box2D bodies of Rigidbody2D components
//   [Shapes]    fixtures of colliders, and where they sit on their body
//   [Joints]
//   [Step]      preparing, stepping, syncing transforms and bodies
//   [Contacts]  Box2D callbacks, the queued reports and their delivery
//   [Queries]
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine::detail {

// ---- [Helpers] ----

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// std::remainder rounds to the nearest whole turn, so the result lies between -π and π: 3.5 rad
// comes out as about -2.78. A difference of two angles passed through here is therefore the short
// way round.
float wrapAngle(float radians) { return std::remainder(radians, kTwoPi); }

// The tolerance is absolute up to a size of 1 and grows with the numbers beyond it: 1e-5 around
// the origin, but 0.005 at a coordinate of 500, where floats are too coarse for a fixed one.
bool near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)}); }

// Compares the top two rows, because the bottom row of these 2D affine matrices is 0, 0, 1 by
// construction. The tolerance is looser than in near(), as a frame computed through the body's
// sine and cosine carries more rounding.
bool nearFrame(const glm::mat3& a, const glm::mat3& b) {
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) {
      const float x = a[column][row], y = b[column][row];
      if (std::abs(x - y) > 1e-4f * std::max({1.0f, std::abs(x), std::abs(y)})) return false;
    }
  return true;
}

// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType b2TypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// With x and y at zero the quaternion turns about z alone, which lets the callers skip Euler
// angles and set or read the angle directly.
bool pureZ(const glm::quat& q) { return std::abs(q.x) < 1e-7f && std::abs(q.y) < 1e-7f; }

// Turns the transform to a z angle, keeping any tilt about x and y it has.
void setAngle(Transform& transform, float radians) {
  const glm::quat q = transform.Rotation();
  if (pureZ(q))
    transform.SetRotation(glm::angleAxis(radians, glm::vec3(0, 0, 1)));
  else
    transform.SetRotation(q * glm::angleAxis(radians - AngleOf2D(q), glm::vec3(0, 0, 1)));
}

// The range check has to come before the shift, since shifting a 32-bit value by 32 or more is
// undefined. A layer outside 0 to 31 matches no mask, not even the one with all bits set.
bool inMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> unsigned(layer)) & 1u) != 0; }

// Copies a member list into Refs, so that the caller can walk it while components are taken out of
// the original list, and can test each one for being gone.
template <typename T>
std::vector<Ref<T>> refsOf(const std::vector<T*>& list) {
  return std::vector<Ref<T>>(list.begin(), list.end());
}

}  // namespace

// The half angle from atan2 doubles to as much as a full turn either way, hence the wrap. For a
// 270° turn z is about 0.707 and w about -0.707: atan2 gives 135°, doubled 270°, wrapped -90°.
float AngleOf2D(const glm::quat& rotation) {
  if (pureZ(rotation)) return wrapAngle(2.0f * std::atan2(rotation.z, rotation.w));
  return wrapAngle(glm::radians(ToEuler(rotation).z));
}

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }
b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

// slot_ holds the item's index in its list, which is what lets delist find it without a search.
template <typename T>
void PhysicsWorld2D::enlist(std::vector<T*>& list, T& item) {
  item.slot_ = int(list.size());
  list.push_back(&item);
}

// The last element fills the hole, so removal takes constant time but changes the order: taking B
// out of [A, B, C, D] leaves [A, D, C], with D now at slot 1. Don't call it while iterating the
// same list. An item that its slot no longer points to is left alone, so a second call does
// nothing.
template <typename T>
void PhysicsWorld2D::delist(std::vector<T*>& list, T& item) {
  const int slot = item.slot_;
  item.slot_ = -1;
  if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != &item) return;
  list[size_t(slot)] = list.back();
  list[size_t(slot)]->slot_ = slot;
  list.pop_back();
}

// The user data is the collider's address, written by build(). A fixture without it yields
// nullptr, and the contact callbacks and queries skip such a fixture.
Collider2D* PhysicsWorld2D::ColliderOf(b2Fixture* fixture) {
  return fixture ? reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer) : nullptr;
}

// ---- [World] ----

PhysicsWorld2D::PhysicsWorld2D(Scene* scene) : scene_(scene) {
  const Physics2DSettings& settings = Settings2D();
  unitsPerMeter_ = settings.unitsPerMeter;
  gravity_ = settings.gravity;
  // Box2D works in meters while gravity_ stays in units: (0, -981) at 100 units per meter becomes
  // (0, -9.81) here.
  world_ = std::make_unique<b2World>(ToB2(gravity_ / unitsPerMeter_));
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  // A default body definition is static, unrotated and at the origin, so body space and world
  // space are the same on it. Colliders without a body put their fixtures on it, and joints
  // without a connected body hang from it.
  b2BodyDef ground;
  ground_ = world_->CreateBody(&ground);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Whatever is still registered loses its Box2D objects with the world.
  for (Rigidbody2D* body : bodies_) {
    body->world_ = nullptr;
    body->body_ = nullptr;
    body->slot_ = -1;
  }
  for (Collider2D* collider : colliders_) {
    collider->world_ = nullptr;
    collider->fixtures_.clear();
    collider->onBody_ = nullptr;
    collider->body_ = nullptr;
    collider->slot_ = -1;
    collider->dirty_ = false;
  }
  for (Joint2D* joint : joints_) {
    joint->world_ = nullptr;
    joint->joint_ = nullptr;
    joint->slot_ = -1;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_->SetContactFilter(nullptr);
}

// Passes copies of the lists, because the removals in handOver shrink and reorder the originals.
void PhysicsWorld2D::HandOver() { handOver(refsOf(bodies_), refsOf(colliders_), refsOf(joints_)); }

// Takes everything out of this world before adding anything elsewhere, so no Box2D object is left
// tied to one that has moved on. A component that is inactive, or whose scene still leads to this
// world or to none, is removed and not added again.
void PhysicsWorld2D::handOver(const std::vector<Ref<Rigidbody2D>>& bodies,
                              const std::vector<Ref<Collider2D>>& colliders, const std::vector<Ref<Joint2D>>& joints) {
  for (const auto& joint : joints)
    if (joint) RemoveJoint(*joint);
  for (const auto& collider : colliders)
    if (collider) RemoveCollider(*collider);
  for (const auto& body : bodies)
    if (body) RemoveBody(*body);
  // Bodies first, so that the colliders find them.
  auto destination = [this](Component& component) -> PhysicsWorld2D* {
    PhysicsWorld2D* world = WorldOf(component.gameObject().GetScene());
    return world != this && component.IsActiveAndEnabled() ? world : nullptr;
  };
  for (const auto& body : bodies)
    if (PhysicsWorld2D* world = body ? destination(*body) : nullptr) world->AddBody(*body);
  for (const auto& collider : colliders)
    if (PhysicsWorld2D* world = collider ? destination(*collider) : nullptr) world->AddCollider(*collider);
  for (const auto& joint : joints)
    if (PhysicsWorld2D* world = joint ? destination(*joint) : nullptr) world->AddJoint(*joint);
}

void PhysicsWorld2D::WakeAll() {
  for (Rigidbody2D* body : bodies_)
    if (body->body_ && body->body_->GetType() == b2_dynamicBody) body->body_->SetAwake(true);
}

// Box2D asks the filter when it creates a contact and not again while the contact lives. Refilter
// flags the existing contacts, so ShouldCollide is consulted anew in the next step.
void PhysicsWorld2D::RefilterAll() {
  for (Collider2D* collider : colliders_)
    for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

// ---- [Bodies] ----

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
  // A body already in a world is left where it is, so repeated calls are harmless. world_ and
  // body_ must both be set before the colliders are marked, since bodyFor accepts a body only with
  // both; the flush then moves the colliders and builds waiting joints at once, without waiting
  // for a step.
  if (body.world_) return;
  body.world_ = this;
  enlist(bodies_, body);
  createBody(body);
  ReattachCollidersUnder(body);
  flushPending();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
  if (body.world_ != this) return;
  destroyBody(body);
  delist(bodies_, body);
  body.world_ = nullptr;
}

// Builds the Box2D body from the transform and the stored settings. Lengths and velocities are
// divided by the units per meter and angular velocity goes from degrees to radians, while damping
// and gravity scale pass through unchanged.
void PhysicsWorld2D::createBody(Rigidbody2D& body) {
  const Transform& transform = body.transform();
  const glm::vec3 position = transform.Position();
  const float angle = AngleOf2D(transform.Rotation());
  const Rigidbody2D::Settings& s = body.settings_;
  const float k = unitsPerMeter_;

  b2BodyDef def;
  def.type = b2TypeOf(s.type);
  def.position = ToB2(glm::vec2(position) / k);
  def.angle = angle;
  if (s.type != RigidbodyType2D::Static) {
    def.linearVelocity = ToB2(s.velocity / k);
    def.angularVelocity = glm::radians(s.angularVelocity);
  }
  def.linearDamping = s.drag;
  def.angularDamping = s.angularDrag;
  def.gravityScale = s.gravityScale;
  def.fixedRotation = Has(s.constraints, RigidbodyConstraints2D::FreezeRotation);
  def.enabled = s.simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = world_->CreateBody(&def);

  // Two records keep the sync directions apart. The synced values are the transform as last seen,
  // in units, and reveal a move by game code; the written values are the body's pose in meters,
  // and reveal a move by the solver. Whatever sets one side must update both records, or the next
  // sync copies a stale pose back.
  body.syncedPosition_ = glm::vec2(position);
  body.syncedAngle_ = angle;
  body.frozenPosition_ = glm::vec2(position);
  body.writtenBodyPosition_ = ToGlm(def.position);
  body.writtenBodyAngle_ = angle;
  body.applyMass();
}

// Takes the dependents off before the body. Joints and fixtures are destroyed here by hand,
// because DestroyBody would free them itself and leave their owners to the SayGoodbye callbacks.
// Joints go to the pending list and colliders are marked dirty, so a later flushPending builds
// them again on whatever body is then available.
void PhysicsWorld2D::destroyBody(Rigidbody2D& body) {
  if (!body.body_) return;
  // Keeps its motion for when it comes back.
  body.settings_.velocity = ToGlm(body.body_->GetLinearVelocity()) * unitsPerMeter_;
  body.settings_.angularVelocity = glm::degrees(body.body_->GetAngularVelocity());
  for (Joint2D* joint : joints_)
    if (joint->joint_ && (joint->builtA_ == &body || joint->builtB_ == &body)) {
      destroyJoint(*joint);
      pendingJoints_.emplace_back(joint);
    }
  for (Collider2D* collider : colliders_)
    if (collider->onBody_ == body.body_) {
      destroyFixtures(*collider);
      MarkDirty(*collider);  // onto a body further up, or static
    }
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  body.moving_ = false;
}

// Marks the colliders and no more; build() later decides through bodyFor which body each belongs
// to. A collider under a nearer body thus stays with that one. The caller has to flush.
void PhysicsWorld2D::ReattachCollidersUnder(Rigidbody2D& body) {
  for (Collider2D* collider : body.gameObject().GetComponentsInChildren<Collider2D>(true))
    if (collider->world_ == this) MarkDirty(*collider);
}

// Moves transform and body together and updates both sync records, so neither direction of the
// sync takes the jump for a fresh move. Without a Box2D body the transform alone moves, and
// createBody picks the place up later.
void PhysicsWorld2D::Teleport(Rigidbody2D& body, glm::vec2 position, float radians) {
  Transform& transform = body.transform();
  transform.SetPosition(glm::vec3(position, transform.Position().z));
  setAngle(transform, radians);
  // Read back rather than copied from the arguments: going through the parents' transforms can
  // round the values, and the next sync compares against what the transform reports.
  body.syncedPosition_ = glm::vec2(transform.Position());
  body.syncedAngle_ = AngleOf2D(transform.Rotation());
  body.frozenPosition_ = position;
  if (!body.body_) return;
  const b2Vec2 meters = ToB2(position / unitsPerMeter_);
  body.body_->SetTransform(meters, radians);
  if (body.body_->GetType() == b2_dynamicBody)
    body.body_->SetAwake(true);
  else
    wakeAround(body.body_);
  body.writtenBodyPosition_ = ToGlm(meters);
  body.writtenBodyAngle_ = radians;
}

// ---- [Shapes] ----

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  // The stamp is compared with this world's own step count, so one left over from another world
  // could make an old handler list look current.
  collider.handlersStep_ = -1;
  enlist(colliders_, collider);
  build(collider);
}

// The order matters: the body is remembered before body_ is cleared, the fixtures go while the
// collider is still registered so that EndContact can queue its reports, and applyMass runs last,
// when the fixtures no longer count.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  if (collider.world_ != this) return;
  Rigidbody2D* body = collider.body_.get();
  destroyFixtures(collider);
  forgetStillPairs(collider);
  // Every touching contact has ended with the fixtures; drop what a cleared fixture could not report.
  std::erase_if(pairs_, [&](const auto& entry) {
    return entry.first.first == &collider || entry.first.second == &collider;
  });
  delist(colliders_, collider);
  collider.world_ = nullptr;
  collider.dirty_ = false;
  collider.body_ = nullptr;
  if (body && body->body_) body->applyMass();
}

// The flag keeps a collider from being queued twice. It also outranks the list: a collider
// removed, or rebuilt in the meantime, has it cleared, and flushPending passes over the leftover
// entry.
void PhysicsWorld2D::MarkDirty(Collider2D& collider) {
  if (collider.dirty_ || collider.world_ != this) return;
  collider.dirty_ = true;
  dirtyColliders_.emplace_back(&collider);
}

// Walks from the collider's own object upward and takes the first body that exists in Box2D in
// this world. A Rigidbody2D that is not in this world doesn't stop the search, so the collider
// falls to one further up, or to the static body.
Rigidbody2D* PhysicsWorld2D::bodyFor(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->Parent())
    if (Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->world_ == this && body->body_)
      return body;
  return nullptr;
}

// Drops z from the local-to-world matrix and multiplies by the inverse of the body's pose, which
// leaves scale and shear in the frame, as Box2D bodies have none. With a body at (10, 0) turned by
// 90°, a collider at (10, 2) gets the origin (2, 0). Because the pose comes from Box2D, a body
// moved by its transform has to be synced before this is compared.
glm::mat3 PhysicsWorld2D::frameOf(const Collider2D& collider, const Rigidbody2D* body) const {
  const glm::mat4& m = collider.transform().LocalToWorldMatrix();
  const glm::mat3 world(m[0][0], m[0][1], 0.0f, m[1][0], m[1][1], 0.0f, m[3][0], m[3][1], 1.0f);
  if (!body || !body->body_) return world;
  // Into the body's frame, as Box2D has it.
  const glm::vec2 p = ToGlm(body->body_->GetPosition()) * unitsPerMeter_;
  const float a = body->body_->GetAngle();
  const float c = std::cos(a), s = std::sin(a);
  const glm::mat3 inverse(c, -s, 0.0f, s, c, 0.0f, -(c * p.x + s * p.y), s * p.x - c * p.y, 1.0f);
  return inverse * world;
}

bool PhysicsWorld2D::shapeMoved(const Collider2D& collider) const {
  // Under a new parent the collider may belong to another body even if it hasn't moved, so the
  // parent is checked before the frame.
  if (collider.transform().Parent() != collider.builtParent_) return true;
  return !nearFrame(frameOf(collider, collider.body_.get()), collider.builtFrame_);
}

// Makes the fixtures anew from the current settings and place, since Box2D shapes can't follow a
// scale change. While rebuilding_ is above zero, EndContact suspends the pairs; the next step
// either resumes them or reports them as ended. If BuildShapes emits nothing, the collider stays
// registered without fixtures.
void PhysicsWorld2D::build(Collider2D& collider) {
  if (!collider.fixtures_.empty()) {
    // The same shape again: its contacts carry on rather than end and begin.
    ++rebuilding_;
    destroyFixtures(collider);
    --rebuilding_;
  }
  Rigidbody2D* body = bodyFor(collider);
  b2Body* target = body ? body->body_ : ground_;
  const glm::mat3 frame = frameOf(collider, body);
  const Collider2D::Settings& s = collider.settings_;

  b2FixtureDef def;
  def.friction = s.material.friction;
  def.restitution = s.material.bounciness;
  def.density = s.density;
  def.isSensor = s.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  // CreateFixture copies the shape, so BuildShapes may emit a temporary. One collider can get
  // several fixtures this way, which is why contacts are counted per pair of colliders.
  collider.BuildShapes(Collider2D::ShapeFrame{frame, 1.0f / unitsPerMeter_}, [&](const b2Shape& shape) {
    def.shape = &shape;
    collider.fixtures_.push_back(target->CreateFixture(&def));
  });
  // Box2D updates a contact only while one of its bodies is awake. Without this a shape rebuilt
  // among sleepers would not begin its contacts again, and settleSuspended would report them as
  // ended. The query finds the new fixture too, so a dynamic body carrying it wakes as well.
  for (b2Fixture* fixture : collider.fixtures_) wakeAround(fixture);
  collider.onBody_ = target;
  collider.body_ = body;
  // What Prepare compares against before each step to notice a changed scale, place, layer or
  // parent.
  collider.builtFrame_ = frame;
  collider.builtLayer_ = collider.gameObject().Layer();
  collider.builtParent_ = collider.transform().Parent();
  collider.dirty_ = false;
  // Has to follow the fixtures, because CreateFixture makes Box2D recompute the body's mass data
  // when the density is above zero.
  if (body) body->applyMass();
}

// Wakes each dynamic body whose bounding box meets one of the fixture's. The test is coarse and
// ignores layers, so it may wake a neighbour that never touches the fixture.
void PhysicsWorld2D::wakeAround(b2Fixture* fixture) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* other) override {
      if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  if (!fixture->GetBody()->IsEnabled()) return;  // not simulated: no place in the broad phase
  for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
    world_->QueryAABB(&waker, fixture->GetAABB(child));
}

void PhysicsWorld2D::wakeAround(b2Body* body) {
  for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) wakeAround(fixture);
}

void PhysicsWorld2D::destroyFixtures(Collider2D& collider) {
  // DestroyFixture calls EndContact at once for touching contacts, and the report made there reads
  // onBody_ for the velocity. onBody_ is therefore cleared after the loop.
  for (b2Fixture* fixture : collider.fixtures_) collider.onBody_->DestroyFixture(fixture);
  collider.fixtures_.clear();
  collider.onBody_ = nullptr;
}

// ---- [Joints] ----

void PhysicsWorld2D::AddJoint(Joint2D& joint) {
  if (joint.world_) return;
  joint.world_ = this;
  enlist(joints_, joint);
  if (!tryBuild(joint)) pendingJoints_.emplace_back(&joint);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& joint) {
  if (joint.world_ != this) return;
  destroyJoint(joint);
  delist(joints_, joint);
  joint.world_ = nullptr;
}

void PhysicsWorld2D::RebuildJoint(Joint2D& joint) {
  if (joint.world_ != this) return;
  destroyJoint(joint);
  if (!tryBuild(joint)) pendingJoints_.emplace_back(&joint);
}

// Builds the joint if its bodies are there, otherwise returns false, and the callers keep it in
// the pending list for another try. A joint that already exists counts as success.
bool PhysicsWorld2D::tryBuild(Joint2D& joint) {
  if (joint.joint_) return true;
  Rigidbody2D* own = joint.GetComponent<Rigidbody2D>();
  if (!own || own->world_ != this || !own->body_) return false;
  Rigidbody2D* other = nullptr;
  if (joint.UsesConnectedBody() && joint.hasConnected_) {
    other = joint.connected_.get();
    // A connected body that was set but is gone or not built keeps the joint waiting, rather than
    // pinning it to the world. Connecting a body to itself is refused too.
    if (!other || other == own || other->world_ != this || !other->body_) return false;
  }
  const float k = unitsPerMeter_;
  Joint2D::Frame frame;
  frame.bodyA = other ? other->body_ : ground_;
  frame.bodyB = own->body_;
  frame.unitsPerMeter = k;
  // Anchors go from local units through the transform to world units, then meters, then the body's
  // frame, so the object's scale is contained in the result. At scale 2 and 100 units per meter,
  // the anchor (0.5, 0) ends up 0.01 m from the body's origin.
  const glm::vec3 anchorWorld = own->transform().TransformPoint(glm::vec3(joint.anchor_, 0.0f));
  // Overwrites the stored connected anchor at each build: with the anchor at world (3, 1) and an
  // unscaled, unturned connected body at (1, 1), it becomes (2, 0). Joining the world stores (3,
  // 1) itself.
  if (joint.autoConfigure_)
    joint.connectedAnchor_ =
        other ? glm::vec2(other->transform().InverseTransformPoint(anchorWorld)) : glm::vec2(anchorWorld);
  const glm::vec2 connectedWorld =
      other ? glm::vec2(other->transform().TransformPoint(glm::vec3(joint.connectedAnchor_, 0.0f)))
            : joint.connectedAnchor_;
  frame.localAnchorB = ToGlm(frame.bodyB->GetLocalPoint(ToB2(glm::vec2(anchorWorld) / k)));
  frame.localAnchorA = ToGlm(frame.bodyA->GetLocalPoint(ToB2(connectedWorld / k)));
  b2Joint* built = joint.Create(*world_, frame);
  if (!built) return false;
  built->GetUserData().pointer = reinterpret_cast<uintptr_t>(&joint);
  joint.joint_ = built;
  joint.builtA_ = other;
  joint.builtB_ = own;
  return true;
}

void PhysicsWorld2D::destroyJoint(Joint2D& joint) {
  if (joint.joint_) world_->DestroyJoint(joint.joint_);
  joint.joint_ = nullptr;
  joint.builtA_ = nullptr;
  joint.builtB_ = nullptr;
}

void PhysicsWorld2D::flushPending() {
  // A rebuild may mark more colliders (a body found further up): take the list as it grows.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i)
    if (Collider2D* collider = dirtyColliders_[i].get(); collider && collider->dirty_ && collider->world_ == this)
      build(*collider);
  dirtyColliders_.clear();
  if (pendingJoints_.empty()) return;
  // Swapped out first, so that joints which still can't be built go into a fresh list and are not
  // met again in this loop. A joint queued twice is built by the first entry and skipped at the
  // second.
  std::vector<Ref<Joint2D>> waiting;
  waiting.swap(pendingJoints_);
  for (const Ref<Joint2D>& ref : waiting) {
    Joint2D* joint = ref.get();
    if (!joint || joint->world_ != this || joint->joint_) continue;
    if (!tryBuild(*joint)) pendingJoints_.push_back(ref);
  }
}

// Sizes in Box2D can't be rescaled in place, so joints, fixtures and bodies are destroyed and made
// again. rebuilding_ stays raised throughout, so touching pairs are suspended and game code hears
// no false exits and enters. The static body remains, as its place at the origin is the same at
// any scale.
void PhysicsWorld2D::rebuildEverything() {
  ++rebuilding_;
  for (Joint2D* joint : joints_) {
    destroyJoint(*joint);
    pendingJoints_.emplace_back(joint);
  }
  for (Collider2D* collider : colliders_) {
    destroyFixtures(*collider);
    MarkDirty(*collider);
  }
  for (Rigidbody2D* body : bodies_) destroyBody(*body);
  // Must come after the bodies are destroyed, since destroyBody turns their velocities into units
  // with the old value. At 100 units per meter 2 m/s is kept as 200 units/s, and at a new value of
  // 50 it returns as 4 m/s.
  unitsPerMeter_ = Settings2D().unitsPerMeter;
  gravity_ = Settings2D().gravity;
  world_->SetGravity(ToB2(gravity_ / unitsPerMeter_));
  for (Rigidbody2D* body : bodies_) createBody(*body);
  flushPending();
  --rebuilding_;
}

// ---- [Step] ----

void PhysicsWorld2D::Prepare(bool beforeStep) {
  const Physics2DSettings& settings = Settings2D();
  if (unitsPerMeter_ != settings.unitsPerMeter) rebuildEverything();
  if (beforeStep) {
    if (gravity_ != settings.gravity) {
      gravity_ = settings.gravity;
      world_->SetGravity(ToB2(gravity_ / unitsPerMeter_));
      WakeAll();
    }

    // Components whose object has changed scene are gathered first, because handOver alters the
    // lists being walked.
    std::vector<Ref<Rigidbody2D>> movedBodies;
    std::vector<Ref<Collider2D>> movedColliders;
    std::vector<Ref<Joint2D>> movedJoints;
    for (Rigidbody2D* body : bodies_)
      if (body->gameObject().GetScene() != scene_) movedBodies.emplace_back(body);
    for (Collider2D* collider : colliders_)
      if (collider->gameObject().GetScene() != scene_) movedColliders.emplace_back(collider);
    for (Joint2D* joint : joints_)
      if (joint->gameObject().GetScene() != scene_) movedJoints.emplace_back(joint);
    if (!movedBodies.empty() || !movedColliders.empty() || !movedJoints.empty())
      handOver(movedBodies, movedColliders, movedJoints);

    // Bodies are synced before the collider loop below, which measures frames against Box2D's
    // pose. The other way round, a body moved by game code would make its colliders look shifted
    // and rebuild them for nothing.
    for (Rigidbody2D* body : bodies_) {
      syncBodyFromTransform(*body);
      beginMoves(*body);
    }
    for (Collider2D* collider : colliders_) {
      if (collider->dirty_) continue;
      // A layer affects filtering and not the shape, so refiltering is enough and the fixtures are
      // kept.
      if (const int layer = collider->gameObject().Layer(); layer != collider->builtLayer_) {
        collider->builtLayer_ = layer;
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
      }
      if (shapeMoved(*collider)) MarkDirty(*collider);
    }
  }
  flushPending();
}

// Carries a move made by game code from the transform to the body, leaving its velocity alone. The
// tolerances absorb rounding from parent transforms, and the wrap makes 180° and -180° count as
// equal.
void PhysicsWorld2D::syncBodyFromTransform(Rigidbody2D& body) {
  if (!body.body_) return;
  const Transform& transform = body.transform();
  const glm::vec3 position = transform.Position();
  const float angle = AngleOf2D(transform.Rotation());
  if (near(position.x, body.syncedPosition_.x) && near(position.y, body.syncedPosition_.y) &&
      std::abs(wrapAngle(angle - body.syncedAngle_)) <= 1e-5f)
    return;
  // Game code moved the transform: the body follows.
  const b2Vec2 meters = ToB2(glm::vec2(position) / unitsPerMeter_);
  body.body_->SetTransform(meters, angle);
  if (body.body_->GetType() == b2_dynamicBody)
    body.body_->SetAwake(true);
  else
    wakeAround(body.body_);
  body.syncedPosition_ = glm::vec2(position);
  body.syncedAngle_ = angle;
  body.frozenPosition_ = glm::vec2(position);
  body.writtenBodyPosition_ = ToGlm(meters);
  body.writtenBodyAngle_ = angle;
}

// Applies the frozen axes, then the requested moves, just before the step. A request serves one
// step and is then cleared.
void PhysicsWorld2D::beginMoves(Rigidbody2D& body) {
  body.moving_ = false;
  b2Body* b = body.body_;
  if (!b) return;
  const RigidbodyConstraints2D constraints = body.settings_.constraints;
  if (b->GetType() == b2_dynamicBody && constraints != RigidbodyConstraints2D::None && b->IsAwake()) {
    // Box2D's fixed rotation still lets a set spin carry on.
    if (Has(constraints, RigidbodyConstraints2D::FreezeRotation)) b->SetAngularVelocity(0.0f);
    b2Vec2 v = b->GetLinearVelocity();
    const b2Vec2 before = v;
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (v != before) b->SetLinearVelocity(v);  // setting it would keep the body from ever sleeping
  }
  if (!body.movePosition_ && !body.moveRotation_) return;
  const float k = unitsPerMeter_;
  // A kinematic body gets the velocity that covers the distance in exactly one step, so it pushes
  // what it meets instead of jumping: 0.5 m in a step of 0.02 s would be 25 m/s.
  // syncTransformFromBody puts the earlier velocity back. Other body types are teleported.
  if (b->GetType() == b2_kinematicBody) {
    const float dt = Time::kFixedDeltaTime;
    body.velocityBeforeMove_ = ToGlm(b->GetLinearVelocity());
    body.angularVelocityBeforeMove_ = b->GetAngularVelocity();
    if (body.movePosition_) b->SetLinearVelocity(ToB2((*body.movePosition_ / k - ToGlm(b->GetPosition())) / dt));
    if (body.moveRotation_) b->SetAngularVelocity((glm::radians(*body.moveRotation_) - b->GetAngle()) / dt);
    body.moving_ = true;
  } else {
    const glm::vec2 position = body.movePosition_ ? *body.movePosition_ : ToGlm(b->GetPosition()) * k;
    const float angle = body.moveRotation_ ? glm::radians(*body.moveRotation_) : b->GetAngle();
    Teleport(body, position, angle);
  }
  body.movePosition_.reset();
  body.moveRotation_.reset();
}

// The counter goes up first, so contacts begun in this step carry its number and queueStays can
// skip them. settleSuspended needs the step's BeginContact calls behind it, to know which rebuilt
// pairs still touch. Nothing is delivered here; the reports wait in events_.
void PhysicsWorld2D::Step() {
  ++steps_;
  world_->Step(Time::kFixedDeltaTime, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  for (Rigidbody2D* body : bodies_) syncTransformFromBody(*body);
  settleSuspended();
  queueStays();
  sweepStillTriggers();
}

// Carries the solver's result to the transform, keeping its z. Static bodies are skipped, as the
// solver doesn't move them.
void PhysicsWorld2D::syncTransformFromBody(Rigidbody2D& body) {
  b2Body* b = body.body_;
  if (!b || b->GetType() == b2_staticBody) return;
  if (body.moving_) {
    b->SetLinearVelocity(ToB2(body.velocityBeforeMove_));
    b->SetAngularVelocity(body.angularVelocityBeforeMove_);
    body.moving_ = false;
  }
  const RigidbodyConstraints2D constraints = body.settings_.constraints;
  const bool freezeX = Has(constraints, RigidbodyConstraints2D::FreezePositionX);
  const bool freezeY = Has(constraints, RigidbodyConstraints2D::FreezePositionY);
  if ((freezeX || freezeY) && b->GetType() == b2_dynamicBody && b->IsAwake()) {
    // Box2D has no per-axis lock: put the frozen axis back after the solver moved it.
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    const b2Vec2 position = p, velocity = v;
    if (freezeX) p.x = body.frozenPosition_.x / unitsPerMeter_, v.x = 0;
    if (freezeY) p.y = body.frozenPosition_.y / unitsPerMeter_, v.y = 0;
    // Written back only on a real difference, which spares a body resting on its frozen axis
    // needless changes.
    if (p != position) b->SetTransform(p, b->GetAngle());
    if (v != velocity) b->SetLinearVelocity(v);
  }
  const glm::vec2 position = ToGlm(b->GetPosition());
  const float angle = b->GetAngle();
  // The exact comparison is deliberate: a body that nothing moved returns the very floats that
  // were written. The transform then isn't touched, and repeated conversion between units and
  // meters can't make it drift.
  if (position == body.writtenBodyPosition_ && angle == body.writtenBodyAngle_) return;

  Transform& transform = body.transform();
  transform.SetPosition(glm::vec3(position * unitsPerMeter_, transform.Position().z));
  if (angle != body.writtenBodyAngle_) setAngle(transform, angle);
  body.syncedPosition_ = glm::vec2(transform.Position());
  body.syncedAngle_ = AngleOf2D(transform.Rotation());
  body.writtenBodyPosition_ = position;
  body.writtenBodyAngle_ = angle;
}

// ---- [Contacts] ----

namespace {

// Orders the pair by address, so that (a, b) and (b, a) find the same entry whichever way round
// Box2D names the fixtures.
PhysicsWorld2D::PairKey keyOf(const Collider2D* a, const Collider2D* b) {
  return a < b ? PhysicsWorld2D::PairKey{a, b} : PhysicsWorld2D::PairKey{b, a};
}

}  // namespace

// Collects the listeners once per collider and step, from the collider's object and then from its
// body's object. The second is skipped when they are the same, or its components would be called
// twice. Disabled components are gathered too; deliver checks that at the moment of the call.
void PhysicsWorld2D::gatherHandlers(Collider2D& collider) {
  if (collider.handlersStep_ == steps_) return;
  collider.handlersStep_ = steps_;
  collider.handlers_.clear();
  auto collect = [&](GameObject& object) {
    for (Component* component : object.GetComponents<Component>())
      if (auto* handler = dynamic_cast<ContactHandler2D*>(component))
        collider.handlers_.emplace_back(component, handler);
  };
  collect(collider.gameObject());
  if (Rigidbody2D* body = collider.body_.get(); body && &body->gameObject() != &collider.gameObject())
    collect(body->gameObject());
}

// Asked before a report is built, so contacts without a listener on either side cost no event.
bool PhysicsWorld2D::heard(Collider2D& a, Collider2D& b) {
  if (ContactHandler2D::LiveCount() == 0) return false;
  gatherHandlers(a);
  gatherHandlers(b);
  return !a.handlers_.empty() || !b.handlers_.empty();
}

// Copies everything a report needs, as the contact and even the fixtures may be gone by delivery.
// Points and separations stay in meters until deliver converts them, while the relative velocity,
// a's minus b's, is already in units: (3, 0) against (-1, 0) gives (4, 0).
PhysicsWorld2D::ContactEvent PhysicsWorld2D::eventFor(EventKind kind, bool trigger, Collider2D& a, Collider2D& b,
                                                      b2Contact* contact) const {
  ContactEvent event;
  event.kind = kind;
  event.trigger = trigger;
  event.a = &a;
  event.b = &b;
  if (contact && !trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < event.pointCount; ++i) event.points[size_t(i)] = {manifold.points[i], manifold.separations[i]};
    event.normal = manifold.normal;
  }
  auto velocityOf = [](const Collider2D& c) {
    return c.onBody_ ? ToGlm(c.onBody_->GetLinearVelocity()) : glm::vec2(0.0f);
  };
  event.relativeVelocity = (velocityOf(a) - velocityOf(b)) * unitsPerMeter_;
  return event;
}

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  const PairKey key = keyOf(a, b);
  // One entry per pair of colliders, counting the contacts between their fixtures. If a polygon
  // split into triangles touches a box with two of them, count goes to 1 and then 2 and a single
  // Enter is queued; Exit follows when the count is back at 0.
  Pair& pair = pairs_[key];
  if (auto still = stillPairs_.find(key); still != stillPairs_.end()) {
    // A body turned dynamic while the two overlapped: Box2D carries on with the same contact.
    pair.count = 1;
    pair.trigger = true;
    pair.enteredStep = still->second;
    stillPairs_.erase(still);
    return;
  }
  if (pair.count == 0 && pair.suspended) {
    pair.suspended = false;
    // Same kind as before the rebuild: the pair goes on silently with its old enteredStep, so it
    // gets a Stay in this very step rather than a second Enter.
    if (pair.trigger == trigger) {
      pair.count = 1;
      return;
    }
    // Rebuilt as the other kind (isTrigger changed): the old contact is over.
    if (heard(*a, *b)) events_.push_back(eventFor(EventKind::Exit, pair.trigger, *a, *b, nullptr));
  }
  if (++pair.count != 1) return;
  pair.trigger = trigger;
  pair.enteredStep = steps_;
  if (heard(*a, *b)) events_.push_back(eventFor(EventKind::Enter, trigger, *a, *b, contact));
}

// Runs inside Step, and also directly from destroyFixtures outside a step, so it may only queue
// reports.
void PhysicsWorld2D::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = pairs_.find(keyOf(a, b));
  if (it == pairs_.end()) return;
  Pair& pair = it->second;
  if (pair.count > 0) --pair.count;
  if (pair.count > 0) return;
  // During a rebuild the entry is kept with a count of 0. BeginContact revives it, or
  // settleSuspended ends it after the next step.
  if (rebuilding_ > 0) {
    pair.suspended = true;
    anySuspended_ = true;
    return;
  }
  // Uses the kind stored when the contact began, so that Exit matches its Enter even if isTrigger
  // has changed since.
  if (heard(*a, *b)) events_.push_back(eventFor(EventKind::Exit, pair.trigger, *a, *b, nullptr));
  pairs_.erase(it);
}

// Both the layer matrix and Box2D's own filter must agree. The layers are read from the objects
// live, but Box2D asks only for new or refiltered contacts, so changing a layer needs a Refilter
// to take effect.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  if (!a || !b) return false;
  return LayersCollide(a->gameObject().Layer(), b->gameObject().Layer()) &&
         b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
}

void PhysicsWorld2D::SayGoodbye(b2Joint* joint) {
  // Only reached if Box2D frees a joint with its body before we did.
  if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer); owner && owner->joint_ == joint) {
    owner->joint_ = nullptr;
    owner->builtA_ = owner->builtB_ = nullptr;
    pendingJoints_.emplace_back(owner);
  }
}

void PhysicsWorld2D::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* owner = ColliderOf(fixture)) std::erase(owner->fixtures_, fixture);
}

void PhysicsWorld2D::settleSuspended() {
  if (!anySuspended_) return;
  anySuspended_ = false;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!it->second.suspended || it->second.count > 0) {
      ++it;
      continue;
    }
    // Rebuilt, and no longer touching.
    auto* a = const_cast<Collider2D*>(it->first.first);
    auto* b = const_cast<Collider2D*>(it->first.second);
    if (heard(*a, *b)) events_.push_back(eventFor(EventKind::Exit, it->second.trigger, *a, *b, nullptr));
    it = pairs_.erase(it);
  }
}

// Queues at most one Stay per pair and step. The first touching contact found supplies the points;
// stayStep makes the pair's other contacts pass. Pairs entered in this step are left out, as are
// contacts whose bodies are both asleep.
void PhysicsWorld2D::queueStays() {
  if (ContactHandler2D::LiveCount() == 0) return;
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) continue;
    if (!contact->GetFixtureA()->GetBody()->IsAwake() && !contact->GetFixtureB()->GetBody()->IsAwake()) continue;
    auto it = pairs_.find(keyOf(a, b));
    if (it == pairs_.end()) continue;
    Pair& pair = it->second;
    if (pair.count == 0 || pair.suspended || pair.enteredStep == steps_ || pair.stayStep == steps_) continue;
    pair.stayStep = steps_;
    if (!heard(*a, *b)) continue;
    events_.push_back(eventFor(EventKind::Stay, pair.trigger, *a, *b, contact));
  }
}

// Box2D creates no contacts between two bodies that aren't dynamic, so this repeats its checks by
// hand for a trigger: both enabled, not the same collider, layers and filter agreeing, and the
// exact shapes overlapping child by child.
bool PhysicsWorld2D::stillPair(b2Fixture* trigger, b2Fixture* other) {
  b2Body* a = trigger->GetBody();
  b2Body* b = other->GetBody();
  if (trigger == other || b->GetType() == b2_dynamicBody || !b->IsEnabled()) return false;
  const Collider2D* self = ColliderOf(trigger);
  const Collider2D* them = ColliderOf(other);
  if (!self || !them || self == them) return false;
  // A body's own colliders never meet; nor do the colliders of one object without a body.
  if (a == b && (a != ground_ || &self->gameObject() == &them->gameObject())) return false;
  if (!LayersCollide(self->gameObject().Layer(), them->gameObject().Layer())) return false;
  if (!b2ContactFilter::ShouldCollide(trigger, other)) return false;
  for (int32 i = 0; i < trigger->GetShape()->GetChildCount(); ++i)
    for (int32 j = 0; j < other->GetShape()->GetChildCount(); ++j)
      if (b2TestOverlap(trigger->GetShape(), i, other->GetShape(), j, a->GetTransform(), b->GetTransform()))
        return true;
  return false;
}

// Finds the overlaps of triggers on non-dynamic bodies and compares them with those of the
// previous sweep: a pair that is new enters, one found again stays, one missing exits. These stays
// don't depend on sleep. Pairs are recorded even when nobody listens.
void PhysicsWorld2D::sweepStillTriggers() {
  std::vector<PairKey> now;
  struct Finder : b2QueryCallback {
    PhysicsWorld2D* world = nullptr;
    b2Fixture* trigger = nullptr;
    std::vector<PairKey>* out = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      if (world->stillPair(trigger, other)) out->push_back(keyOf(ColliderOf(trigger), ColliderOf(other)));
      return true;
    }
  } finder;
  finder.world = this;
  finder.out = &now;
  for (Collider2D* collider : colliders_) {
    if (!collider->IsTrigger()) continue;
    for (b2Fixture* fixture : collider->fixtures_) {
      b2Body* body = fixture->GetBody();
      if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
      finder.trigger = fixture;
      for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
        world_->QueryAABB(&finder, fixture->GetAABB(child));
    }
  }
  if (now.empty() && stillPairs_.empty()) return;
  // Two overlapping triggers find each other from both sides, and a collider may have several
  // fixtures, so the same key can appear repeatedly. The sorted order also serves the binary
  // search below.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  auto report = [&](EventKind kind, const PairKey& key) {
    auto* a = const_cast<Collider2D*>(key.first);
    auto* b = const_cast<Collider2D*>(key.second);
    if (heard(*a, *b)) events_.push_back(eventFor(kind, true, *a, *b, nullptr));
  };
  for (auto it = stillPairs_.begin(); it != stillPairs_.end();) {
    if (std::binary_search(now.begin(), now.end(), it->first)) {
      ++it;
      continue;
    }
    report(EventKind::Exit, it->first);
    it = stillPairs_.erase(it);
  }
  for (const PairKey& key : now) {
    // try_emplace inserts only a missing key, so its flag tells Enter from Stay, and an existing
    // pair keeps the step it entered in.
    auto [it, entered] = stillPairs_.try_emplace(key, steps_);
    report(entered ? EventKind::Enter : EventKind::Stay, key);
  }
}

void PhysicsWorld2D::forgetStillPairs(Collider2D& collider) {
  for (auto it = stillPairs_.begin(); it != stillPairs_.end();) {
    if (it->first.first != &collider && it->first.second != &collider) {
      ++it;
      continue;
    }
    // Switched off or destroyed while overlapping: the other side hears it leave.
    auto* a = const_cast<Collider2D*>(it->first.first);
    auto* b = const_cast<Collider2D*>(it->first.second);
    if (heard(*a, *b)) events_.push_back(eventFor(EventKind::Exit, true, *a, *b, nullptr));
    it = stillPairs_.erase(it);
  }
}

void PhysicsWorld2D::DeliverContacts() {
  // Handlers may end contacts (switching colliders off): those reports follow in the next round.
  for (int round = 0; round < 4 && !events_.empty(); ++round) {
    std::vector<ContactEvent> batch;
    batch.swap(events_);
    for (const ContactEvent& event : batch) deliver(event);
  }
}

// Gives both sides their own view of the event, a first. Components and colliders are held by Ref
// and looked up again before each call, since a handler may have destroyed them.
void PhysicsWorld2D::deliver(const ContactEvent& event) {
  const float k = unitsPerMeter_;
  // One side at a time: self receives, other is what it touched. Any call may destroy either of them.
  auto side = [&](const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, bool selfIsA) {
    Collider2D* self = selfRef.get();
    if (!self || !otherRef) return;
    gatherHandlers(*self);
    if (self->handlers_.empty()) return;

    // A shared member, refilled for each side so that the contact list keeps its memory. This is
    // why its contents hold for the duration of the call only.
    Collision2D& collision = collision_;
    collision.contacts.clear();
    if (!event.trigger) {
      // Box2D's normal points from a to b; the receiver's points from the other toward itself.
      const glm::vec2 normal = ToGlm(event.normal) * (selfIsA ? -1.0f : 1.0f);
      for (int i = 0; i < event.pointCount; ++i) {
        const auto& [point, separation] = event.points[size_t(i)];
        collision.contacts.push_back({ToGlm(point) * k, normal, separation * k});
      }
      collision.relativeVelocity = event.relativeVelocity * (selfIsA ? 1.0f : -1.0f);
    }
    // The list stays as gathered for this step; only destroying self frees it, which ends the loop.
    for (size_t i = 0;; ++i) {
      Collider2D* me = selfRef.get();
      Collider2D* other = otherRef.get();
      if (!me || !other || i >= me->handlers_.size()) return;
      Component* component = me->handlers_[i].first.get();
      ContactHandler2D* handler = me->handlers_[i].second;
      // Checked right before the call, so a component switched off by an earlier handler of the
      // same event is no longer told.
      if (!component || !component->IsActiveAndEnabled()) continue;
      if (event.trigger) {
        switch (event.kind) {
          case EventKind::Enter: handler->OnTriggerEnter2D(other); break;
          case EventKind::Stay: handler->OnTriggerStay2D(other); break;
          case EventKind::Exit: handler->OnTriggerExit2D(other); break;
        }
        continue;
      }
      collision.collider = other;
      collision.otherCollider = me;
      collision.rigidbody = other->body_.get();
      collision.otherRigidbody = me->body_.get();
      switch (event.kind) {
        case EventKind::Enter: handler->OnCollisionEnter2D(collision); break;
        case EventKind::Stay: handler->OnCollisionStay2D(collision); break;
        case EventKind::Exit: handler->OnCollisionExit2D(collision); break;
      }
    }
  };
  side(event.a, event.b, true);
  side(event.b, event.a, false);
}

// ---- [Queries] ----

void PhysicsWorld2D::OverlapPoint(b2Vec2 point, uint32_t mask, std::vector<Collider2D*>& out) {
  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      if (c && inMask(mask, c->gameObject().Layer()) && fixture->TestPoint(point) &&
          std::find(out->begin(), out->end(), c) == out->end())
        out->push_back(c);
      return true;
    }
  } query;
  query.point = point;
  query.mask = mask;
  query.out = &out;
  b2AABB box;
  box.lowerBound = point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = point + b2Vec2(b2_epsilon, b2_epsilon);
  world_->QueryAABB(&query, box);
}

void PhysicsWorld2D::OverlapCircle(b2Vec2 center, float radius, uint32_t mask, std::vector<Collider2D*>& out) {
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    uint32_t mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      // Tested before the shapes, so further fixtures of a collider already found cost no overlap
      // test.
      if (!c || !inMask(mask, c->gameObject().Layer()) || std::find(out->begin(), out->end(), c) != out->end())
        return true;
      const b2Shape* shape = fixture->GetShape();
      for (int32 child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(&circle, 0, shape, child, at, fixture->GetBody()->GetTransform())) {
          out->push_back(c);
          break;
        }
      return true;
    }
  } query;
  query.circle.m_radius = radius;
  query.at.Set(center, 0.0f);
  query.mask = mask;
  query.out = &out;
  b2AABB box;
  box.lowerBound = center - b2Vec2(radius, radius);
  box.upperBound = center + b2Vec2(radius, radius);
  world_->QueryAABB(&query, box);
}

PhysicsWorld2D::RayHit PhysicsWorld2D::Raycast(b2Vec2 from, b2Vec2 to, uint32_t mask) {
  struct Cast : b2RayCastCallback {
    uint32_t mask;
    RayHit best;
    // Box2D reports hits in no particular order. Returning the fraction cuts the ray there, so
    // later reports are nearer: after a hit at 0.6, one at 0.8 is out of reach while one at 0.3
    // replaces it. Returning -1 ignores the fixture and leaves the ray as it was.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(fixture);
      if (!c || !inMask(mask, c->gameObject().Layer())) return -1.0f;
      if (!best.collider || fraction < best.fraction) best = {c, point, normal, fraction};
      return fraction;
    }
  } cast;
  cast.mask = mask;
  // Box2D asserts on a ray without length, so equal end points give the empty hit instead.
  if (b2DistanceSquared(from, to) > 0.0f) world_->RayCast(&cast, from, to);
  return cast.best;
}

}  // namespace Kestrune::Engine::detail
