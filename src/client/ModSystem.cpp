/*
 * Runs callbacks at a given date or at a repeating interval, detects the change of day and lowers
 * the render rate while there is no touch. Timers sit in two maps, keyed by date and by interval,
 * and OnUpdate walks both at a limited rate. The day check is itself a repeating timer, added in
 * InitInfo, and it sends the DailyRefresh event other modules listen to. ResetInfo empties both
 * maps, so timers have to be added again after a reload.
 */
#include "client/ModSystem.h"

#include <vector>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "client/ShowFPS.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

using Plugin::Util::Utility::Stamp_NowDateTime;

TimerHandle ModSystem::AddTimer(int64_t date, std::function<void()> act) {
  // Callbacks for the same second share one list, so the handle is useful only together with its
  // date. A date already past runs at the next check.
  auto& entry = listTimer[date];
  if (!entry) entry = std::make_shared<Engine::HookList<>>();
  return entry->Add(std::move(act));
}

void ModSystem::RemoveTimer(int64_t date, TimerHandle handle) {
  const auto it = listTimer.find(date);
  // A date that has already fired is gone from the map, so removing its timer late does nothing.
  if (it == listTimer.end()) return;
  it->second->Remove(handle);
  if (it->second->Empty()) listTimer.erase(it);
}

TimerHandle ModSystem::AddUpdateTimer(float time, std::function<void()> act) {
  auto& entry = listUpdateTimer[time];
  if (!entry) entry = std::make_shared<UpdateTimer>();
  return entry->func.Add(std::move(act));
}

void ModSystem::RemoveUpdateTimer(float time, TimerHandle handle) {
  // The interval is the key, so it must be the very same float that was given to AddUpdateTimer.
  const auto it = listUpdateTimer.find(time);
  if (it == listUpdateTimer.end()) return;
  it->second->func.Remove(handle);
  if (it->second->func.Empty()) listUpdateTimer.erase(it);
}

// DailyGapTime holds the last second of the day already handled. Today's midnight lies before it
// on that same day and after it from the next day on. The initial 0 counts as a new day.
bool ModSystem::IsDailyRefresh() const { return Plugin::Util::Utility::Stamp_Today_00_00_00() >= DailyGapTime; }

void ModSystem::OnDailyRefresh() {
  if (!IsDailyRefresh()) return;
  // Moved forward before the event goes out, so a handler that leads back here finds the day
  // already handled.
  DailyGapTime = Plugin::Util::Utility::Stamp_Today_23_59_59();
  if (Client* client = Client::Inst(); client && client->Event) client->Event->SendEvent(EventEnum::DailyRefresh);
  SaveInfo(true);
}

void ModSystem::ResetDemandRendering(int renderInterval, float timeInterval) {
  renderFrameInterval = renderInterval;
  Engine::App::SetRenderInterval(renderFrameInterval);
  fpsTimeInterval = timeInterval;
  fpsTimer = 0.0f;
  isHoldingRendering = false;
}

void ModSystem::HoldDemandRendering(int renderInterval) {
  renderFrameInterval = renderInterval;
  Engine::App::SetRenderInterval(renderFrameInterval);
  isHoldingRendering = true;
}

void ModSystem::ChangeDemandRendering() {
  // A hold ignores touches and idle time until ResetDemandRendering clears it.
  if (isHoldingRendering) return;
  if (Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0)) {
    renderFrameInterval = 1;
    Engine::App::SetRenderInterval(renderFrameInterval);
    fpsTimer = 0.0f;
    return;
  }
  fpsTimer += Engine::Time::UnscaledDeltaTime();
  if (fpsTimer > fpsTimeInterval) {
    // Only full rate is lowered, from 1 to 2, so a larger interval that was set on purpose stays.
    // A custom idle time applies once, then the default returns.
    if (renderFrameInterval == 1) renderFrameInterval = 2;
    Engine::App::SetRenderInterval(renderFrameInterval);
    fpsTimer = 0.0f;
    fpsTimeInterval = defaultFpsTimeInterval;
  }
}

void ModSystem::PreLoad(Done onDone) {
  if (Client* client = Client::Inst()) {
    FPS = client->gameObject().GetComponent<ShowFPS>();
    if (!FPS) FPS = client->gameObject().AddComponent<ShowFPS>();
    FPS->IsShow = client->Config && client->Config->ShowFPS;
  }
  IModBase::PreLoad(std::move(onDone));
}

void ModSystem::InitInfo(const JObjectPtr& info, Done onDone) {
  DailyGapTime = (*OwnInfo(info))["DailyGapTime"]->OptLong(0);
  AddUpdateTimer(DailyCheckInterval, [this] { OnDailyRefresh(); });
  IModBase::InitInfo(info, std::move(onDone));
}

void ModSystem::InitEnd() {
  // Handles a day that changed while the game was closed, without waiting for the first repeating
  // check.
  OnDailyRefresh();
  IModBase::InitEnd();
}

void ModSystem::ResetInfo() {
  listTimer.clear();
  listUpdateTimer.clear();
  IModBase::ResetInfo();
}

JObjectPtr ModSystem::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Set("DailyGapTime", DailyGapTime);
  return json;
}

void ModSystem::OnUpdate() {
  const float now = Engine::Time::RealtimeSinceStartup();
  if (now - lastUpdateTimer <= checkTime) return;
  lastUpdateTimer = now;

  // Taken out before they run: a callback may add timers, which then wait for a later check.
  const int64_t stamp = Stamp_NowDateTime();
  std::vector<std::shared_ptr<Engine::HookList<>>> due;
  // The map is ordered by date, so the loop can stop at the first one still ahead.
  while (!listTimer.empty() && listTimer.begin()->first <= stamp) {
    due.push_back(std::move(listTimer.begin()->second));
    listTimer.erase(listTimer.begin());
  }
  for (const auto& callbacks : due) callbacks->Run();

  // In ascending order of interval, over a snapshot: callbacks may add or remove repeating timers.
  std::vector<std::pair<float, std::shared_ptr<UpdateTimer>>> timers(listUpdateTimer.begin(), listUpdateTimer.end());
  for (const auto& [interval, timer] : timers) {
    if (!(interval < now - timer->lastUpdateTime)) continue;
    // Set to now, not advanced by one interval, so a long pause leads to one run and not a burst
    // of missed ones.
    timer->lastUpdateTime = now;
    timer->func.Run();
  }
  for (auto it = listUpdateTimer.begin(); it != listUpdateTimer.end();) {
    it = it->second->func.Empty() ? listUpdateTimer.erase(it) : std::next(it);
  }
}

}  // namespace Kestrune::GameClient
