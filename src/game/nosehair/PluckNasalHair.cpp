/*
 * Turns the down, update and up events of one finger into a pluck. The three handlers share
 * `finger`, `objIdx` and `startPos`: the first claims a finger and a side, the second spawns a
 * hair once the finger is far enough and then moves it, the last lets it go and clears the claim.
 * Spawning is what counts as a pluck; it goes through OpenLeft() or OpenRight() to open(), which
 * may hide a hair through removeHair(). Whether a side still has a visible hair decides if the
 * next press can claim it.
 */
#include "game/nosehair/PluckNasalHair.h"

#include <glm/geometric.hpp>

#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/Fingers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

using Engine::GameObject;
using Engine::Ref;

// ---- [Nasal] ----

void Nasal::NasalDestory(float seconds) { Engine::Destroy(&gameObject(), seconds); }

// ---- [PluckNasalHairAuto] ----

bool PluckNasalHairAuto::HasHair(int side) const {
  for (const auto& hair : hairs(side))
    if (hair && hair->ActiveSelf()) return true;
  return false;
}

void PluckNasalHairAuto::OpenLeft() { open(0); }
void PluckNasalHairAuto::OpenRight() { open(1); }

void PluckNasalHairAuto::open(int side) {
  Ref<GameObject> eye = side == 0 ? leftEye : rightEye;
  if (eye) eye->SetActive(true);
  int& counter = side == 0 ? leftCount : rightCount;
  // The count goes 1, 2, 3, and the fourth pluck sets it back to 0 and hides a hair.
  if (++counter >= kPlucksPerHair) {
    counter = 0;
    removeHair(side);
  }
  // A later pluck on the same side keeps the eye watering for its own half second.
  const char* close = side == 0 ? "CloaseLeft" : "CloaseRight";
  // Without this the older call would shut the eye too early. The id differs by side, so the other
  // eye's timer runs on.
  Engine::TweenManager::Instance().KillId(close);
  Engine::DelayedCall(kTearSeconds, [eye] {
    if (eye) eye->SetActive(false);
  }).SetTarget(this).SetId(close);
}

void PluckNasalHairAuto::removeHair(int side) {
  auto& list = hairs(side);
  // The test comes before the decrement, so the unsigned index stays in range: three hairs visit
  // 2, 1, 0, and an empty list visits nothing.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i] && list[i]->ActiveSelf()) {
      list[i]->SetActive(false);
      break;
    }
  }
  // Hairs are hidden from the back, so once the front one is hidden the side is bare and regrowth
  // is due.
  if (list.empty() || !list.front() || list.front()->ActiveSelf()) return;
  // Until this runs, HasHair() is false for the side and a press there claims nothing.
  Engine::Delay(this, kRegrowMilliseconds, [this, side] {
    for (const auto& hair : hairs(side))
      if (hair) hair->SetActive(true);
  });
}

// ---- [PluckNasalHairManager] ----

void PluckNasalHairManager::OnEnable() {
  downHook_ = Engine::Fingers::OnFingerDown().Add([this](Engine::Finger& f) { fingerDown(f); });
  updateHook_ = Engine::Fingers::OnFingerUpdate().Add([this](Engine::Finger& f) { fingerUpdate(f); });
  upHook_ = Engine::Fingers::OnFingerUp().Add([this](Engine::Finger& f) { fingerUp(f); });
}

void PluckNasalHairManager::OnDisable() {
  Engine::Fingers::OnFingerDown().Remove(downHook_);
  Engine::Fingers::OnFingerUpdate().Remove(updateHook_);
  Engine::Fingers::OnFingerUp().Remove(upHook_);
}

bool PluckNasalHairManager::worldPoint(const Engine::Finger& f, glm::vec3& out) const {
  const auto at = f.WorldOnPlane(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, camera.get());
  if (!at) return false;
  out = {at->x, at->y, 0.0f};
  return true;
}

void PluckNasalHairManager::fingerDown(Engine::Finger& f) {
  // One finger plucks at a time, so no hair is left hanging by a second one.
  if (finger >= 0) return;
  glm::vec3 p;
  if (!worldPoint(f, p)) return;
  startPos = p;
  const bool left = polyLeft && polyLeft->OverlapPoint(glm::vec2(p)) && pluckNasalHairAuto &&
                    pluckNasalHairAuto->HasHair(0);
  const bool right = polyRight && polyRight->OverlapPoint(glm::vec2(p)) && pluckNasalHairAuto &&
                     pluckNasalHairAuto->HasHair(1);
  // The right side wins where both polygons contain the point. A miss gives -1 and leaves `finger`
  // free for another touch.
  objIdx = right ? 1 : left ? 0 : -1;
  if (objIdx >= 0) finger = f.index;
}

void PluckNasalHairManager::fingerUpdate(Engine::Finger& f) {
  if (f.index != finger || objIdx < 0) return;
  glm::vec3 p;
  if (!worldPoint(f, p)) return;
  // The map makes an empty entry the first time a side is used, which reads as "no hair yet".
  Ref<GameObject>& held = activeObjects[objIdx];
  if (held) {
    held->transform().SetPosition(p);
    return;
  }
  if (glm::distance(p, startPos) <= distance) return;
  GameObject* hair = Engine::Instantiate(objectTemplate);
  // `held` stays empty here, so the next update tries again.
  if (!hair) return;
  hair->transform().SetPosition(p);
  held = hair;
  isMove = true;
  PlayVoice(acPerson);
  PlaySfx(acNasal);
  if (!pluckNasalHairAuto) return;
  if (objIdx == 1) {
    pluckNasalHairAuto->OpenRight();
  } else {
    if (auto* sprite = hair->GetComponent<Engine::SpriteRenderer>()) sprite->flipX = true;
    pluckNasalHairAuto->OpenLeft();
  }
}

void PluckNasalHairManager::fingerUp(Engine::Finger& f) {
  if (f.index != finger) return;
  if (objIdx >= 0) {
    Ref<GameObject>& held = activeObjects[objIdx];
    // Empty when the finger was lifted before a hair came out; then just the claim is cleared.
    if (held) {
      Engine::Transform& t = held->transform();
      t.SetPosition(t.Position() - glm::vec3(0.0f, 0.1f, 0.0f));
      if (auto* body = held->GetComponent<Engine::Rigidbody2D>()) body->SetSimulated(true);
      if (auto* nasal = held->GetComponent<Nasal>()) nasal->NasalDestory(2.0f);
      // The hair falls on by itself for its two seconds, while the emptied slot lets the next
      // pluck spawn a new one.
      held = nullptr;
    }
  }
  objIdx = -1;
  isMove = false;
  finger = -1;
}

}  // namespace Kestrune::Game
