// The listener list of a widget event (a click, a value change): Add returns a handle for Remove, and
// listeners run in the order added. A cloned widget starts without listeners: they belong to the code that
// added them, not to the template.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/HookList.h"

namespace Kestrune::Engine::UI {

template <typename... Args>
class UIEvent {
 public:
  using Handle = typename HookList<Args...>::Handle;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  Handle Add(std::function<void(Args...)> listener) { return hooks_.Add(std::move(listener)); }
  void Remove(Handle handle) { hooks_.Remove(handle); }
  void RemoveAll() { hooks_ = HookList<Args...>(); }
  bool Empty() const { return hooks_.Empty(); }

  void Invoke(Args... args) {
    if (!hooks_.Empty()) hooks_.Run(args...);
  }

 private:
  HookList<Args...> hooks_;
};

}  // namespace Kestrune::Engine::UI
