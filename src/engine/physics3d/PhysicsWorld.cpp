// The 3D physics worlds and the bodies built from components.
//   [Entities]   what an object is made of, and its velocity at a point
//   [Worlds]     one Bullet world per scene, the pair filter, material mixing
//   [Registry]   components coming and going, finding bodies
//   [Building]   shapes, compound bodies, triggers, settings
//   [Stepping]   syncing transforms both ways, the fixed step, scene unloads
//   [Queries]    ray casts
#include "engine/physics3d/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine::detail {

namespace {

const BodyTag* tagOf(const btCollisionObject* object) {
  return object ? static_cast<const BodyTag*>(object->getUserPointer()) : nullptr;
}

btTransform frameOf(glm::vec3 position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Drag means v / (1 + dt · drag) per step; Bullet's damping d means v · (1 − d)^dt. Equal at the fixed step.
btScalar dampingFor(float drag) {
  if (!(drag > 0.0f)) return 0;
  const double dt = Time::kFixedDeltaTime;
  return btScalar(std::clamp(1.0 - std::pow(1.0 + dt * double(drag), -1.0 / dt), 0.0, 1.0));
}

}  // namespace

// ---- [Entities] ----

Entity::Entity(GameObject& owner) : object(&owner), id(owner.InstanceId()) {}

Entity::~Entity() = default;

Collider* Entity::SolidAt(int childIndex) const {
  if (compound && childIndex >= 0 && size_t(childIndex) < solids.size()) return solids[size_t(childIndex)];
  return solids.empty() ? nullptr : solids.front();
}

btVector3 Entity::VelocityAt(const btVector3& point) const {
  if (!body || !rigidbody) return {0, 0, 0};
  // A kinematic body's velocity is what its transform did during the step.
  if (rigidbody->IsKinematic())
    return body->getLinearVelocity() + body->getAngularVelocity().cross(point - body->getCenterOfMassPosition());
  return stepVelocity + stepAngularVelocity.cross(point - stepCenter);
}

// ---- [Worlds] ----

namespace {

// The two colliders that touch share their friction and bounciness half and half.
bool mixMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                  const btCollisionObjectWrapper* b, int, int indexB) {
  const BodyTag* tagA = tagOf(a->getCollisionObject());
  const BodyTag* tagB = tagOf(b->getCollisionObject());
  if (!tagA || !tagB || tagA->trigger || tagB->trigger) return false;
  const Collider* colliderA = tagA->entity->SolidAt(indexA);
  const Collider* colliderB = tagB->entity->SolidAt(indexB);
  if (!colliderA || !colliderB) return false;
  point.m_combinedFriction = btScalar(0.5f * (colliderA->Friction() + colliderB->Friction()));
  point.m_combinedRestitution = btScalar(0.5f * (colliderA->Bounciness() + colliderB->Bounciness()));
  return true;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
  if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
  const BodyTag* tagA = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const BodyTag* tagB = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (!tagA || !tagB) return true;
  if (tagA->entity == tagB->entity) return false;
  // A collider on a child of a body is scenery that follows it; it must not push its own parent away.
  const Transform& ta = tagA->entity->object->transform();
  const Transform& tb = tagB->entity->object->transform();
  return !ta.IsChildOf(tb) && !tb.IsChildOf(ta);
}

SceneWorld::SceneWorld(Scene* owner, glm::vec3 gravity) : scene(owner) {
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static scenery only moves when a transform says so; those moves update their bounds by hand.
  world.setForceUpdateAllAabbs(false);
}

SceneWorld::~SceneWorld() = default;

// ---- [Registry] ----

World& World::Get() {
  static World world;
  return world;
}

World::World() {
  // Bullet keeps these two process-wide; only this layer uses Bullet.
  gDeactivationTime = kTimeToSleep;
  gContactAddedCallback = &mixMaterials;
  stepHook_ = FrameHooks::OnFixedStep().Add([this] { Step(); });
  unloadHook_ = SceneManager::OnSceneUnloaded().Add([this](const std::string&) { sceneUnloaded(); });
}

World::~World() {
  FrameHooks::OnFixedStep().Remove(stepHook_);
  SceneManager::OnSceneUnloaded().Remove(unloadHook_);
  for (auto& entity : entities_) teardown(*entity);
}

Entity* World::find(const GameObject& object) const {
  const auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

Entity& World::findOrAdd(GameObject& object) {
  if (Entity* found = find(object)) return *found;
  entities_.push_back(std::make_unique<Entity>(object));
  Entity& added = *entities_.back();
  byObject_[&object] = &added;
  return added;
}

void World::dropIfEmpty(Entity& entity) {
  if (entity.rigidbody || !entity.colliders.empty()) return;
  teardown(entity);
  forgetPairs(entity.id);
  byObject_.erase(entity.object);
  std::erase_if(entities_, [&](const auto& e) { return e.get() == &entity; });
}

void World::Add(Rigidbody& rigidbody) {
  Entity& entity = findOrAdd(rigidbody.gameObject());
  if (entity.rigidbody && entity.rigidbody != &rigidbody) {
    Log::Error(Format("[Physics] {0} has a Rigidbody already; the second one is ignored",
                      rigidbody.gameObject().ToString()));
    return;
  }
  entity.rigidbody = &rigidbody;
  entity.dirty = true;
  rigidbody.inWorld_ = true;
}

void World::Remove(Rigidbody& rigidbody) {
  rigidbody.inWorld_ = false;
  Entity* entity = find(rigidbody.gameObject());
  if (!entity || entity->rigidbody != &rigidbody) return;
  teardown(*entity);
  entity->rigidbody = nullptr;
  entity->dirty = true;
  dropIfEmpty(*entity);
}

void World::Add(Collider& collider) {
  Entity& entity = findOrAdd(collider.gameObject());
  if (std::find(entity.colliders.begin(), entity.colliders.end(), &collider) == entity.colliders.end())
    entity.colliders.push_back(&collider);
  entity.dirty = true;
  collider.inWorld_ = true;
}

void World::Remove(Collider& collider) {
  collider.inWorld_ = false;
  Entity* entity = find(collider.gameObject());
  if (!entity) return;
  std::erase(entity->colliders, &collider);
  // Its Bullet objects point at it: they go now, the rest is rebuilt at the next step.
  teardown(*entity);
  entity->dirty = true;
  forgetPairs(entity->id, collider.InstanceId());
  dropIfEmpty(*entity);
}

void World::MarkDirty(const GameObject& object) {
  if (Entity* entity = find(object)) entity->dirty = true;
}

void World::Refresh(const Rigidbody& rigidbody) {
  Entity* entity = find(rigidbody.gameObject());
  if (!entity || entity->dirty || !entity->Dynamic() || entity->rigidbody != &rigidbody) return;
  applySettings(*entity);
  entity->body->activate(true);
}

btRigidBody* World::BodyOf(const Rigidbody& rigidbody) {
  Entity* entity = find(rigidbody.gameObject());
  if (!entity || entity->rigidbody != &rigidbody) return nullptr;
  syncEntity(*entity);
  return entity->body.get();
}

btRigidBody* World::DynamicBodyOf(const Rigidbody& rigidbody) {
  btRigidBody* body = BodyOf(rigidbody);
  return body && !rigidbody.IsKinematic() ? body : nullptr;
}

SceneWorld& World::worldFor(Scene* scene) {
  for (auto& world : worlds_)
    if (world->scene == scene) return *world;
  worlds_.push_back(std::make_unique<SceneWorld>(scene, gravity_));
  return *worlds_.back();
}

void World::SetGravity(glm::vec3 gravity) {
  if (gravity == gravity_) return;
  gravity_ = gravity;
  for (auto& world : worlds_) world->world.setGravity(ToBt(gravity));
  // Bullet hands a new gravity to awake bodies only; sleeping ones must feel it too.
  for (auto& entity : entities_) {
    if (!entity->Dynamic() || !entity->rigidbody->UseGravity()) continue;
    entity->body->setGravity(ToBt(gravity));
    entity->body->activate(true);
  }
}

// ---- [Building] ----

namespace {

// Bullet's motion state, read for kinematic bodies every step: the object's transform leads.
class FollowTransform : public btMotionState {
 public:
  explicit FollowTransform(const Entity& entity) : entity_(entity) {}
  void getWorldTransform(btTransform& frame) const override {
    const Transform& t = entity_.object->transform();
    frame = frameOf(t.Position(), t.Rotation()) * entity_.principal;
  }
  // Dynamic bodies are written back by the world after the step, sleeping ones skipped.
  void setWorldTransform(const btTransform&) override {}

 private:
  const Entity& entity_;
};

// A body's mass shared out over its colliders by volume.
std::vector<btScalar> shareMass(const std::vector<Collider*>& solids, const std::vector<float>& volumes,
                                float mass) {
  float total = 0.0f;
  for (float v : volumes) total += v;
  std::vector<btScalar> masses;
  for (size_t i = 0; i < solids.size(); ++i)
    masses.push_back(btScalar(total > 0.0f ? mass * volumes[i] / total : mass / float(solids.size())));
  return masses;
}

void moveTriggers(Entity& entity, const btTransform& objectFrame) {
  for (TriggerObject& trigger : entity.triggers) {
    trigger.object->setWorldTransform(objectFrame * trigger.local);
    if (entity.home) entity.home->world.updateSingleAabb(trigger.object.get());
  }
}

}  // namespace

void World::rebuild(Entity& entity) {
  // A body that stays dynamic keeps its motion through a rebuild (a collider added, the scale tweened).
  struct Carried {
    btVector3 velocity, angularVelocity, force, torque;
  };
  std::optional<Carried> carried;
  if (entity.body && !entity.body->isStaticOrKinematicObject() && entity.rigidbody &&
      !entity.rigidbody->IsKinematic())
    carried = Carried{entity.body->getLinearVelocity(), entity.body->getAngularVelocity(),
                      entity.body->getTotalForce(), entity.body->getTotalTorque()};
  teardown(entity);
  build(entity);
  if (carried && entity.Dynamic()) {
    entity.body->setLinearVelocity(carried->velocity);
    entity.body->setAngularVelocity(carried->angularVelocity);
    entity.body->applyCentralForce(carried->force);
    entity.body->applyTorque(carried->torque);
  }
}

void World::build(Entity& entity) {
  entity.dirty = false;
  Scene* scene = entity.object->GetScene();
  if (!scene) return;
  SceneWorld& world = worldFor(scene);
  entity.home = &world;

  const Transform& t = entity.object->transform();
  const glm::vec3 scale = t.LossyScale();
  entity.builtScale = scale;
  entity.seenPosition = t.Position();
  entity.seenRotation = t.Rotation();
  const btTransform objectFrame = frameOf(entity.seenPosition, entity.seenRotation);

  std::vector<btTransform> childFrames;
  std::vector<float> volumes;
  for (Collider* collider : entity.colliders) {
    std::unique_ptr<btCollisionShape> shape = collider->buildShape(scale);
    if (!shape) continue;
    const btTransform local(btQuaternion::getIdentity(), ToBt(collider->Center() * scale));
    if (collider->IsTrigger()) {
      TriggerObject trigger;
      trigger.collider = collider;
      trigger.local = local;
      trigger.shape = std::move(shape);
      trigger.object = std::make_unique<btCollisionObject>();
      entity.triggers.push_back(std::move(trigger));
    } else {
      entity.solids.push_back(collider);
      entity.shapes.push_back(std::move(shape));
      childFrames.push_back(local);
      volumes.push_back(collider->volume(scale));
    }
  }

  // Triggers on a body meet static scenery too; triggers of scenery only meet bodies.
  const bool onBody = entity.rigidbody != nullptr;
  for (TriggerObject& trigger : entity.triggers) {
    trigger.tag = {&entity, trigger.collider};
    btCollisionObject& object = *trigger.object;
    object.setCollisionShape(trigger.shape.get());
    object.setWorldTransform(objectFrame * trigger.local);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object.setActivationState(DISABLE_DEACTIVATION);
    object.setUserPointer(&trigger.tag);
    const int group = onBody ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    const int mask = onBody ? btBroadphaseProxy::AllFilter
                            : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    world.world.addCollisionObject(&object, group, mask);
  }

  Rigidbody* rigidbody = entity.rigidbody;
  if (entity.solids.empty() && !rigidbody) return;
  const bool dynamic = rigidbody && !rigidbody->IsKinematic();
  const btScalar mass = dynamic ? btScalar(rigidbody->Mass()) : btScalar(0);
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = nullptr;
  if (entity.solids.size() == 1) {
    // The body's frame sits at the collider's centre, which is its centre of mass.
    entity.principal = childFrames.front();
    shape = entity.shapes.front().get();
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
  } else {
    entity.compound = std::make_unique<btCompoundShape>(true, int(entity.solids.size()));
    for (size_t i = 0; i < entity.solids.size(); ++i)
      entity.compound->addChildShape(childFrames[i], entity.shapes[i].get());
    entity.principal.setIdentity();
    if (dynamic && !entity.solids.empty()) {
      // Centre of mass and principal axes of the whole; the children are moved into that frame.
      const std::vector<btScalar> masses = shareMass(entity.solids, volumes, float(mass));
      btTransform principal;
      entity.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      const btTransform inverse = principal.inverse();
      for (size_t i = 0; i < entity.solids.size(); ++i)
        entity.compound->updateChildTransform(int(i), inverse * childFrames[i], false);
      entity.compound->recalculateLocalAabb();
      entity.principal = principal;
    } else if (dynamic) {
      // No collider: a point mass that still turns, as a ball of diameter 1 would.
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    shape = entity.compound.get();
  }
  entity.principalInverse = entity.principal.inverse();

  entity.motion = std::make_unique<FollowTransform>(entity);
  btRigidBody::btRigidBodyConstructionInfo info(mass, entity.motion.get(), shape, inertia);
  entity.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *entity.body;
  entity.bodyTag = {&entity, nullptr};
  body.setUserPointer(&entity.bodyTag);
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rigidbody && rigidbody->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (rigidbody && rigidbody->IsKinematic()) body.setActivationState(DISABLE_DEACTIVATION);
  if (dynamic) applySettings(entity);
  world.world.addRigidBody(&body);
  if (dynamic) {
    body.setGravity(rigidbody->UseGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.setLinearVelocity(ToBt(rigidbody->pendingVelocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(rigidbody->pendingAngularVelocity_) * body.getAngularFactor());
    rigidbody->pendingVelocity_ = glm::vec3(0.0f);
    rigidbody->pendingAngularVelocity_ = glm::vec3(0.0f);
  }
}

void World::teardown(Entity& entity) {
  if (entity.home) {
    btDiscreteDynamicsWorld& world = entity.home->world;
    for (TriggerObject& trigger : entity.triggers) world.removeCollisionObject(trigger.object.get());
    if (entity.body) world.removeRigidBody(entity.body.get());
  }
  entity.home = nullptr;
  entity.triggers.clear();
  entity.body.reset();
  entity.motion.reset();
  entity.compound.reset();
  entity.shapes.clear();
  entity.solids.clear();
  entity.principal.setIdentity();
  entity.principalInverse.setIdentity();
  entity.stepActive = false;
}

void World::applySettings(Entity& entity) {
  btRigidBody& body = *entity.body;
  const Rigidbody& rigidbody = *entity.rigidbody;
  body.setDamping(dampingFor(rigidbody.Drag()), dampingFor(rigidbody.AngularDrag()));

  const RigidbodyConstraints c = rigidbody.Constraints();
  const auto free = [&](RigidbodyConstraints flag) { return HasAny(c, flag) ? btScalar(0) : btScalar(1); };
  body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                        free(RigidbodyConstraints::FreezePositionZ)});
  body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                         free(RigidbodyConstraints::FreezeRotationZ)});

  int flags = body.getFlags();
  flags = rigidbody.UseGravity() ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  body.setGravity(rigidbody.UseGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  body.setSleepingThresholds(rigidbody.SleepSpeed(), rigidbody.SleepAngularSpeed());

  btScalar thickness = 0;
  if (rigidbody.CollisionDetection() == CollisionDetectionMode::Continuous) {
    btVector3 min, max;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * btScalar(0.5);
    thickness = std::max(btScalar(0), half[half.minAxis()]);
  }
  // Sweep a sphere a little smaller than the body once it moves more than half its thickness in a step.
  body.setCcdMotionThreshold(thickness);
  body.setCcdSweptSphereRadius(thickness * btScalar(0.8));
}

// ---- [Stepping] ----

void World::sync() {
  for (size_t i = 0; i < entities_.size(); ++i) syncEntity(*entities_[i]);
}

void World::syncEntity(Entity& entity) {
  Scene* scene = entity.object->GetScene();
  if (entity.home && entity.home->scene != scene) {
    // Moved to another scene (kept across a load): it is rebuilt in that scene's world.
    teardown(entity);
    forgetPairs(entity.id);
    entity.dirty = true;
  }
  const Transform& t = entity.object->transform();
  if (entity.dirty || t.LossyScale() != entity.builtScale) {
    rebuild(entity);
    return;
  }
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  if (position == entity.seenPosition && rotation == entity.seenRotation) return;
  // Moved by hand since the world last looked.
  entity.seenPosition = position;
  entity.seenRotation = rotation;
  const btTransform objectFrame = frameOf(position, rotation);
  if (entity.body && !entity.Kinematic()) {
    const btTransform bodyFrame = objectFrame * entity.principal;
    entity.body->setWorldTransform(bodyFrame);
    entity.body->setInterpolationWorldTransform(bodyFrame);
    if (entity.Dynamic()) entity.body->activate(true);
    entity.home->world.updateSingleAabb(entity.body.get());
  }
  moveTriggers(entity, objectFrame);
}

void World::writeBack() {
  for (auto& owned : entities_) {
    Entity& entity = *owned;
    if (!entity.Dynamic() || !(entity.stepActive || entity.body->isActive())) continue;
    const btTransform objectFrame = entity.body->getWorldTransform() * entity.principalInverse;
    Transform& t = entity.object->transform();
    t.SetPosition(ToGlm(objectFrame.getOrigin()));
    t.SetRotation(glm::normalize(ToGlm(objectFrame.getRotation())));
    entity.seenPosition = t.Position();
    entity.seenRotation = t.Rotation();
    moveTriggers(entity, objectFrame);
  }
}

void World::Step() {
  if (entities_.empty()) return;
  sync();
  const btScalar dt = Time::kFixedDeltaTime;
  for (auto& owned : entities_) {
    Entity& entity = *owned;
    entity.stepActive = entity.Dynamic() && entity.body->isActive();
    if (!entity.Dynamic()) continue;
    const btRigidBody& body = *entity.body;
    entity.stepCenter = body.getCenterOfMassPosition();
    entity.stepVelocity = body.getLinearVelocity();
    entity.stepAngularVelocity = body.getAngularVelocity();
    if (!entity.stepActive) continue;
    // The speed it meets things with in this step: gravity and the forces of the step come first.
    entity.stepVelocity +=
        (body.getTotalForce() * body.getInvMass() + body.getGravity()) * body.getLinearFactor() * dt;
    entity.stepAngularVelocity +=
        (body.getInvInertiaTensorWorld() * body.getTotalTorque()) * body.getAngularFactor() * dt;
  }
  // maxSubSteps 0: exactly one step of the fixed length, no interpolation.
  for (auto& world : worlds_) world->world.stepSimulation(Time::kFixedDeltaTime, 0);
  writeBack();
  std::vector<ContactEvent> events;
  collectContacts(events);
  deliver(events);
}

void World::sceneUnloaded() {
  // The hook runs while the unloaded scene is still the active one; its objects are gone already, except
  // those moved to the persistent scene, which are rebuilt there.
  Scene* unloaded = SceneManager::ActiveScene();
  for (auto& entity : entities_) {
    if (!entity->home || entity->home->scene != unloaded) continue;
    teardown(*entity);
    forgetPairs(entity->id);
    entity->dirty = true;
  }
  std::erase_if(worlds_, [&](const std::unique_ptr<SceneWorld>& world) {
    if (world->scene == unloaded) return true;
    return std::none_of(entities_.begin(), entities_.end(), [&](const auto& e) { return e->home == world.get(); });
  });
  SetGravity({0.0f, Physics::kDefaultGravityY, 0.0f});
}

// ---- [Queries] ----

namespace {

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers, bool nearestOnly)
      : from_(from), to_(to), layerMask_(layerMask), hitTriggers_(hitTriggers), nearestOnly_(nearestOnly) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const BodyTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag || (tag->trigger && !hitTriggers_)) return false;
    const int layer = tag->entity->object->Layer();
    return ((layerMask_ >> unsigned(layer)) & 1u) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const BodyTag* tag = tagOf(result.m_collisionObject);
    // A compound body names the child that was hit.
    const int child = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1
                          ? result.m_localShapeInfo->m_triangleIndex
                          : -1;
    Collider* collider = tag->trigger ? tag->trigger : tag->entity->SolidAt(child);
    if (!collider) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = ToGlm(from_.lerp(to_, result.m_hitFraction));
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = float(result.m_hitFraction);  // turned into a distance by the caller
    hit.collider = collider;
    hit.rigidbody = tag->entity->rigidbody;
    hits.push_back(hit);
    m_collisionObject = result.m_collisionObject;
    if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  btVector3 from_, to_;
  uint32_t layerMask_;
  bool hitTriggers_;
  bool nearestOnly_;
};

// Far enough for any scene, near enough that a float keeps centimetres along it.
constexpr float kLongestRay = 1.0e5f;

}  // namespace

std::vector<RaycastHit> World::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                                       bool nearestOnly) {
  const float length = glm::length(ray.direction);
  const float reach = std::min(maxDistance, kLongestRay);
  if (!(length > 0.0f) || !std::isfinite(length) || !(reach > 0.0f)) return {};
  sync();
  const glm::vec3 direction = ray.direction / length;
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * reach);
  std::vector<RaycastHit> hits;
  for (auto& world : worlds_) {
    // Bounds are refreshed at the start of a step; what moved in the last one is caught up here.
    world->world.updateAabbs();
    RayCollector collector(from, to, layerMask, hitTriggers, nearestOnly);
    world->world.rayTest(from, to, collector);
    for (RaycastHit& hit : collector.hits) {
      hit.distance *= reach;
      hits.push_back(hit);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  if (nearestOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace Kestrune::Engine::detail
