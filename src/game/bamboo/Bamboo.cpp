/*
 * Steers the sticks through the world's shared gravity, set anew each frame from the device's
 * tilt, and recovers those that leave the camera's view.
 */
#include "game/bamboo/Bamboo.h"

#include <cmath>
#include <optional>

#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/LoopingSound.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Bamboo::Start() {
  auto* birds = gameObject().GetComponent<LoopingSound>();
  if (!birds) birds = gameObject().AddComponent<LoopingSound>();
  birds->Play(acBird);
}

void Bamboo::LateUpdate() {
  // Set before the camera checks, so tilt works even without a camera. At strength 10, an upright
  // (0, -1, 0) gives (0, -15).
  Engine::Physics2D::SetGravity(TiltGravity(Engine::Input::Acceleration(), mGravity));
  if (!GameCamera) return;
  // A stick flung off the screen goes back to its place in the cup.
  const std::optional<glm::vec2> view = OrthographicHalfView(*GameCamera, "Bamboo");
  if (!view) return;
  const glm::vec2 half = *view;
  const glm::vec2 centre(GameCamera->transform().Position());
  // Sticks and homes pair by index; extras in either list are skipped.
  for (std::size_t i = 0; i < sticks.size() && i < homes.size(); ++i) {
    if (!sticks[i]) continue;
    auto* body = sticks[i]->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 at = body->Position() - centre;
    if (std::abs(at.x) <= half.x && std::abs(at.y) <= half.y) continue;
    body->SetPosition(homes[i]);
    body->SetRotation(0.0f);
    // Without clearing both velocities, the stick would fly straight out again.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
}

void BambooItem::OnCollisionEnter2D(const Engine::Collision2D&) { PlaySfx(acBamboo); }

}  // namespace Kestrune::Game
