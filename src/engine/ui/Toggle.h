// Toggle: an on/off switch. A tap flips it; its graphic (a check mark, the switch's "on" face) fades in
// while on. Toggles in one ToggleGroup are exclusive: turning one on turns the others off, and unless the
// group allows switching off, the one that is on stays on when tapped. SetIsOnWithoutNotify sets it from
// saved state without telling the listeners.
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Kestrune::Engine::UI {

class ToggleGroup;

class Toggle : public Copyable<Toggle, Selectable> {
 public:
  Ref<Graphic> graphic;  // shown while on
  float fadeDuration = 0.1f;
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { set(on, true); }
  void SetIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* Group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic(bool instant);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Copyable<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Copyable(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Without switching off, exactly one toggle is on: the first one when none is, the first of those on
  // when several are.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Kestrune::Engine::UI
