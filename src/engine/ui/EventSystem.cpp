/*
 * Turns a screen point into an ordered list of the UI elements under it, keeps the one selected
 * widget, and passes drags up to an ancestor that takes them. Raycast reads the lists the canvas
 * pass built, backwards, so what is drawn last is met first. The raycaster, the App it was added
 * to and the selection share one static State; EnsureRaycaster ties it to the current App and
 * Reset lets go of all three.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Kestrune::Engine::UI {
namespace {

struct State {
  std::shared_ptr<UIRaycaster> raycaster;
  const App* app = nullptr;  // the App the raycaster was added to
  Ref<Selectable> selected;
};

State& state() {
  static State s;
  return s;
}

// Casts across from the handler interface to Component; a handler that is no component counts as
// not live.
bool live(const IPointerHandler* handler) {
  const auto* component = dynamic_cast<const Component*>(handler);
  return component && component->IsActiveAndEnabled();
}

bool takesDragItself(const GameObject& object) {
  for (const IPointerHandler* h : object.GetComponents<IPointerHandler>())
    if (live(h) && h->TakesDrag()) return true;
  return false;
}

bool forwardsDrags(const GameObject& object) {
  const Selectable* s = object.GetComponent<Selectable>();
  return s && s->IsActiveAndEnabled();
}

bool inside(const Rect& r, glm::vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Measures the distance past the centre of the nearest corner circle. In a 100 x 100 rectangle
// with radius 20, (2, 2) gives q = (18, 18), length about 25.5, so it is outside; (50, 1) gives
// (-30, 19), clamped to (0, 19), so it is inside.
bool insideClip(const detail::Clip& clip, glm::vec2 p) {
  if (!inside(clip.rect, p)) return false;
  const glm::vec2 half(clip.rect.width * 0.5f, clip.rect.height * 0.5f);
  const float r = std::clamp(clip.radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - glm::vec2(clip.rect.x, clip.rect.y) - half) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) <= r;
}

}  // namespace

void UIRaycaster::Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const {
  taken_.clear();
  const std::vector<Canvas*>& order = detail::CanvasPass::DrawOrder();
  float rank = 0.0f;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Canvas& canvas = **it;
    Ray ray;
    glm::vec2 onCanvas;
    // onCanvas is in the root canvas's units, which the entries' bounds and clips are compared in;
    // each graphic later gets the point in its own units.
    if (!detail::ScreenRay(canvas, screenPoint, ray) ||
        !detail::RayToLocal(ray, canvas.RootCanvas().transform().LocalToWorldMatrix(), onCanvas))
      continue;
    const detail::CanvasState& s = detail::CanvasPass::State(canvas);
    for (auto e = s.entries.rbegin(); e != s.entries.rend(); ++e) {
      // The entry may outlive its graphic, so ref is tested before the raw pointer is followed.
      // The cheap bounds test comes ahead of the matrix work.
      if (!e->ref || !e->graphic->raycastTarget || !inside(e->bounds, onCanvas)) continue;
      if (e->clip >= 0 && !insideClip(s.clips[size_t(e->clip)], onCanvas)) continue;
      glm::vec2 local;
      if (!detail::RayToLocal(ray, e->graphic->transform().LocalToWorldMatrix(), local) || !e->graphic->Raycast(local))
        continue;
      // Switches made since the list was drawn count at once.
      if (!e->graphic->IsActiveAndEnabled() || !CanvasGroup::BlocksRaycastsAt(e->graphic->gameObject())) continue;
      GameObject& hit = e->graphic->gameObject();
      GameObject* target = PointerHandlerObject(hit);
      if (!target) target = &hit;
      // Several graphics can lead to one handler, such as a button's label and background; it is
      // reported once, at the rank of its topmost graphic.
      if (std::find(taken_.begin(), taken_.end(), target) != taken_.end()) continue;
      taken_.push_back(target);
      // A live Selectable that takes no drag itself still counts as dragging when an ancestor
      // does, as ForwardDrag can hand the drag up.
      const bool drags = takesDragItself(*target) || (forwardsDrags(*target) && EventSystem::FindDragTaker(*target));
      hits.push_back({PointerTargets::Of(*target), rank, drags});
      rank += 1.0f;
    }
  }
}

std::shared_ptr<UIRaycaster> EventSystem::Raycaster() {
  State& s = state();
  if (!s.raycaster) s.raycaster = std::make_shared<UIRaycaster>();
  return s.raycaster;
}

// Adds the raycaster once per App, so repeated calls are cheap. Without an App nothing is
// recorded, and a later call tries again.
void EventSystem::detail::EnsureRaycaster() {
  State& s = state();
  App* app = App::Current();
  if (!app || s.app == app) return;
  s.app = app;
  app->PointerEvents().AddRaycaster(Raycaster());
}

void EventSystem::detail::Reset() {
  SetSelected(nullptr);  // a focused field lets go of the keyboard
  State& s = state();
  s.app = nullptr;
  s.raycaster.reset();  // the old pointer event system drops it
}

std::vector<PointerHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
  detail::EnsureRaycaster();
  if (App* app = App::Current()) return app->PointerEvents().RaycastAll(screenPoint);
  std::vector<PointerHit> hits;
  Raycaster()->Raycast(screenPoint, hits);
  return hits;
}

// Only the first hit decides: if it is on another layer the answer is false, even with UI elements
// further down the list.
bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
  const std::vector<PointerHit> hits = RaycastAll(screenPoint);
  if (hits.empty()) return false;
  const GameObject* object = PointerTargets::Find(hits.front().target);
  return object && (object->Layer() == Layers::kUI || object->Layer() == Layers::kGameUI);
}

bool EventSystem::IsPointerOverUI() {
  return IsPointerOverUI(Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition());
}

bool EventSystem::IsTouchOverUI(int32_t fingerId) {
  for (const Touch& t : Input::Touches())
    if (t.fingerId == fingerId) return IsPointerOverUI(t.position);
  return false;
}

void EventSystem::SetDragThreshold(float pixels) {
  if (App* app = App::Current()) app->PointerEvents().SetDragThreshold(pixels);
}

Selectable* EventSystem::CurrentSelected() { return state().selected.get(); }

// The selection is stored before either callback runs, so CurrentSelected already gives the new
// widget inside OnDeselect, and selecting that same widget again from there returns early.
void EventSystem::SetSelected(Selectable* selectable) {
  State& s = state();
  Selectable* previous = s.selected.get();
  if (previous == selectable) return;
  s.selected = selectable;
  if (previous) previous->OnDeselect();
  if (selectable) selectable->OnSelect();
}

// Starts at the parent, so an object is never its own taker and a forwarded drag cannot come
// straight back to it.
GameObject* EventSystem::FindDragTaker(const GameObject& from) {
  for (const Transform* t = from.transform().Parent(); t; t = t->Parent())
    if (takesDragItself(t->gameObject())) return &t->gameObject();
  return nullptr;
}

void EventSystem::ForwardDrag(const GameObject& from, const PointerEvent& event) {
  GameObject* taker = FindDragTaker(from);
  if (!taker) return;
  // A handler may destroy the taker, so the reference is checked again before each next handler is
  // touched.
  const Ref<GameObject> alive(taker);
  for (IPointerHandler* h : taker->GetComponents<IPointerHandler>()) {
    if (!alive) return;
    if (!live(h) || !h->TakesDrag()) continue;
    switch (event.type) {
      case PointerEventType::Down: h->OnPointerDown(event); break;
      case PointerEventType::BeginDrag: h->OnBeginDrag(event); break;
      case PointerEventType::Drag: h->OnDrag(event); break;
      case PointerEventType::EndDrag: h->OnEndDrag(event); break;
      default: break;
    }
  }
}

}  // namespace Kestrune::Engine::UI
