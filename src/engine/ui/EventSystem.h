// The UI side of pointer events. The canvases answer raycasts before the world does (a higher priority in
// the App's pointer event system): a hit is the topmost graphic under the point that is a raycast target,
// not hidden by a mask and not under a canvas group that lets pointers through, and its event target is
// the nearest object at or above it with a pointer handler. A graphic without any handler above it still
// stops the point, as a panel stops touches to the toy behind it.
//
// Widgets that do not drag themselves (buttons, toggles, input fields) pass drags on to the nearest parent
// that does, so a list of buttons still scrolls; a game handler can do the same with ForwardDrag.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/components/Picking.h"
#include "engine/input/PointerEvents.h"

namespace Kestrune::Engine::UI {

class Selectable;

class UIRaycaster : public PointerRaycaster {
 public:
  static constexpr int kPriority = 100;
  void Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const override;
  int Priority() const override { return kPriority; }

 private:
  mutable std::vector<GameObject*> taken_;
};

namespace EventSystem {

// The raycaster the running App's pointer events use (added to it on the first frame with a canvas).
// Another pointer event system may add it too.
std::shared_ptr<UIRaycaster> Raycaster();

// Everything under a screen point, UI first, as the App's pointer events see it.
std::vector<PointerHit> RaycastAll(glm::vec2 screenPoint);
// The game's "is the touch over UI": the first hit under the point is an object on the layer "UI" or
// "GameUI". Without a point: the primary finger (or the mouse).
bool IsPointerOverUI();
bool IsPointerOverUI(glm::vec2 screenPoint);
// For one finger of Input::Touches(); false for a finger that is not down.
bool IsTouchOverUI(int32_t fingerId);
// How far a finger goes from its press before the press becomes a drag, in pixels.
void SetDragThreshold(float pixels);

// The widget that takes the keyboard (a focused input field); nullptr when none.
Selectable* CurrentSelected();
void SetSelected(Selectable* selectable);

// The nearest object above `from` (not itself) with a live handler that takes drags; nullptr when none.
GameObject* FindDragTaker(const GameObject& from);
// Hands a drag event (and a press, so a coasting list stops) to FindDragTaker(from).
void ForwardDrag(const GameObject& from, const PointerEvent& event);

namespace detail {
void EnsureRaycaster();  // once per App, from the canvas pass
void Reset();            // the App quits
}  // namespace detail

}  // namespace EventSystem
}  // namespace Kestrune::Engine::UI
