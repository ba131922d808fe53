// Button: a tap on it, made and let go over it without dragging, runs its click listeners while it is
// interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

class Button : public Copyable<Button, Selectable> {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
  // What a tap does, for code (a key, a script): nothing while not interactable.
  void Press();
};

}  // namespace Kestrune::Engine::UI
