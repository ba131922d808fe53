#include "game/tiltballs/Palle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

// The half size of what the camera shows, world units.
glm::vec2 halfView(const Engine::CameraComponent& camera) {
  const float size = camera.camera.orthographicSize;
  return {size * camera.camera.Aspect(camera.PictureArea()), size};
}

}  // namespace

void Palle::Start() {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  if (!GameCamera) return;
  const float x = halfView(*GameCamera).x;
  for (auto [wall, side] : {std::pair{WallLeft, -1.0f}, std::pair{WallRight, 1.0f}}) {
    if (!wall) continue;
    const float z = wall->transform().Position().z;
    wall->transform().SetPosition({side * x, 0.0f, z});
  }
}

void Palle::LateUpdate() {
  Engine::Physics2D::SetGravity(TiltGravity(Engine::Input::Acceleration(), mGravity));
  if (!GameCamera) return;
  // A hard tilt or a fast knock can push a ball through a wall: put it back on the tray, at rest.
  const glm::vec2 centre(GameCamera->transform().Position());
  const glm::vec2 half = halfView(*GameCamera);
  for (const auto& ball : balls) {
    if (!ball) continue;
    auto* body = ball->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 at = body->Position() - centre;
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
