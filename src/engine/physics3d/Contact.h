// What a 3D contact tells the objects that touched. A component hears about contacts by also deriving from
// ContactHandler (class Dice : public Copyable<Dice>, public ContactHandler); every active and enabled
// handler on either object is called after the physics step that found the contact, outside the simulation,
// so a handler may move, disable or destroy anything, the other object included. A collider that is
// disabled or destroyed simply stops touching: no exit is reported for it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace Kestrune::Engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider toward this one
  float separation = 0.0f;             // negative while the two overlap
};

// Seen from one of the two objects: the pointers name the other one and stay valid during the call.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // nullptr for a static collider
  GameObject* gameObject = nullptr;
  // This object's velocity minus the other's at the first contact point, as they met (before the step
  // that resolved the contact). Its length is the impact speed.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // empty on exit
};

class ContactHandler {
 public:
  virtual ~ContactHandler() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  // Stay comes every step after the one of Enter while the two touch and one of them is awake.
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // `other` is the collider on the far side, never nullptr.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace Kestrune::Engine
