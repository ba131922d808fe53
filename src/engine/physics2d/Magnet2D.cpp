#include "engine/physics2d/Magnet2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Kestrune::Engine {

glm::vec2 Magnet2D::ForceAt(glm::vec2 offset, float radius, float strength, bool pull) {
  const float distance = glm::length(offset);
  if (!(radius > 0.0f) || !(distance > 1e-5f) || distance >= radius || !std::isfinite(distance)) return {0.0f, 0.0f};
  const float fall = 1.0f - distance / radius;
  const glm::vec2 away = offset / distance;
  return (pull ? -away : away) * (strength * fall * fall);
}

const Rigidbody2D* Magnet2D::ownBody() const {
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (const auto* body = t->gameObject().GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

glm::vec2 Magnet2D::ForceOn(const Rigidbody2D& body) const {
  if (&body == ownBody() || body.BodyType() != RigidbodyType2D::Dynamic || !body.Simulated()) return {0.0f, 0.0f};
  bool pull = attract;
  // A body carrying magnets of its own: like faces pull, unlike push, whichever magnet is asked.
  if (const auto* other = body.gameObject().GetComponent<Magnet2D>(); other && other->IsActiveAndEnabled())
    pull = other->attract == attract;
  const glm::vec2 centre(transform().Position());
  return ForceAt(body.Position() - centre, radius, strength, pull);
}

bool Magnet2D::fieldChanged() {
  // Small enough that the pull on a resting body hardly differs, large enough for a creep to add up to it.
  constexpr float kMoved = 1e-3f;
  const Field now{glm::vec2(transform().Position()), radius, strength, attract};
  const bool changed = !wokeFor_ || glm::length(now.centre - wokeFor_->centre) > kMoved ||
                       now.radius != wokeFor_->radius || now.strength != wokeFor_->strength ||
                       now.attract != wokeFor_->attract;
  if (changed) wokeFor_ = now;
  return changed;
}

void Magnet2D::FixedUpdate() {
  if (!(radius > 0.0f)) return;
  const glm::vec2 centre(transform().Position());
  std::vector<Rigidbody2D*> bodies;
  for (Collider2D* collider : Physics2D::OverlapCircleAll(centre, radius, layerMask)) {
    Rigidbody2D* body = collider->AttachedRigidbody();
    if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
  }
  // Waking an awake body restarts its count towards sleep, so only sleepers are woken, and only when the
  // field they settled in is not the one they feel now.
  const bool wake = fieldChanged();
  for (Rigidbody2D* body : bodies) {
    if (!body->IsAwake() && !wake) continue;
    const glm::vec2 force = ForceOn(*body);
    if (force != glm::vec2(0.0f)) body->AddForce(force);  // wakes a sleeper
  }
}

}  // namespace Kestrune::Engine
