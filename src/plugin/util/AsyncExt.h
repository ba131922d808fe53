// Runs an asynchronous step for each item, one after another: the next item starts when the step calls next.
// The client drives its module phases with it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Kestrune::Plugin::Util::AsyncExt {

template <typename T>
using Block = std::function<void(const T& item, std::function<void()> next)>;

// done runs after the last item called next (at once for no items). A step that calls next synchronously
// starts the following item inside that call; a step that never calls it stops the iteration there.
template <typename T>
void ForEachAsync(std::vector<T> sequence, Block<T> block, std::function<void()> done) {
  struct State {
    std::vector<T> items;
    Block<T> block;
    std::function<void()> done;
  };
  auto state = std::make_shared<State>(State{std::move(sequence), std::move(block), std::move(done)});

  // Each step holds the state alive until it calls next, however late that is.
  auto step = std::make_shared<std::function<void(size_t)>>();
  *step = [state, weakStep = std::weak_ptr<std::function<void(size_t)>>(step)](size_t index) {
    if (index >= state->items.size()) {
      if (state->done) state->done();
      return;
    }
    auto self = weakStep.lock();
    state->block(state->items[index], [self, index] { (*self)(index + 1); });
  };
  (*step)(0);
}

}  // namespace Kestrune::Plugin::Util::AsyncExt
