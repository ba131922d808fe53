// ButtonClick: a touchable button of a toy scene (a switch, a pedal, a lever). A finger selects it through
// the gestures' Selectable on the same object (added when missing); it plays its press and release states
// on an Animator, a sound for each, and buzzes 15 ms on press. With isUpEnable off it is a two-state toggle:
// each press flips between the states and releases do nothing.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine { struct Finger; }

namespace Kestrune::Game {

class ButtonClick : public Engine::Copyable<ButtonClick> {
 public:
  ButtonClick() = default;
  // The settings; the copy listens to its own Selectable once it wakes.
  ButtonClick(const ButtonClick& other);

  Engine::Ref<Engine::Animator> anClick;  // found on the object when left empty
  bool isUpEnable = true;
  std::string anDownName;
  std::string anUpName;
  Engine::AudioClipPtr acDown;  // may stay empty
  Engine::AudioClipPtr acUp;

  void OnDown();
  void OnUp();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;

 private:
  void play(const std::string& state);

  Engine::HookList<Engine::Finger*>::Handle selectedHook_ = 0;
  Engine::HookList<>::Handle deselectedHook_ = 0;
};

}  // namespace Kestrune::Game
