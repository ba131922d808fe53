#include "client/ModEvent.h"

namespace Kestrune::GameClient {

EventHandle ModEvent::AddEvent(EventEnum eventType, EventListener listener) {
  return events[eventType].Add(std::move(listener));
}

void ModEvent::RemoveEvent(EventEnum eventType, EventHandle handle) {
  const auto it = events.find(eventType);
  if (it != events.end()) it->second.Remove(handle);
}

void ModEvent::SendEvent(EventEnum eventType, const EventArgs& args) {
  const auto it = events.find(eventType);
  if (it == events.end()) return;
  // A copy shares the listeners: a listener that resets the bus does not pull the list from under the call.
  auto listeners = it->second;
  listeners.Run(eventType, args);
}

void ModEvent::ResetInfo() {
  events.clear();
  IModBase::ResetInfo();
}

}  // namespace Kestrune::GameClient
