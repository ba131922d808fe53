/*
 * Runs the toss as a chain of rounds. Start stores the ball's start place and opens the first; a
 * cup's trigger ends one through CupEntered, which scores and calls ResetGame for the next.
 * Dragging is handed over by toggling the ball's FingerDragBody2D: the line item disables it, the
 * floor item or BallToOrigin enables it. After a score, isResult blocks a second point and mutes
 * the bounce until ResetGame's timer clears it.
 */
#include "game/cuptoss/PitchManager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Time.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

bool isBall(const Engine::GameObject& object, const Engine::Ref<Engine::GameObject>& ball) {
  return ball && (&object == ball.get() || object.transform().IsChildOf(ball->transform()));
}

}  // namespace

// ---- [PitchManager] ----

void PitchManager::Start() {
  if (tsmBall) origin = tsmBall->Position();
  showScore();
  for (const auto& cup : objLists)
    if (cup) cup->SetActive(false);
  ResetGame();
  // ResetGame arms the guard timer, which only matters after a score; clearing the flag and the
  // timer here lets the first throw count at once.
  isResult = false;
  guard_.Kill();
}

Engine::Rigidbody2D* PitchManager::ballBody() const {
  return tsmBall ? tsmBall->gameObject().GetComponent<Engine::Rigidbody2D>() : nullptr;
}

Engine::FingerDragBody2D* PitchManager::BallDrag() const {
  return tsmBall ? tsmBall->gameObject().GetComponent<Engine::FingerDragBody2D>() : nullptr;
}

void PitchManager::showScore() {
  if (countText) countText->text = std::to_string(score);
}

void PitchManager::CupEntered() {
  Engine::Log::Debug("成功进入杯子");
  if (isResult) return;
  isResult = true;
  PlaySfx(ad);
  ++score;
  showScore();
  ResetGame();
}

void PitchManager::BallToOrigin() {
  if (!tsmBall) return;
  // At rest and in the finger's reach again, wherever it was and however it moved.
  if (Engine::FingerDragBody2D* drag = BallDrag()) drag->SetEnabled(true);
  if (Engine::Rigidbody2D* body = ballBody()) {
    body->SetPosition(glm::vec2(origin));
    body->SetRotation(0.0f);
    body->SetVelocity(glm::vec2(0.0f));
    body->SetAngularVelocity(0.0f);
  }
  tsmBall->SetPosition(origin);
  still_ = 0.0f;
}

void PitchManager::ResetGame() {
  if (lastSelectedObject) lastSelectedObject->SetActive(false);
  BallToOrigin();
  if (objLists.empty()) {
    Engine::Log::Warning("objLists 为空");
  } else {
    // Any cup but the one shown last.
    const int count = int(objLists.size());
    int last = -1;
    for (int i = 0; i < count; ++i)
      if (objLists[size_t(i)] == lastSelectedObject) last = i;
    // Draws from one fewer when the last cup must be skipped, then shifts past it: with 4 cups and
    // last = 1, draws 0, 1, 2 become cups 0, 2, 3.
    int next = Engine::Random::Range(0, last >= 0 && count > 1 ? count - 1 : count);
    if (last >= 0 && count > 1 && next >= last) ++next;
    lastSelectedObject = objLists[size_t(next)];
    if (lastSelectedObject) lastSelectedObject->SetActive(true);
  }
  const Engine::Ref<PitchManager> self(this);
  // An earlier timer still running would clear isResult too soon for the newest score.
  guard_.Kill();
  guard_ = Engine::DelayedCall(kGuardSeconds, [self] {
    if (self) self->isResult = false;
  });
  guard_.SetTarget(this);
}

void PitchManager::Update() {
  Engine::Rigidbody2D* body = ballBody();
  Engine::FingerDragBody2D* drag = BallDrag();
  if (!body || !tsmBall) return;
  const glm::vec3 at = tsmBall->Position();
  // With viewHalf (2.8125, 5) the ball may stray 3.8125 sideways from its origin, down to y = -6
  // and up to y = 8. NaN fails every comparison, hence the finite checks.
  const bool outside = std::abs(at.x - origin.x) > viewHalf.x + 1.0f || at.y < -viewHalf.y - 1.0f ||
                       at.y > viewHalf.y + 3.0f || !std::isfinite(at.x) || !std::isfinite(at.y);
  // Let go at the line and not back on the floor: nothing else would bring it back to the finger.
  const bool unreachable = drag && !drag->Enabled() && glm::length(body->Velocity()) < kStillSpeed;
  // Faster motion or an enabled drag restarts the count, so a brief stop at the top of a flight
  // doesn't bring the ball back.
  still_ = unreachable ? still_ + Engine::Time::DeltaTime() : 0.0f;
  if (outside || still_ >= kStuckSeconds) BallToOrigin();
}

// ---- [Pieces] ----

void PitchBallItem::OnCollisionEnter2D(const Engine::Collision2D&) {
  PitchManager* manager = PitchManager::Inst();
  if (manager && manager->isResult) return;
  PlaySfx(ad);
}

void PitchLineItem::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (other && isBall(other->gameObject(), ballObj)) letGo();
}

// The trigger alone misses a ball pulled by the finger's joint, and a fast one can pass the band between
// two steps: the ball's path is checked against the band every step as well.
void PitchLineItem::FixedUpdate() {
  if (!ballObj) return;
  const auto* band = gameObject().GetComponent<Engine::BoxCollider2D>();
  const auto* round = ballObj->GetComponent<Engine::CircleCollider2D>();
  // Half the band's height plus the ball's radius: at scale 1, 0.05 + 0.32 = 0.37 between the two
  // centres.
  const float reach = (band ? band->Size().y * 0.5f * transform().LossyScale().y : 0.0f) +
                      (round ? round->Radius() * ballObj->transform().LossyScale().y : 0.0f);
  const float lineY = transform().Position().y;
  const float ballY = ballObj->transform().Position().y;
  const bool inside = std::abs(ballY - lineY) <= reach;
  // Opposite signs mean the line was passed between steps: from 0.5 below to 0.5 above gives
  // -0.25. The first step has no earlier height, so only being inside counts.
  const bool crossed = lastBallY_ && (*lastBallY_ - lineY) * (ballY - lineY) < 0.0f;
  const bool wasInside = lastBallY_ && std::abs(*lastBallY_ - lineY) <= reach;
  // Lets go on entry only, so a ball staying in the band isn't released again every step.
  if ((inside || crossed) && !wasInside) letGo();
  lastBallY_ = ballY;
}

void PitchLineItem::letGo() {
  if (auto* drag = ballObj ? ballObj->GetComponent<Engine::FingerDragBody2D>() : nullptr) drag->SetEnabled(false);
}

void PitchBottomItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (!isBall(collision.gameObject(), ballObj)) return;
  if (auto* drag = ballObj->GetComponent<Engine::FingerDragBody2D>()) drag->SetEnabled(true);
}

void PitchCupItem::OnTriggerEnter2D(Engine::Collider2D*) {
  if (PitchManager* manager = PitchManager::Inst()) manager->CupEntered();
}

}  // namespace Kestrune::Game
