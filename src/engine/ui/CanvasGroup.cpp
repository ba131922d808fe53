/*
 * Answers fade, interaction and raycast queries by walking up from the object asked about, itself
 * included, and folding in the setting of each live group met. Nothing is cached, so a switched
 * group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine::UI {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().group = this;
}

// Clears the node only while it still names this group, so another group registered there since is
// left alone.
void CanvasGroup::OnDestroy() {
  if (rect_ && rect_->Node().group == this) rect_->Node().group = nullptr;
}

namespace {
// Walks the live groups from the object up, stopping after one that ignores its parents.
template <typename Visit>
void eachGroup(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const auto* group = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped before its ignoreParentGroups is read, so it cannot end the
    // walk.
    if (!group || !group->IsActiveAndEnabled()) continue;
    visit(*group);
    if (group->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1.0f;
  eachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  eachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  eachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace Kestrune::Engine::UI
