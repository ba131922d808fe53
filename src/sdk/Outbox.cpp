/*
 * Queues answers and events in one list, so their relative order survives until Drain passes them
 * to the game.
 */
#include "sdk/Outbox.h"

#include <utility>

#include "engine/core/Log.h"

namespace Kestrune::Sdk {

void Outbox::Answer(int32_t id, std::string content) {
  if (id == kNoCallback) return;
  items_.push_back({false, id, {}, std::move(content)});
}

void Outbox::Event(std::string name, std::string content) {
  items_.push_back({true, kNoCallback, std::move(name), std::move(content)});
}

void Outbox::Drain(INativeCallback* callback) {
  std::vector<Item> items;
  // Swapping empties the queue first, so handlers may add items during the loop without
  // invalidating it or being served in the same drain.
  items.swap(items_);
  for (const Item& item : items) {
    if (!callback) {
      Engine::Log::Warning("[Sdk] No callback set, dropped " +
                           (item.isEvent ? "event " + item.name : "answer " + std::to_string(item.id)));
      continue;
    }
    if (item.isEvent) callback->onEvent(item.name, item.content);
    else callback->onCallback(item.id, item.content);
  }
}

}  // namespace Kestrune::Sdk
