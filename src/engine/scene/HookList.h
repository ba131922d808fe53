// HookList: an ordered list of callbacks other layers plug into the frame (module updates, physics steps,
// tweens, drawing, scene unloads). Add returns a handle for Remove. Hooks run in the order added; one added
// while the list runs waits for the next run, one removed while it runs is skipped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kestrune::Engine {

template <typename... Args>
class HookList {
 public:
  using Handle = uint64_t;

  Handle Add(std::function<void(Args...)> hook) {
    auto entry = std::make_shared<Entry>(Entry{next_++, std::move(hook), false});
    entries_.push_back(entry);
    return entry->handle;
  }

  void Remove(Handle handle) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->handle == handle; });
    if (it == entries_.end()) return;
    (*it)->removed = true;  // it may be the hook running right now: leave its function alone
    entries_.erase(it);
  }

  void Run(Args... args) {
    const auto snapshot = entries_;  // a hook may add or remove hooks
    for (const auto& entry : snapshot)
      if (!entry->removed && entry->hook) entry->hook(args...);
  }

  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Handle handle;
    std::function<void(Args...)> hook;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Handle next_ = 1;
};

}  // namespace Kestrune::Engine
