/*
 * Keeps an object's selected state, the finger that selected it and its group's list in step.
 * Pointer events, disabling and the group's limit all go through Select and Deselect, which update
 * state and list before running their own hook.
 */
#include "engine/gestures/Selectable.h"

#include <algorithm>

#include "engine/gestures/Fingers.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Engine {

Selectable::Selectable(const Selectable& other)
    : Copyable<Selectable>(other), IPointerHandler(other), group(other.group), deselectOnUp(other.deselectOnUp) {}

Finger* Selectable::SelectingFinger() const {
  if (!selected_ || finger_ < 0) return nullptr;
  Finger* f = Fingers::Find(finger_);
  return f && f->set ? f : nullptr;
}

void Selectable::Select(Finger* finger) {
  if (selected_) return;
  selected_ = true;
  finger_ = finger ? finger->index : -1;
  // Deselecting others below runs their listeners, which may destroy this object; the reference
  // shows whether it survived.
  const Ref<Selectable> self(this);
  if (SelectionGroup* g = group.get()) {
    std::erase_if(g->selected_, [](const Ref<Selectable>& s) { return !s || !s->selected_; });
    g->selected_.push_back(this);
    // Over the limit: the longest-selected let go first.
    while (g->maxSelected > 0 && int(g->selected_.size()) > g->maxSelected) {
      Selectable* oldest = g->selected_.front().get();
      // Removed before Deselect, so the list shrinks on every pass even if the entry is empty.
      // With a limit of 2 and A, B selected, adding C lets A go.
      g->selected_.erase(g->selected_.begin());
      if (oldest && oldest != this) oldest->Deselect();
      if (!self) return;
    }
  }
  onSelected_.Run(finger);
}

void Selectable::Deselect() {
  if (!selected_) return;
  selected_ = false;
  finger_ = -1;
  if (SelectionGroup* g = group.get())
    std::erase_if(g->selected_, [this](const Ref<Selectable>& s) { return !s || s.get() == this; });
  onDeselected_.Run();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (selected_) return;
  Select(Fingers::Find(event.pointerId));
  // No finger record (a pointer the fingers did not see): still remember which one it was.
  if (selected_ && finger_ < 0) finger_ = event.pointerId;
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  // Only the pointer that made the selection ends it; other pointers lifting here change nothing.
  if (deselectOnUp && selected_ && finger_ == event.pointerId) Deselect();
}

void Selectable::OnDisable() { Deselect(); }

void Selectable::RemapClonedRefs(const CloneMap& map) { map.Remap(group); }

std::vector<Selectable*> SelectionGroup::Selected() const {
  std::vector<Selectable*> out;
  for (const Ref<Selectable>& s : selected_)
    if (s && s->IsSelected()) out.push_back(s.get());
  return out;
}

void SelectionGroup::DeselectAll() {
  // Works on a separate list because each Deselect erases from selected_.
  const auto selected = Selected();
  for (Selectable* s : selected) s->Deselect();
}

}  // namespace Kestrune::Engine
