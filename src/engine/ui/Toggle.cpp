/*
 * Flips a switch on a click and keeps the switches of a group exclusive. Public setters lead to
 * Toggle::set(), which asks the group whether switching off is allowed, stores the state, has the
 * group turn the others off, and then fades the graphic and notifies. Toggles join their group
 * when enabled and leave it when disabled, so the group's list follows the ones in use.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Engine::UI {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.get()) group->RegisterToggle(*this);
  // Instant and without an event: enabling shows the stored state, it does not change it.
  showGraphic(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::RemapClonedRefs(const CloneMap& map) {
  Selectable::RemapClonedRefs(map);
  map.Remap(graphic);
  map.Remap(group_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_.get()) return;
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = group;
  // A toggle that is not active joins later, through OnEnable().
  if (!group || !IsActiveAndEnabled()) return;
  group->RegisterToggle(*this);
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::set(bool on, bool notify) {
  ToggleGroup* group = group_.get();
  const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
  // The last one on in a group that may not be empty stays on.
  if (grouped && !on && isOn_ && !group->allowSwitchOff) {
    // The count includes this toggle, so 1 means it is the last one on. Callers get no event and
    // the state stays as it was.
    if (group->ActiveToggles().size() <= 1) return;
  }
  if (on == isOn_) return;
  // Stored before the group is told, so listeners of the toggles being turned off already see this
  // one on. Their events come before this one's own.
  isOn_ = on;
  if (grouped && on) group->NotifyToggleOn(*this, notify);
  showGraphic(false);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::showGraphic(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : fadeDuration);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->IsOn()) on.push_back(t.get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, because set() would otherwise refuse to turn off the last toggle; the
  // former setting is put back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->set(false, sendCallback);
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  const std::vector<Ref<Toggle>> members = toggles_;  // listeners may change the group
  for (const Ref<Toggle>& t : members) {
    if (!t || t.get() == &toggle || !t->IsOn()) continue;
    // Written directly instead of through set(), so the rule about the last toggle does not apply
    // and the group is not called again.
    t->isOn_ = false;
    t->showGraphic(false);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Dead references are dropped on the way, and the search below keeps a toggle that registers
  // twice from being listed twice.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff) return;
  // Clearing dead references first makes front() below a live toggle whenever the list is not
  // empty.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.empty() && !toggles_.empty()) {
    Toggle& first = *toggles_.front();
    first.isOn_ = true;
    first.showGraphic(true);
    first.onValueChanged.Invoke(true);
    return;
  }
  // The earliest registered toggle that is on wins; the others are turned off and their listeners
  // told.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace Kestrune::Engine::UI
