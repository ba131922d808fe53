/*
 * Turns the selection events of the object's Selectable into animator states, sounds and a buzz.
 * Awake joins both hooks and keeps the handles that OnDestroy needs to leave them. OnDown and OnUp
 * share play, which ignores a missing animator or an empty state name.
 */
#include "game/ButtonClick.h"

#include "engine/gestures/Selectable.h"
#include "engine/scene/Templates.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

ButtonClick::ButtonClick(const ButtonClick& other)
    : Copyable(other),
      anClick(other.anClick),
      isUpEnable(other.isUpEnable),
      anDownName(other.anDownName),
      anUpName(other.anUpName),
      acDown(other.acDown),
      acUp(other.acUp) {}

void ButtonClick::Awake() {
  if (!anClick) anClick = GetComponent<Engine::Animator>();
  auto* selectable = GetComponent<Engine::Selectable>();
  if (!selectable) selectable = gameObject().AddComponent<Engine::Selectable>();
  selectedHook_ = selectable->OnSelected().Add([this](Engine::Finger*) { OnDown(); });
  deselectedHook_ = selectable->OnDeselected().Add([this] { OnUp(); });
}

void ButtonClick::OnDestroy() {
  if (auto* selectable = GetComponent<Engine::Selectable>()) {
    selectable->OnSelected().Remove(selectedHook_);
    selectable->OnDeselected().Remove(deselectedHook_);
  }
}

void ButtonClick::RemapClonedRefs(const Engine::CloneMap& map) { map.Remap(anClick); }

void ButtonClick::OnDown() {
  PlaySfx(acDown);
  if (isUpEnable) {
    play(anDownName);
  } else if (Engine::Animator* animator = anClick.get()) {
    // The animator itself remembers the toggle: in anDownName a press plays anUpName, and in any
    // other state it plays anDownName, so a start state that is neither goes down first.
    play(animator->CurrentStateName() == anDownName ? anUpName : anDownName);
  }
  Vibrate(15);
}

void ButtonClick::OnUp() {
  if (!isUpEnable) return;
  PlaySfx(acUp);
  play(anUpName);
}

void ButtonClick::play(const std::string& state) {
  if (Engine::Animator* animator = anClick.get(); animator && !state.empty()) animator->Play(state);
}

}  // namespace Kestrune::Game
