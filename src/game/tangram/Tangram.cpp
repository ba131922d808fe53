/*
 * Holds loose pieces on a flat table. Start removes gravity and fits the walls, then LateUpdate
 * checks each body against the camera's view and resets the ones outside. pieces and homes run in
 * parallel, so an index must mean the same piece in both.
 */
#include "game/tangram/Tangram.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Tangram::Start() {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
}

void Tangram::LateUpdate() {
  if (!GameCamera) return;
  // A piece flicked through a wall comes back to where it lay at the start.
  const std::optional<glm::vec2> view = OrthographicHalfView(*GameCamera, "Tangram");
  if (!view) return;
  const glm::vec2 centre(GameCamera->transform().Position());
  for (std::size_t i = 0; i < pieces.size() && i < homes.size(); ++i) {
    if (!pieces[i]) continue;
    auto* body = pieces[i]->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 at = body->Position() - centre;
    // Only the body's centre counts, so a piece lying partly over the edge is left alone.
    if (std::abs(at.x) <= view->x && std::abs(at.y) <= view->y) continue;
    body->SetPosition(homes[i]);
    // Without clearing both speeds the piece would fly off again from its home.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
}

void TangramItem::LateUpdate() {
  if (!Shadow) return;
  const glm::vec3 at = transform().Position();
  // The offset is in world space, so the shadow stays below the piece however it is turned.
  Shadow->transform().SetPosition({at.x, at.y - 0.03f, at.z + 5.0f});
  Shadow->transform().SetRotation(transform().Rotation());
}

void TangramItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (glm::length(collision.relativeVelocity) > 2.0f) PlaySfx(acHit);
}

}  // namespace Kestrune::Game
