/*
 * A tap travels from the can up to the shelf and back down: DrinkCan opens itself and tells
 * ShelfManager, which raises the score and asks each row below it whether all its cans are open. A
 * full row hops and closes its cans, each of which fades back to its closed look. isMouseDown is
 * the state they share, so a can has to be open before the shelf checks the rows.
 */
#include "game/drinkcans/DrinkCan.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [ShelfManager] ----

void ShelfManager::Start() { showScore(); }

void ShelfManager::showScore() {
  if (countText) countText->text = std::to_string(score);
}

void ShelfManager::CanOpened() {
  if (!acLists.empty()) PlaySfx(acLists[size_t(Engine::Random::Range(0, int(acLists.size())))]);
  ++score;
  showScore();
  for (DrinkCanManager* row : gameObject().GetComponentsInChildren<DrinkCanManager>())
    if (row->AllOpen()) row->Recover();
}

// ---- [DrinkCanManager] ----

void DrinkCanManager::Start() {
  // Recover lands the row here, so the place is taken once, before a hop can move it.
  oringin = transform().Position();
  DrinkCans.clear();
  for (int i = 0; i < transform().ChildCount(); ++i) {
    DrinkCan* can = transform().GetChild(i)->gameObject().GetComponent<DrinkCan>();
    if (!can) continue;
    // Counts cans rather than children, so a child without a DrinkCan does not shift the sprites
    // of those after it.
    const size_t index = DrinkCans.size();
    if (index < sprListOn.size() && index < sprListOff.size()) can->SetSprites(sprListOn[index], sprListOff[index]);
    DrinkCans.emplace_back(can);
  }
}

bool DrinkCanManager::AllOpen() const {
  for (const auto& can : DrinkCans)
    if (can && !can->isMouseDown) return false;
  return true;
}

void DrinkCanManager::Recover() {
  Engine::Transform& row = transform();
  // A hop cut short may leave the row in mid-air; the new one still ends at the stored home.
  Engine::DOKill(row);
  const glm::vec3 home = oringin;
  Engine::Sequence hop = Engine::NewSequence();
  hop.AppendInterval(kHopDelay);
  hop.Append(Engine::DOMoveY(row, home.y + kHopHeight, kHopUp).SetEase(Engine::Ease::OutQuad));
  hop.Append(Engine::DOMove(row, home, kHopDown).SetEase(Engine::Ease::OutBounce));
  hop.SetTarget(&row);
  // Closing happens at once, not after the hop, so AllOpen is false again by the next tap.
  for (const auto& can : DrinkCans)
    if (can) can->Close();
}

// ---- [DrinkCan] ----

void DrinkCan::Awake() {
  const Engine::Transform& self = transform();
  if (!sprRenderOff && self.ChildCount() > 0) sprRenderOff = self.GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
  if (!sprRenderOn && self.ChildCount() > 1) sprRenderOn = self.GetChild(1)->gameObject().GetComponent<Engine::SpriteRenderer>();
  if (sprRenderOff) sprRenderOff->gameObject().SetActive(false);
}

void DrinkCan::SetSprites(std::shared_ptr<const Engine::Sprite> on, std::shared_ptr<const Engine::Sprite> off) {
  if (sprRenderOn) sprRenderOn->sprite = std::move(on);
  if (sprRenderOff) sprRenderOff->sprite = std::move(off);
}

void DrinkCan::setOpenAlpha(float alpha) {
  if (sprRenderOff) sprRenderOff->color.a = alpha;
}

void DrinkCan::OnPointerDown(const Engine::PointerEvent&) {
  // A can scores once per opening; Close clears the flag as its fade begins, so a tap during the
  // fade counts again.
  if (isMouseDown) return;
  Open();
  if (ShelfManager* shelf = ShelfManager::Inst()) shelf->CanOpened();
}

void DrinkCan::Open() {
  // A closing fade still running would end on a closed look over a can that is open.
  tweener.Kill();
  setOpenAlpha(1.0f);
  isMouseDown = true;
  if (sprRenderOn) sprRenderOn->gameObject().SetActive(false);
  if (sprRenderOff) sprRenderOff->gameObject().SetActive(true);
}

void DrinkCan::Close() {
  isMouseDown = false;
  // A fade cut short leaves the open look half clear; the new one has to start from full.
  if (tweener.IsActive()) {
    tweener.Kill();
    setOpenAlpha(1.0f);
  }
  const Engine::Ref<DrinkCan> self(this);
  const auto alpha = [self] { return self && self->sprRenderOff ? self->sprRenderOff->color.a : 0.0f; };
  const auto setAlpha = [self](float a) {
    if (self) self->setOpenAlpha(a);
  };
  Engine::Sequence fade = Engine::NewSequence();
  fade.Append(Engine::To<float>(alpha, setAlpha, 0.0f, kCloseFade));
  fade.AppendCallback([self] {
    if (!self) return;
    if (self->sprRenderOn) self->sprRenderOn->gameObject().SetActive(true);
    if (self->sprRenderOff) self->sprRenderOff->gameObject().SetActive(false);
  });
  // Brings the alpha back while the open look is hidden, so it is solid when next shown.
  fade.Append(Engine::To<float>(alpha, setAlpha, 1.0f, kAlphaBack));
  fade.SetTarget(this);
  tweener = fade;
}

}  // namespace Kestrune::Game
