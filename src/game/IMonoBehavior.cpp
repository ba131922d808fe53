/*
 * Passes frame and pointer events to the callbacks, counting enters and exits in hovering_ so that
 * Update can repeat the over callback, once a frame even with two fingers.
 */
#include "game/IMonoBehavior.h"

#include "engine/scene/GameObject.h"

namespace Kestrune::Game {
namespace {

void call(const OnMonoDelegate& handler) {
  if (handler) handler();
}

}  // namespace

IMonoBehavior* IMonoBehavior::Get(Engine::GameObject& object) {
  if (auto* found = object.GetComponent<IMonoBehavior>()) return found;
  return object.AddComponent<IMonoBehavior>();
}

void IMonoBehavior::Update() {
  call(OnUpdateHandler);
  if (hovering_ > 0) call(OnMouseOverHandler);
}

void IMonoBehavior::OnPointerEnter(const Engine::PointerEvent&) { ++hovering_; }

void IMonoBehavior::OnPointerExit(const Engine::PointerEvent&) {
  // OnDisable may have zeroed the count already; below zero, the next enter would go unnoticed.
  if (hovering_ > 0) --hovering_;
  call(OnMouseExitHandler);
}

void IMonoBehavior::OnPointerDown(const Engine::PointerEvent&) { call(OnMouseDonwHandler); }
void IMonoBehavior::OnPointerUp(const Engine::PointerEvent&) { call(OnMouseUpHandler); }

}  // namespace Kestrune::Game
