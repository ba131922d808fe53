// Selectable: what buttons, toggles, sliders, scrollbars, input fields and drop-downs share. It can be
// made inert (itself, or by a canvas group above it), shows its state by tinting its target graphic
// (normal, pressed, disabled; cross-faded on unscaled time) and, when asked, by shrinking a little while
// pressed. A press belongs to the finger that made it; moving that finger off the widget shows it
// unpressed until it comes back. Drags it does not take go on to the nearest parent that takes them.
// A canvas group's interactable is read when the widget is pressed or switched on.
#pragma once

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Kestrune::Engine::UI {

struct ColorBlock {
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public Component, public IPointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable itself and under no canvas group that says otherwise.
  bool IsInteractable() const;

  Ref<Graphic> targetGraphic;  // found on the same object when not set
  bool colorTint = true;
  ColorBlock colors;
  bool scaleOnPress = false;
  float pressedScale = 0.92f;
  float scaleDuration = 0.1f;

  SelectionState CurrentState() const;
  bool IsPressed() const { return pressPointer_ >= 0 && pointerInside_ && !dragging_; }

  // The keyboard came to it or left it (EventSystem::SetSelected).
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapClonedRefs(const CloneMap& map) override;

  // Shows the state: the tint of the target graphic and the press scale.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void refreshState(bool instant = false) { DoStateTransition(CurrentState(), instant); }
  int32_t pressPointer() const { return pressPointer_; }

 private:
  bool interactable_ = true;
  int32_t pressPointer_ = -1;  // the finger holding it down
  bool pointerInside_ = false;
  bool dragging_ = false;  // the press turned into a drag of a parent
  glm::vec3 restScale_{1.0f};
  bool scaled_ = false;
  Tween scaleTween_;
};

}  // namespace Kestrune::Engine::UI
