// Selectable: an object a touching finger selects (swatches, petals, chalk sticks, magnets). A finger that
// goes down on it (found by the pointer events, so a button above it takes the touch instead) selects it,
// and lifting that finger deselects it unless deselectOnUp is off. A SelectionGroup keeps a set of them
// together and caps how many are selected at once: with a limit of one, picking another lets the first go.
// Toys listen to OnSelected and OnDeselected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

struct Finger;
class SelectionGroup;

class Selectable : public Copyable<Selectable>, public IPointerHandler {
 public:
  Selectable() = default;
  // The settings and the group; the copy is not selected and has no listeners.
  Selectable(const Selectable& other);

  Ref<SelectionGroup> group;
  bool deselectOnUp = true;

  bool IsSelected() const { return selected_; }
  // The finger that selected it, while that finger is held; nullptr otherwise (also when code selected it).
  Finger* SelectingFinger() const;

  // Selecting a selected one again changes nothing.
  void Select(Finger* finger = nullptr);
  void Deselect();

  // The selecting finger, or nullptr when code selected it.
  HookList<Finger*>& OnSelected() { return onSelected_; }
  HookList<>& OnDeselected() { return onDeselected_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnDisable() override;  // a selectable that goes away is deselected
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  bool selected_ = false;
  int32_t finger_ = -1;
  HookList<Finger*> onSelected_;
  HookList<> onDeselected_;
};

class SelectionGroup : public Copyable<SelectionGroup> {
 public:
  int maxSelected = 0;  // 0: any number

  // Selected members, the longest-selected first.
  std::vector<Selectable*> Selected() const;
  void DeselectAll();

 private:
  friend class Selectable;
  std::vector<Ref<Selectable>> selected_;
};

}  // namespace Kestrune::Engine
