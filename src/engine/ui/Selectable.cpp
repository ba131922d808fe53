/*
 * Tracks which finger holds a widget and turns that, together with interactability and keyboard
 * selection, into one visible state. The pointer handlers change the press fields and then call
 * refreshState(), which passes CurrentState() to DoStateTransition() for the tint and the scale.
 * Subclasses that override a handler and still want the press tracked must call the base version
 * first.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Kestrune::Engine::UI {

// Press, drag and tween fields are left at their defaults, so a clone is not held by the finger
// that is on the source and does not share its running tween.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      targetGraphic(other.targetGraphic),
      colorTint(other.colorTint),
      colors(other.colors),
      scaleOnPress(other.scaleOnPress),
      pressedScale(other.pressedScale),
      scaleDuration(other.scaleDuration),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // The press is dropped for good: making the widget interactable again under the same finger does
  // not show it pressed.
  if (!interactable) pressPointer_ = -1;
  refreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

// The order of the tests is the priority: disabled hides a press, and a press hides the selection.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (EventSystem::CurrentSelected() == this) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Instant, so a widget that is switched on appears in its state without a fade.
void Selectable::OnEnable() { refreshState(true); }

void Selectable::OnDisable() {
  pressPointer_ = -1;
  // The press fields are cleared here because an up event that arrives later no longer matches
  // pressPointer_ and is ignored.
  pointerInside_ = false;
  dragging_ = false;
  scaleTween_.Kill();
  // A killed tween leaves the scale wherever it had got to, so the resting scale is written back
  // directly.
  if (scaled_) {
    scaled_ = false;
    transform().SetLocalScale(restScale_);
  }
  if (targetGraphic && colorTint) targetGraphic->CrossFadeColor(colors.normalColor, 0.0f);
  if (EventSystem::CurrentSelected() == this) EventSystem::SetSelected(nullptr);
}

void Selectable::RemapClonedRefs(const CloneMap& map) { map.Remap(targetGraphic); }

void Selectable::OnPointerDown(const PointerEvent& event) {
  EventSystem::ForwardDrag(gameObject(), event);  // a coasting list under a finger stops
  // The first finger keeps the press; a second one is ignored until the first is lifted.
  if (!IsInteractable() || pressPointer_ >= 0) return;
  pressPointer_ = event.pointerId;
  pointerInside_ = true;
  dragging_ = false;
  refreshState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId != pressPointer_) return;
  pressPointer_ = -1;
  pointerInside_ = false;
  dragging_ = false;
  refreshState();
}

void Selectable::OnPointerEnter(const PointerEvent& event) {
  if (event.pointerId != pressPointer_) return;
  pointerInside_ = true;
  refreshState();
}

void Selectable::OnPointerExit(const PointerEvent& event) {
  if (event.pointerId != pressPointer_) return;
  pointerInside_ = false;
  refreshState();
}

void Selectable::OnBeginDrag(const PointerEvent& event) {
  if (event.pointerId == pressPointer_) {
    // From here IsPressed() is false, so the widget looks released while a parent drags, though
    // pressPointer_ still holds the finger until it is lifted.
    dragging_ = true;
    refreshState();
  }
  EventSystem::ForwardDrag(gameObject(), event);
}

void Selectable::OnDrag(const PointerEvent& event) { EventSystem::ForwardDrag(gameObject(), event); }
void Selectable::OnEndDrag(const PointerEvent& event) { EventSystem::ForwardDrag(gameObject(), event); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (colorTint && targetGraphic) {
    Color c = colors.normalColor;
    if (state == SelectionState::Pressed) c = colors.pressedColor;
    if (state == SelectionState::Selected) c = colors.selectedColor;
    if (state == SelectionState::Disabled) c = colors.disabledColor;
    targetGraphic->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
  }
  if (!scaleOnPress) return;
  const bool down = state == SelectionState::Pressed;
  // Only entering or leaving Pressed touches the scale; a change such as Normal to Selected leaves
  // a running tween alone.
  if (down == scaled_) return;
  if (down) restScale_ = transform().LocalScale();
  scaled_ = down;
  scaleTween_.Kill();
  // Depth is kept: a resting scale of (2, 2, 1) shrinks to (1.84, 1.84, 1) at the default 0.92.
  const glm::vec3 target = down ? restScale_ * glm::vec3(pressedScale, pressedScale, 1.0f) : restScale_;
  if (instant) {
    transform().SetLocalScale(target);
    return;
  }
  scaleTween_ = DOScale(transform(), target, scaleDuration).SetEase(Ease::OutQuad).SetUpdate(true);
}

}  // namespace Kestrune::Engine::UI
