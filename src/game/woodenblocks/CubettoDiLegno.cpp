/*
 * Sets up gravity and side walls once at start, then checks every frame for blocks that have left
 * the camera's view and puts them back, while each block plays its own knock sound and vibration
 * on harder hits.
 */
#include "game/woodenblocks/CubettoDiLegno.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
void CubettoDiLegno::Start() {
  Engine::Physics2D::SetGravity({0.0f, -15.0f});
  FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
}

void CubettoDiLegno::LateUpdate() {
  if (!GameCamera) return;
  // A block flung out of the screen (a hard throw that tunnels a wall) drops in again from its start.
  const std::optional<glm::vec2> view = OrthographicHalfView(*GameCamera, "CubettoDiLegno");
  if (!view) return;
  const glm::vec2 half = *view;
  const glm::vec2 centre(GameCamera->transform().Position());
  // Blocks and homes pair up by index, so a block without a matching home is never brought back.
  for (std::size_t i = 0; i < blocks.size() && i < homes.size(); ++i) {
    if (!blocks[i]) continue;
    auto* body = blocks[i]->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 at = body->Position() - centre;
    // Tests the body's position, not its edges: with half.x at 5, a block at 4.9 stays though it
    // may stick out.
    if (std::abs(at.x) <= half.x && std::abs(at.y) <= half.y) continue;
    body->SetPosition({homes[i].x, half.y * 0.5f});
    body->SetRotation(0.0f);
    // Without this the block would keep the speed that threw it out.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
}

void CubettoItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (glm::length(collision.relativeVelocity) <= 2.0f || audioClips.empty()) return;
  // The count is used from 1, hence the minus one below; an empty clip list has already returned.
  enterCount = NextCount(enterCount, int(audioClips.size()));
  PlaySfx(audioClips[std::size_t(enterCount - 1)]);
  Vibrate(15);
}

}  // namespace Kestrune::Game
