/*
 * Drops petals one by one and regrows the flower when none is left. A petal's body is made dynamic
 * by Pick, parked by the petal's own Update below kOutY and put back by ResetPetal. IsOut links
 * the two classes: petals set it, Margherita polls it through AllOut each frame, and newFlower
 * clears it through ResetPetal.
 */
#include "game/daisy/Margherita.h"

#include "engine/core/Random.h"
#include "engine/gestures/Selectable.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [MargheritaItem] ----

void MargheritaItem::Awake() {
  if (!Rigidbody) Rigidbody = gameObject().GetComponent<Engine::Rigidbody2D>();
  if (!Petalo) Petalo = gameObject().GetComponent<Engine::SpriteRenderer>();
  if (auto* selectable = gameObject().GetComponent<Engine::Selectable>()) {
    const Engine::Ref<MargheritaItem> self(this);
    selectable->OnSelected().Add([self](Engine::Finger*) {
      if (self) self->Pick();
    });
  }
}

void MargheritaItem::Pick() {
  if (isSelected) return;
  isSelected = true;
  PlaySfx(acHit);
  if (Rigidbody) {
    Rigidbody->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // A little flick off the flower, so petals drift and turn as they fall.
    Rigidbody->SetVelocity({Engine::Random::Range(-1.2f, 1.2f), Engine::Random::Range(0.5f, 2.0f)});
    Rigidbody->SetAngularVelocity(Engine::Random::Range(-240.0f, 240.0f));
  }
  Vibrate(15);
}

void MargheritaItem::Update() {
  if (IsOut || transform().Position().y >= kOutY) return;
  IsOut = true;
  if (Rigidbody) {
    // Parked until the next flower; left dynamic, the body would go on falling while other petals
    // still hang.
    Rigidbody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Rigidbody->SetVelocity(glm::vec2(0.0f));
    Rigidbody->SetAngularVelocity(0.0f);
    Rigidbody->Sleep();
  }
}

void MargheritaItem::ResetPetal(Engine::Color color) {
  isSelected = false;
  if (Petalo) Petalo->color = color;
  IsOut = false;
  if (Rigidbody) {
    Rigidbody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Rigidbody->SetVelocity(glm::vec2(0.0f));
    Rigidbody->SetAngularVelocity(0.0f);
  }
  // Local to the petal's arm, whose turn gives the place in the ring: on an arm turned 90 degrees,
  // (0, 1.25) lies 1.25 to the left of the heart.
  transform().SetLocalPosition(OriginPos);
  transform().SetLocalEulerAngles(glm::vec3(0.0f));
  if (auto* selectable = gameObject().GetComponent<Engine::Selectable>()) selectable->Deselect();
}

// ---- [Margherita] ----

void Margherita::Start() { Engine::Physics2D::SetGravity({0.0f, kGravity}); }

// Null petals are skipped, so a destroyed one can't hold up the next flower; an empty list returns
// true.
bool Margherita::AllOut() const {
  for (const auto& petal : Margheritas)
    if (petal && !petal->IsOut) return false;
  return true;
}

void Margherita::Update() {
  if (AllOut()) newFlower();
}

void Margherita::newFlower() {
  ++flowers_;
  const Engine::Color color =
      Colors.empty() ? Engine::Color(1.0f) : Colors[size_t(Engine::Random::Range(0, int(Colors.size())))];
  for (const auto& petal : Margheritas)
    if (petal) petal->ResetPetal(color);
  if (!Petalo) return;
  Engine::Transform& head = Petalo->transform();
  // A growth tween still running would fight the new one over the same scale.
  Engine::DOKill(head);
  head.SetLocalScale(glm::vec3(kRegrowFrom));
  Engine::DOScale(head, glm::vec3(1.0f), kRegrowSeconds).SetEase(Engine::Ease::OutSine);
}

}  // namespace Kestrune::Game
