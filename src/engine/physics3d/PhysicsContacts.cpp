// Contacts: after each step the touching pairs are read from Bullet's manifolds, compared with the last
// step's, and the differences delivered to the handlers of both objects. Events hold weak handles only, so a
// handler that destroys something at once takes it out of the events still to come.
#include <algorithm>

#include "engine/physics3d/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine::detail {

namespace {

const BodyTag* tagOf(const btCollisionObject* object) {
  return object ? static_cast<const BodyTag*>(object->getUserPointer()) : nullptr;
}

PairSide sideOf(const BodyTag& tag) { return {tag.entity->id, tag.trigger ? tag.trigger->InstanceId() : 0}; }

// What one step found between two sides, a before b.
struct Touch {
  const Entity* entityA = nullptr;
  const Entity* entityB = nullptr;
  PairEnd a, b;
  bool trigger = false;
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> points;
};

PairEnd endOf(const Entity& entity, Collider* collider) {
  return {entity.object, collider, entity.rigidbody};
}

glm::vec3 velocityOf(const PairEnd& end) {
  Rigidbody* body = end.body.get();
  return body ? body->Velocity() : glm::vec3(0.0f);
}

}  // namespace

void World::collectContacts(std::vector<ContactEvent>& events) {
  std::map<PairKey, Touch> now;
  for (auto& world : worlds_) {
    btCollisionDispatcher& dispatcher = world->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const BodyTag* tag0 = tagOf(manifold->getBody0());
      const BodyTag* tag1 = tagOf(manifold->getBody1());
      if (!tag0 || !tag1) continue;
      const bool trigger = tag0->trigger || tag1->trigger;
      // Triggers need a real overlap. Bodies count as touching a hair before they do, or as soon as the
      // solver pushed them apart, which it may do a step ahead of the overlap.
      const btScalar limit = trigger ? btScalar(0) : btScalar(kContactOffset);
      const PairSide side0 = sideOf(*tag0), side1 = sideOf(*tag1);
      const bool swapped = side1 < side0;
      const BodyTag& tagA = swapped ? *tag1 : *tag0;
      const BodyTag& tagB = swapped ? *tag0 : *tag1;
      const PairKey key{sideOf(tagA), sideOf(tagB)};
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (!(point.getDistance() < limit) && !(point.getAppliedImpulse() > 0 && !trigger)) continue;
        const btVector3 onA = swapped ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        const btVector3 onB = swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
        const btVector3 middle = (onA + onB) * btScalar(0.5);
        // Bullet's normal points from body 1 toward body 0.
        const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        auto [it, first] = now.try_emplace(key);
        Touch& touch = it->second;
        if (first) {
          touch.entityA = tagA.entity;
          touch.entityB = tagB.entity;
          touch.trigger = trigger;
          const int childA = swapped ? point.m_index1 : point.m_index0;
          const int childB = swapped ? point.m_index0 : point.m_index1;
          touch.a = endOf(*tagA.entity, tagA.trigger ? tagA.trigger : tagA.entity->SolidAt(childA));
          touch.b = endOf(*tagB.entity, tagB.trigger ? tagB.trigger : tagB.entity->SolidAt(childB));
          touch.relativeVelocity = ToGlm(tagA.entity->VelocityAt(middle) - tagB.entity->VelocityAt(middle));
        }
        touch.points.push_back({ToGlm(middle), ToGlm(normal), float(point.getDistance())});
      }
    }
  }

  for (const auto& [key, ends] : pairs_) {
    if (now.count(key)) continue;
    ContactEvent exit;
    exit.phase = ContactPhase::Exit;
    exit.trigger = key.a.trigger != 0 || key.b.trigger != 0;
    exit.a = ends.first;
    exit.b = ends.second;
    exit.relativeVelocity = velocityOf(exit.a) - velocityOf(exit.b);
    events.push_back(std::move(exit));
  }

  std::map<PairKey, std::pair<PairEnd, PairEnd>> touching;
  for (auto& [key, touch] : now) {
    touching.emplace(key, std::pair{touch.a, touch.b});
    const bool known = pairs_.count(key) != 0;
    // Sleeping bodies on the floor stay in touch, but quietly.
    if (known && !touch.entityA->Awake() && !touch.entityB->Awake()) continue;
    ContactEvent event;
    event.phase = known ? ContactPhase::Stay : ContactPhase::Enter;
    event.trigger = touch.trigger;
    event.a = std::move(touch.a);
    event.b = std::move(touch.b);
    event.relativeVelocity = touch.relativeVelocity;
    event.points = std::move(touch.points);
    events.push_back(std::move(event));
  }
  pairs_ = std::move(touching);
}

void World::forgetPairs(int64_t entity, int64_t trigger) {
  std::erase_if(pairs_, [&](const auto& entry) {
    const PairKey& key = entry.first;
    if (trigger != 0) return key.a.trigger == trigger || key.b.trigger == trigger;
    return key.a.entity == entity || key.b.entity == entity;
  });
}

namespace {

void deliverTo(const ContactEvent& event, const PairEnd& self, const PairEnd& other, bool mirrored) {
  GameObject* object = self.object.get();
  if (!object) return;
  // Handlers added by a handler wait for the next contact; those destroyed meanwhile are skipped.
  std::vector<Ref<Component>> handlers;
  for (Component* component : object->GetComponents<Component>())
    if (dynamic_cast<ContactHandler*>(component)) handlers.emplace_back(component);

  Collision collision;
  bool filled = false;
  for (const Ref<Component>& ref : handlers) {
    Component* component = ref.get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    Collider* otherCollider = other.collider.get();
    if (!otherCollider || !self.object) return;  // one side is gone
    auto* handler = dynamic_cast<ContactHandler*>(component);
    if (event.trigger) {
      switch (event.phase) {
        case ContactPhase::Enter: handler->OnTriggerEnter(otherCollider); break;
        case ContactPhase::Stay: handler->OnTriggerStay(otherCollider); break;
        case ContactPhase::Exit: handler->OnTriggerExit(otherCollider); break;
      }
      continue;
    }
    if (!filled) {
      collision.relativeVelocity = mirrored ? -event.relativeVelocity : event.relativeVelocity;
      collision.contacts = event.points;
      if (mirrored)
        for (ContactPoint& point : collision.contacts) point.normal = -point.normal;
      filled = true;
    }
    collision.collider = otherCollider;
    collision.rigidbody = other.body.get();
    collision.gameObject = other.object.get();
    switch (event.phase) {
      case ContactPhase::Enter: handler->OnCollisionEnter(collision); break;
      case ContactPhase::Stay: handler->OnCollisionStay(collision); break;
      case ContactPhase::Exit: handler->OnCollisionExit(collision); break;
    }
  }
}

}  // namespace

void World::deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events) {
    deliverTo(event, event.a, event.b, false);
    deliverTo(event, event.b, event.a, true);
  }
}

}  // namespace Kestrune::Engine::detail
