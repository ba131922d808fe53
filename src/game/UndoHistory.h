// UndoHistory<T>: the steps a toy can take back, newest last, at most `limit` of them (the oldest is
// forgotten when a new one would pass the limit). The one-step-back props (fruit box, 2048, mandala) keep
// what they need to restore in it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace Kestrune::Game {

template <typename T>
class UndoHistory {
 public:
  explicit UndoHistory(size_t limit) : limit_(limit) {}

  void Push(T step) {
    if (limit_ == 0) return;
    steps_.push_back(std::move(step));
    while (steps_.size() > limit_) steps_.pop_front();
  }
  // The newest step, taken out; nothing when there is none.
  std::optional<T> Pop() {
    if (steps_.empty()) return std::nullopt;
    std::optional<T> step(std::move(steps_.back()));
    steps_.pop_back();
    return step;
  }
  bool CanUndo() const { return !steps_.empty(); }
  void Clear() { steps_.clear(); }
  size_t Limit() const { return limit_; }

  // Read-only looks, oldest first, for views and tests.
  size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  const T& front() const { return steps_.front(); }
  const T& back() const { return steps_.back(); }
  auto begin() const { return steps_.begin(); }
  auto end() const { return steps_.end(); }

 private:
  std::deque<T> steps_;
  size_t limit_;
};

}  // namespace Kestrune::Game
