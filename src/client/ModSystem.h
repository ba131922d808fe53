// Shared timing: one-shot timers at wall-clock time stamps, repeating timers on the unscaled clock (both
// polled at most once a second), the daily reset announced as DailyRefresh, the frame-rate overlay and the
// on-demand rendering interval.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "client/IModBase.h"
#include "engine/scene/HookList.h"

namespace Kestrune::GameClient {

class ShowFPS;

using TimerHandle = Engine::HookList<>::Handle;

struct UpdateTimer {
  float lastUpdateTime = 0.0f;
  Engine::HookList<> func;
};

class ModSystem : public IModBase {
 public:
  static constexpr float defaultFpsTimeInterval = 5.0f;
  static constexpr float DailyCheckInterval = 2.0f;

  // A new day has begun once today's 00:00:00 stamp reaches this (saved).
  int64_t DailyGapTime = 0;
  ShowFPS* FPS = nullptr;

  // Several callbacks may share a time stamp or an interval; each addition has its own handle.
  TimerHandle AddTimer(int64_t date, std::function<void()> act);
  void RemoveTimer(int64_t date, TimerHandle handle);
  TimerHandle AddUpdateTimer(float time, std::function<void()> act);
  void RemoveUpdateTimer(float time, TimerHandle handle);

  bool IsDailyRefresh() const;
  void OnDailyRefresh();

  // How many frames pass per rendered frame. The engine has no such switch of its own: the program loop
  // reads it here.
  int RenderFrameInterval() const { return renderFrameInterval; }
  void ResetDemandRendering(int renderInterval, float timeInterval);
  void HoldDemandRendering(int renderInterval);
  void ChangeDemandRendering();

  void PreLoad(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void InitEnd() override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
  void OnUpdate() override;

 private:
  std::map<int64_t, std::shared_ptr<Engine::HookList<>>> listTimer;
  std::map<float, std::shared_ptr<UpdateTimer>> listUpdateTimer;
  float checkTime = 1.0f;
  float lastUpdateTimer = 0.0f;
  float fpsTimer = 0.0f;
  float fpsTimeInterval = defaultFpsTimeInterval;
  bool isHoldingRendering = false;
  int renderFrameInterval = 1;
};

}  // namespace Kestrune::GameClient
