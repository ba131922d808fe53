/*
 * Drives the balls by changing the world's gravity from the phone's tilt in every LateUpdate, then
 * looks for balls whose centre has left the camera's view. PalleItem works apart from that,
 * turning the speed of a contact into a sound and a short vibration.
 */
#include "game/tiltballs/Palle.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
void Palle::Start() {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
}

void Palle::LateUpdate() {
  // Comes before the camera test, so tilting works without a camera. A reading of (0.5, -0.2) at
  // strength 15 gives (7.5, -3).
  Engine::Physics2D::SetGravity(TiltGravity(Engine::Input::Acceleration(), mGravity));
  if (!GameCamera) return;
  // A hard tilt or a fast knock can push a ball through a wall: put it back on the tray, at rest.
  const glm::vec2 centre(GameCamera->transform().Position());
  const std::optional<glm::vec2> view = OrthographicHalfView(*GameCamera, "Palle");
  if (!view) return;
  const glm::vec2 half = *view;
  for (const auto& ball : balls) {
    if (!ball) continue;
    auto* body = ball->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 at = body->Position() - centre;
    // One diameter in from the edge: with half.x 2.8 and radius 0.3, a ball at x 3.1 returns to
    // 2.2.
    const glm::vec2 inside = half - glm::vec2(ball->radius * 2.0f);
    if (std::abs(at.x) <= half.x && std::abs(at.y) <= half.y) continue;
    body->SetPosition(centre + glm::clamp(at, -inside, inside));
    body->SetVelocity({0.0f, 0.0f});
  }
}

void PalleItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  const int clip = ClipFor(glm::length(collision.relativeVelocity));
  if (clip < 0 || clip >= int(audioClips.size())) return;
  PlaySfx(audioClips[std::size_t(clip)]);
  Vibrate(15);
}

}  // namespace Kestrune::Game
