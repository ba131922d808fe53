#include "engine/scene/Component.h"

#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  // Normally gone from the update list already; this covers a tree freed without being destroyed.
  if (slot_ < 0) return;
  if (auto* state = detail::Current(); state && size_t(slot_) < state->updatables.size() &&
                                       state->updatables[size_t(slot_)] == this) {
    state->updatables[size_t(slot_)] = nullptr;
    state->holes = true;
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !awake_ || destroying_) return;
  if (enabled && !live_ && owner_->ActiveInHierarchy())
    detail::Internals::Enable(*this);
  else if (!enabled && live_)
    detail::Internals::Disable(*this);
}

}  // namespace Kestrune::Engine
