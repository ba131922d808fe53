// The in-process event bus: listeners per EventEnum, called in the order added. Every reload clears it;
// modules and windows that listen register again.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "client/IModBase.h"
#include "engine/scene/HookList.h"

namespace Kestrune::GameClient {

enum class EventEnum : int32_t {
  DailyRefresh = 0,     // once per local calendar day, by ModSystem; no arguments
  BannerAdRefresh = 1,  // the banner changed
  SplashAdRefresh = 2,  // the splash advert ended
};

using EventArgs = std::vector<std::any>;
using EventListener = std::function<void(EventEnum, const EventArgs&)>;
using EventHandle = Engine::HookList<EventEnum, const EventArgs&>::Handle;

class ModEvent : public IModBase {
 public:
  // A listener added twice is called twice; each addition has its own handle.
  EventHandle AddEvent(EventEnum eventType, EventListener listener);
  // An event without entry, or a handle already removed, is ignored.
  void RemoveEvent(EventEnum eventType, EventHandle handle);
  void SendEvent(EventEnum eventType, const EventArgs& args = {});

  void ResetInfo() override;

 private:
  std::map<EventEnum, Engine::HookList<EventEnum, const EventArgs&>> events;
};

}  // namespace Kestrune::GameClient
