// Magnet2D: every fixed step, pulls (attract) or pushes the dynamic bodies whose centre lies within `radius`
// of its object, with a force that is `strength` at the centre and falls with distance to nothing at the
// radius. Two magnets meet like the faces of real ones: alike they pull each other, unlike they push apart.
// Its own body (the one its object moves with) is left alone. Bodies that came to rest in its field may
// sleep: only a change of the field (the magnet moved, flipped or was retuned) wakes them again.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class Rigidbody2D;

class Magnet2D : public Copyable<Magnet2D> {
 public:
  bool attract = true;
  float radius = 2.0f;      // world units
  float strength = 10.0f;   // mass · units / s² on a body at the centre
  uint32_t layerMask = Physics2D::kAllLayers;

  // The force on something at `offset` from the magnet's centre (its position minus the magnet's): toward the
  // centre when pulling, away when pushing, (1 − d / radius)² of the strength, zero at or past the radius and
  // at the centre itself (no direction there).
  static glm::vec2 ForceAt(glm::vec2 offset, float radius, float strength, bool pull);
  // What this magnet does to `body` this step; zero for its own body and for bodies that are not dynamic.
  glm::vec2 ForceOn(const Rigidbody2D& body) const;

 protected:
  void FixedUpdate() override;

 private:
  struct Field {
    glm::vec2 centre{0.0f};
    float radius = 0.0f, strength = 0.0f;
    bool attract = true;
  };

  const Rigidbody2D* ownBody() const;
  bool fieldChanged();

  std::optional<Field> wokeFor_;  // the field the sleeping bodies around were last woken for
};

}  // namespace Kestrune::Engine
