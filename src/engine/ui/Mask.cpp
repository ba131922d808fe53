/*
 * Each mask registers itself in its element's node on waking and, when destroyed, clears that slot
 * only while it still points there, sparing another mask's entry.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine::UI {
void Mask::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().mask = this;
}
void Mask::OnDestroy() {
  if (rect_ && rect_->Node().mask == this) rect_->Node().mask = nullptr;
}

void RectMask2D::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().rectMask = this;
}
void RectMask2D::OnDestroy() {
  if (rect_ && rect_->Node().rectMask == this) rect_->Node().rectMask = nullptr;
}

}  // namespace Kestrune::Engine::UI
