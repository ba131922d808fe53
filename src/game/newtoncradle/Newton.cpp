/*
 * Sets the 2D gravity, then has each ball place its shadow in Update, at the height read once in
 * Start, and its string in LateUpdate, once the ball's Update is done.
 */
#include "game/newtoncradle/Newton.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Physics2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Newton::Start() { Engine::Physics2D::SetGravity({0.0f, -9.81f}); }

void NewtonItem::Start() {
  if (srShadow) PosY = srShadow->transform().Position().y;
}

void NewtonItem::Update() {
  if (!srShadow) return;
  PosX = transform().Position().x;
  Engine::Transform& shadow = srShadow->transform();
  shadow.SetPosition({PosX, PosY, 0.0f});
  shadow.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Alpah = ShadowFactor(PosX);
  // At x = 1.65 the factor is 0.5 and the alpha 0.15; the clamp holds negative factors at 0.
  srShadow->color = {0.0f, 0.0f, 0.0f, std::clamp(0.3f * Alpah, 0.0f, 1.0f)};
}

void NewtonItem::LateUpdate() {
  if (!srString) return;
  const glm::vec2 ball(transform().Position());
  const glm::vec2 span = ball - hook;
  const float length = glm::length(span);
  Engine::Transform& string = srString->transform();
  string.SetPosition({(hook + ball) / 2.0f, 0.0f});
  // A ball straight below its hook gives 0 degrees, one level to its right 90.
  string.SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(span.x, -span.y))});
  srString->size = {0.03f, length};
}

void NewtonItem::OnCollisionEnter2D(const Engine::Collision2D&) {
  PlaySfx(acNewton);
  Vibrate(15);
}

}  // namespace Kestrune::Game
