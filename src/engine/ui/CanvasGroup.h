// CanvasGroup: fades, blocks and switches off a whole branch of the UI at once. Its alpha multiplies into
// every graphic below it, nested groups multiply again; a group that does not block raycasts lets pointers
// through everything below it, and one that is not interactable makes every widget below it inert.
// ignoreParentGroups starts afresh from this group.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

class CanvasGroup : public Copyable<CanvasGroup> {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups above an object, and its own, make of it.
  static float AlphaOf(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float alpha_ = 1.0f;
  Ref<RectTransform> rect_;
};

}  // namespace Kestrune::Engine::UI
