// What the 3D physics tests share: a runtime stepping one fixed 0.02 s step per frame, builders for floors,
// boxes and balls, and a component that writes every contact it hears into a journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Contact.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine::Testing {

// One callback as it was heard: the kind, then the name of the other object.
struct HeardContact {
  std::string what;  // "CollisionEnter Floor", "TriggerExit Zone"
  // Filled for collisions only; trigger callbacks deliver just a collider, so theirs stays
  // default-constructed.
  Collision collision;
};

class ContactRecorder : public Component, public ContactHandler {
 public:
  std::vector<HeardContact> heard;
  std::function<void(const std::string& what)> onHeard;  // runs after the note is taken

  std::vector<std::string> Whats() const {
    std::vector<std::string> out;
    for (const HeardContact& h : heard) out.push_back(h.what);
    return out;
  }
  // Compares the full text, so kind and object name must both match.
  int Count(const std::string& what) const {
    int n = 0;
    for (const HeardContact& h : heard) n += h.what == what;
    return n;
  }
  // Null when there is no match. The pointer goes into heard, and a later contact may reallocate
  // that vector, so use it before stepping on.
  const HeardContact* First(const std::string& what) const {
    for (const HeardContact& h : heard)
      if (h.what == what) return &h;
    return nullptr;
  }

  void OnCollisionEnter(const Collision& c) override { note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { note("CollisionExit", c); }
  void OnTriggerEnter(Collider* other) override { noteTrigger("TriggerEnter", other); }
  void OnTriggerStay(Collider* other) override { noteTrigger("TriggerStay", other); }
  void OnTriggerExit(Collider* other) override { noteTrigger("TriggerExit", other); }

 private:
  void note(const std::string& kind, const Collision& c) {
    const std::string what = kind + " " + c.gameObject->Name();
    // Stored before the callback runs, so a callback that looks at heard finds the current contact
    // in it.
    heard.push_back({what, c});
    // The check is needed because calling an empty std::function throws.
    if (onHeard) onHeard(what);
  }
  void noteTrigger(const std::string& kind, Collider* other) {
    const std::string what = kind + " " + other->gameObject().Name();
    heard.push_back({what, {}});
    if (onHeard) onHeard(what);
  }
};

// Base fixture: owns the runtime and turns times into whole numbers of fixed steps, so that a test
// always simulates the same amount.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { runtime.SetFixedTimeStep(Time::kFixedDeltaTime); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }
  // Adding 0.5 rounds to the nearest step. A quotient such as 49.9999 would otherwise be cut to 49
  // instead of 50.
  void Seconds(float seconds) { Steps(int(seconds / Time::kFixedDeltaTime + 0.5f)); }

  // The position is the box's centre and the size its full extent, so a unit box at y = 0 reaches
  // from -0.5 to 0.5.
  static GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
  }
  // A floor whose top is at y = 0.
  static GameObject* Floor(float size = 20.0f) { return Box("Floor", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size}); }
  // Without this call an object has only its collider and acts as static scenery.
  static Rigidbody* Body(GameObject* object, float mass = 1.0f) {
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }
  static GameObject* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    return object;
  }

  // As a base class member it is built before any derived fixture's constructor runs, so those
  // constructors can already create objects.
  Runtime runtime;
};

}  // namespace Kestrune::Engine::Testing
