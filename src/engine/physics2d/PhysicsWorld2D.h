// Inside the 2D physics: one Box2D world per loaded scene, with the bodies, colliders and joints of that
// scene's objects, the syncing between transforms and bodies, and the contact reports. Not for game code:
// components and Physics2D are the API.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Scene;

namespace detail {

class PhysicsWorld2D final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit PhysicsWorld2D(Scene* scene);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  Scene* GetScene() const { return scene_; }
  b2World& World() { return *world_; }
  b2Body* Ground() const { return ground_; }
  float UnitsPerMeter() const { return unitsPerMeter_; }
  bool Empty() const { return bodies_.empty() && colliders_.empty() && joints_.empty(); }

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void MarkDirty(Collider2D& collider);  // rebuilt before the next step or query
  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);
  void RebuildJoint(Joint2D& joint);
  // The colliders under this body's object, to move onto it or off it.
  void ReattachCollidersUnder(Rigidbody2D& body);
  // Moves body and transform together (units, radians).
  void Teleport(Rigidbody2D& body, glm::vec2 position, float radians);
  void WakeAll();
  void RefilterAll();  // after the layer-collision matrix changed

  // Before a query: pending shapes and joints. Before a step also: settings, teleports, scale changes.
  void Prepare(bool beforeStep);
  void Step();
  void DeliverContacts();

  // Hands every component still registered here to the world of the scene it is in now (the persistent scene
  // after DontDestroyOnLoad) before this world goes away.
  void HandOver();

  // Queries, in meters; results are colliders, unordered and without repeats.
  void OverlapPoint(b2Vec2 point, uint32_t mask, std::vector<Collider2D*>& out);
  void OverlapCircle(b2Vec2 center, float radius, uint32_t mask, std::vector<Collider2D*>& out);
  struct RayHit {
    Collider2D* collider = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1.0f;
  };
  RayHit Raycast(b2Vec2 from, b2Vec2 to, uint32_t mask);

  const std::vector<Collider2D*>& Colliders() const { return colliders_; }
  using PairKey = std::pair<const Collider2D*, const Collider2D*>;

  static Collider2D* ColliderOf(b2Fixture* fixture);

 private:
  enum class EventKind { Enter, Stay, Exit };
  struct ContactEvent {
    EventKind kind = EventKind::Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    std::array<std::pair<b2Vec2, float>, b2_maxManifoldPoints> points{};  // meters, with separations
    int pointCount = 0;
    b2Vec2 normal{0, 0};  // from a toward b
    glm::vec2 relativeVelocity{0.0f};              // a's body minus b's, world units
  };
  // Touching colliders. Box2D may report several contacts for one pair (a chain, a split polygon).
  struct Pair {
    int count = 0;
    bool trigger = false;
    bool suspended = false;  // every contact ended while a shape was rebuilt: settled after the next step
    int64_t enteredStep = -1;
    int64_t stayStep = -1;
  };

  // Box2D callbacks. Nothing here calls game code: reports are queued for DeliverContacts.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void createBody(Rigidbody2D& body);
  void destroyBody(Rigidbody2D& body);
  void build(Collider2D& collider);
  void destroyFixtures(Collider2D& collider);
  bool tryBuild(Joint2D& joint);
  void destroyJoint(Joint2D& joint);
  void rebuildEverything();
  // Box2D leaves sleeping bodies asleep when a shape appears or a non-dynamic body jumps into them.
  void wakeAround(b2Fixture* fixture);
  void wakeAround(b2Body* body);
  void flushPending();
  // Moves components whose object is now in another scene to that scene's world.
  void handOver(const std::vector<Ref<Rigidbody2D>>& bodies, const std::vector<Ref<Collider2D>>& colliders,
                const std::vector<Ref<Joint2D>>& joints);
  template <typename T>
  static void enlist(std::vector<T*>& list, T& item);
  template <typename T>
  static void delist(std::vector<T*>& list, T& item);

  void syncBodyFromTransform(Rigidbody2D& body);
  void beginMoves(Rigidbody2D& body);
  void syncTransformFromBody(Rigidbody2D& body);
  bool shapeMoved(const Collider2D& collider) const;
  glm::mat3 frameOf(const Collider2D& collider, const Rigidbody2D* body) const;
  Rigidbody2D* bodyFor(const Collider2D& collider) const;

  ContactEvent eventFor(EventKind kind, bool trigger, Collider2D& a, Collider2D& b, b2Contact* contact) const;
  // Whether a handler of either side would hear a report about them.
  bool heard(Collider2D& a, Collider2D& b);
  void gatherHandlers(Collider2D& collider);
  void queueStays();
  void settleSuspended();
  // Box2D makes no contacts between bodies that are not dynamic; triggers among them are found here.
  void sweepStillTriggers();
  bool stillPair(b2Fixture* trigger, b2Fixture* other);
  void forgetStillPairs(Collider2D& collider);
  void deliver(const ContactEvent& event);

  Scene* scene_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  float unitsPerMeter_ = 1.0f;
  glm::vec2 gravity_{0.0f};
  int64_t steps_ = 0;
  int rebuilding_ = 0;  // > 0 while shapes are torn down to be built again: their contacts are not over
  bool anySuspended_ = false;

  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<Ref<Collider2D>> dirtyColliders_;
  std::vector<Ref<Joint2D>> pendingJoints_;
  std::vector<Ref<Rigidbody2D>> massDirty_;

  std::map<PairKey, Pair> pairs_;
  // Overlapping trigger pairs with no dynamic body on either side, with the step each began in.
  std::map<PairKey, int64_t> stillPairs_;
  std::vector<ContactEvent> events_;
  Collision2D collision_;  // reused for every report
};

// The z rotation of a world rotation (Euler z, about the view axis), radians in [-pi, pi].
float AngleOf2D(const glm::quat& rotation);
glm::vec2 ToGlm(const b2Vec2& v);
b2Vec2 ToB2(glm::vec2 v);

// The registry of worlds, in Physics2D.cpp.
struct Physics2DSettings {
  glm::vec2 gravity{0.0f, -9.81f};
  float unitsPerMeter = 1.0f;
  uint32_t collides[32];  // bit b of collides[a]: layers a and b collide
  Physics2DSettings();
};
Physics2DSettings& Settings2D();
bool LayersCollide(int a, int b);
// The world of the scene, made on first use; nullptr without a scene.
PhysicsWorld2D* WorldOf(Scene* scene);
// Every world, the active scene's first.
std::vector<PhysicsWorld2D*> Worlds2D();

}  // namespace detail
}  // namespace Kestrune::Engine
