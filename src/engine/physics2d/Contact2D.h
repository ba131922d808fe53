// What a 2D contact tells the components of the two objects involved, and the interface they implement to
// hear it. Contacts are collected while a world steps and delivered right after it, so a handler may move,
// switch off or destroy anything, the other object included. The pointers in a Collision2D are valid for the
// call only.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Kestrune::Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  glm::vec2 point{0.0f};   // world units
  glm::vec2 normal{0.0f};  // unit, pointing from the other collider toward the receiver's
  float separation = 0.0f; // negative while overlapping
};

// Seen from the receiving object: `collider` and `rigidbody` are the other side's, `otherCollider` and
// `otherRigidbody` the receiver's own (the names game code expects). A collider without a body is static and
// has no rigidbody.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  std::vector<ContactPoint2D> contacts;  // empty on exit
  // The receiver's body velocity minus the other's (world units per second); its length is the impact speed.
  glm::vec2 relativeVelocity{0.0f};

  GameObject& gameObject() const;  // the other object
};

// Derive a component from this too (class Fruit : public Copyable<Fruit>, public ContactHandler2D) and override
// what it needs. Every active, enabled component of either object that implements it is called; a collider on
// a child of a body reports to the child and to the body's object. Stay comes every physics step after the
// step of Enter, while the two touch and one of them is awake. Triggers report whatever bodies the two sides have
// (none, kinematic, static or dynamic), so a trigger moved by its transform hears what it slides over; between
// two sides without a dynamic body only triggers meet, and their stays come every step.
class ContactHandler2D {
 public:
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // How many handlers exist: with none, the worlds skip building contact reports altogether.
  static int LiveCount();

 protected:
  ContactHandler2D();
  ContactHandler2D(const ContactHandler2D&);
  ContactHandler2D& operator=(const ContactHandler2D&) = default;
  virtual ~ContactHandler2D();
};

}  // namespace Kestrune::Engine
