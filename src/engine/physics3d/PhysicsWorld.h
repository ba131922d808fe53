// Inside the 3D physics: a Bullet world per loaded scene, and for every object with a Rigidbody or colliders
// the body built from them. Components register while enabled and mark their object dirty when a setting
// changes; the next step (or query) rebuilds it. Not for game code: Physics.h, Rigidbody.h, Collider.h and
// Contact.h are the API.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Contact.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class Scene;
}

namespace Kestrune::Engine::detail {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Touching means closer than this; a little slack keeps a resting body from flickering in and out.
inline constexpr float kContactOffset = 0.01f;
// How long a body must stay below its sleep speeds before it sleeps.
inline constexpr float kTimeToSleep = 0.5f;

struct Entity;

// What a Bullet collision object stands for: an object's solid body, or one of its trigger colliders.
struct BodyTag {
  Entity* entity = nullptr;
  Collider* trigger = nullptr;
};

struct TriggerObject {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  btTransform local;  // in the object's unscaled frame
  BodyTag tag;
};

struct SceneWorld;

// Everything physics knows of one object.
struct Entity {
  explicit Entity(GameObject& owner);
  ~Entity();

  GameObject* object;
  int64_t id;  // the object's instance id: stable across rebuilds, and it orders pairs and events
  Rigidbody* rigidbody = nullptr;
  std::vector<Collider*> colliders;  // in the order they were enabled
  SceneWorld* home = nullptr;        // where it is built; nullptr while nothing is
  bool dirty = true;

  // Built from the components.
  std::vector<Collider*> solids;  // child i of the compound shape, or the one shape
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;  // several solids, or none
  std::unique_ptr<btMotionState> motion;
  std::unique_ptr<btRigidBody> body;  // nullptr for triggers alone
  BodyTag bodyTag;
  std::vector<TriggerObject> triggers;
  btTransform principal = btTransform::getIdentity();  // the body's frame in the object's unscaled frame
  btTransform principalInverse = btTransform::getIdentity();
  glm::vec3 builtScale{1.0f};
  glm::vec3 seenPosition{0.0f};  // the object's pose as the world last set or saw it
  glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // Sampled before each step: how fast bodies went into it (relative velocities) and which ones moved.
  btVector3 stepVelocity{0, 0, 0};
  btVector3 stepAngularVelocity{0, 0, 0};
  btVector3 stepCenter{0, 0, 0};
  bool stepActive = false;

  bool Dynamic() const { return body && rigidbody && !rigidbody->IsKinematic(); }
  bool Kinematic() const { return body && rigidbody && rigidbody->IsKinematic(); }
  bool Awake() const { return body && rigidbody && body->isActive(); }
  Collider* SolidAt(int childIndex) const;
  btVector3 VelocityAt(const btVector3& point) const;  // as the body moved into the last step
};

// Keeps an object's own colliders from meeting each other, or those of its parents and children.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// A toy has a few dozen bodies, so Bullet's default pools (4,096 contact manifolds and as many pair
// algorithms, about 4 MB written at creation) stay nearly empty; past these small ones it allocates as needed.
inline btDefaultCollisionConstructionInfo SmallCollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct SceneWorld {
  explicit SceneWorld(Scene* scene, glm::vec3 gravity);
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  Scene* scene;
  PairFilter filter;
  btDefaultCollisionConfiguration config{SmallCollisionPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// Contact bookkeeping: a pair is two sides that touch, a side an object's body or one of its triggers.
struct PairSide {
  int64_t entity = 0;
  int64_t trigger = 0;  // the trigger collider's instance id, 0 for the solid body
  auto operator<=>(const PairSide&) const = default;
};
struct PairKey {
  PairSide a, b;  // a < b
  auto operator<=>(const PairKey&) const = default;
};
struct PairEnd {
  Ref<GameObject> object;
  Ref<Collider> collider;
  Ref<Rigidbody> body;
};
enum class ContactPhase { Enter, Stay, Exit };
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  PairEnd a, b;
  glm::vec3 relativeVelocity{0.0f};  // a's minus b's
  std::vector<ContactPoint> points;  // as a sees them
};

class World {
 public:
  static World& Get();

  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkDirty(const GameObject& object);
  void Refresh(const Rigidbody& rigidbody);  // settings that apply to a built body in place

  // The body, built first if needed; nullptr while the object is in no world.
  btRigidBody* BodyOf(const Rigidbody& rigidbody);
  btRigidBody* DynamicBodyOf(const Rigidbody& rigidbody);  // nullptr unless dynamic

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);

  std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                                  bool nearestOnly);

  void Step();

 private:
  World();
  ~World();

  Entity* find(const GameObject& object) const;
  Entity& findOrAdd(GameObject& object);
  void dropIfEmpty(Entity& entity);
  SceneWorld& worldFor(Scene* scene);

  void sync();
  void syncEntity(Entity& entity);
  void rebuild(Entity& entity);
  void build(Entity& entity);
  void teardown(Entity& entity);
  void applySettings(Entity& entity);
  void writeBack();
  void sceneUnloaded();

  // PhysicsContacts.cpp
  void collectContacts(std::vector<ContactEvent>& events);
  static void deliver(const std::vector<ContactEvent>& events);
  void forgetPairs(int64_t entity, int64_t trigger = 0);

  glm::vec3 gravity_{0.0f, Physics::kDefaultGravityY, 0.0f};
  std::vector<std::unique_ptr<SceneWorld>> worlds_;
  std::vector<std::unique_ptr<Entity>> entities_;  // in the order they appeared: Bullet sees them so
  std::unordered_map<const GameObject*, Entity*> byObject_;
  std::map<PairKey, std::pair<PairEnd, PairEnd>> pairs_;  // touching after the last step
  HookList<>::Handle stepHook_ = 0;
  HookList<const std::string&>::Handle unloadHook_ = 0;
};

}  // namespace Kestrune::Engine::detail
