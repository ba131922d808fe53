/*
 * Turns the device's acceleration into 2D gravity each frame and switches between mazes that
 * already exist. A win, from either contact callback, plays its sound and effect, then calls back
 * into the controller, which returns the marble to its start and draws a layout. The per-frame
 * bounds check uses that same start for a marble that has left the camera's view.
 */
#include "game/maze/Labirinto.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "effect/EffectManager.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Labirinto::Start() { SetLabirinto(); }

void Labirinto::SetLabirinto() {
  if (Ball) {
    auto* body = Ball->gameObject().GetComponent<Engine::Rigidbody2D>();
    if (body)
      body->SetPosition(glm::vec2(Ball->OriginPos));
    else
      Ball->transform().SetPosition(Ball->OriginPos);
  }
  if (Labirintos.empty()) return;
  current_ = Engine::Random::Range(0, int(Labirintos.size()));
  // Every maze is switched on or off here, not just the previous one, so at most one stays active
  // whatever was active before.
  for (std::size_t i = 0; i < Labirintos.size(); ++i)
    if (Labirintos[i]) Labirintos[i]->SetActive(int(i) == current_);
}

void Labirinto::LateUpdate() {
  const glm::vec3 a = Engine::Input::Acceleration();
  Engine::Physics2D::SetGravity(glm::vec2(a.x, a.y) * mGravity);
  if (!Ball || !GameCamera) return;
  // A marble shaken through a wall and off the board starts again instead of leaving the toy empty.
  const std::optional<glm::vec2> view = OrthographicHalfView(*GameCamera, "Labirinto");
  if (!view) return;
  const glm::vec2 half = *view;
  // Measured from the camera, so the bounds follow it: with a half view of 2.8 by 5, an offset of
  // (3, 0) is out.
  const glm::vec2 at = glm::vec2(Ball->transform().Position() - GameCamera->transform().Position());
  if (std::abs(at.x) > half.x || std::abs(at.y) > half.y) {
    if (auto* body = Ball->gameObject().GetComponent<Engine::Rigidbody2D>()) {
      body->SetPosition(glm::vec2(Ball->OriginPos));
      // Without this the marble would leave its start at the speed that threw it out.
      body->SetVelocity({0.0f, 0.0f});
    }
  }
}

void LabirintoBall::win(const Engine::GameObject& target) {
  PlaySfx(acWin);
  if (!winEffect.empty()) Effect::EffectManager::Create().PlayEffect(winEffect, target.transform().Position());
  if (Labirinto* maze = Labirinto::Inst()) maze->SetLabirinto();
}

void LabirintoBall::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (other && other->gameObject().Name() == "Target") win(other->gameObject());
}

void LabirintoBall::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (collision.gameObject().Name() == "Target") {
    win(collision.gameObject());
    return;
  }
  // Contacts at a relative speed of 2 or less stay silent, so a marble settling against a wall
  // does not tick.
  if (glm::length(collision.relativeVelocity) <= 2.0f) return;
  PlaySfx(acHit);
  Vibrate(15);
}

}  // namespace Kestrune::Game
