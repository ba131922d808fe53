/*
 * Drives one frame at a time and owns the state behind the scene API. The constructor publishes
 * its state through two file-level pointers, and detail::Current() hands that state to the other
 * scene code, so one Runtime has to be built before clocks or scenes are of use. Step first moves
 * the clocks, then runs the phases and hooks against the new values, and leaves destruction and
 * scene loads to EndOfFrame, when no update phase is running.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/RuntimeState.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {

using detail::Internals;

namespace {
Runtime* currentRuntime = nullptr;
detail::RuntimeState* currentState = nullptr;
constexpr const char* kPersistentScene = "DontDestroyOnLoad";
}  // namespace

detail::RuntimeState* detail::Current() { return currentState; }

Runtime::Runtime() {
  if (currentRuntime) throw std::logic_error("[Runtime] Only one Runtime may exist at a time");
  state_ = std::make_unique<detail::RuntimeState>();
  state_->active = std::make_unique<Scene>(SceneRegistry::kEmptyScene);
  state_->persistent = std::make_unique<Scene>(kPersistentScene);
  // No builder fills these two scenes, so they count as running from the start; LoadNow sets the
  // flag for later scenes only after their builder returns.
  Internals::SetRunning(*state_->active, true);
  Internals::SetRunning(*state_->persistent, true);
  currentRuntime = this;
  currentState = state_.get();
}

Runtime::~Runtime() {
  detail::RuntimeState& state = *state_;
  state.pendingLoad.reset();
  const std::string unloaded = state.active->Name();
  // OnDestroy of one object may create another; a few rounds empty both scenes.
  for (int round = 0; round < 4; ++round) {
    Internals::DestroyScene(*state.active);
    Internals::DestroyScene(*state.persistent);
  }
  SceneManager::OnSceneUnloaded().Run(unloaded);
  state.routines.Clear();
  state.pendingDestroy.clear();
  state.pendingStart.clear();
  // Cleared last, because OnDestroy handlers and unload hooks above may still reach the state
  // through Current().
  currentRuntime = nullptr;
  currentState = nullptr;
}

Runtime* Runtime::Current() { return currentRuntime; }

void Runtime::SetFixedTimeStep(std::optional<float> seconds) {
  // A negative, NaN or infinite step falls back to real time; 0 is accepted and holds the clocks
  // still.
  if (seconds && !(*seconds >= 0.0f && std::isfinite(*seconds))) seconds.reset();
  state_->fixedTimeStep = seconds;
}

void Runtime::Step(float realSeconds) {
  detail::RuntimeState& state = *state_;
  float real = state.fixedTimeStep ? *state.fixedTimeStep : realSeconds;
  if (!(real >= 0.0f) || !std::isfinite(real)) real = 0.0f;

  ++state.frame;
  state.unscaledDeltaTime = real;
  state.unscaledTime += real;
  // The cap comes before the scale: a 1 s frame at scale 2 gives 0.667 game seconds, while
  // unscaledTime still gains the full second.
  state.deltaTime = std::min(real, Time::kMaximumDeltaTime) * state.timeScale;
  state.time += state.deltaTime;

  FrameHooks::OnModuleUpdate().Run();
  Internals::RunPhase(state, detail::Phase::Update);

  // Capped so that a long frame runs a bounded number of steps instead of falling further behind.
  const double step = Time::kFixedDeltaTime;
  state.fixedAccumulator = std::min(state.fixedAccumulator + state.deltaTime, double(Time::kMaximumDeltaTime));
  // The remainder carries over: from an empty accumulator, 0.05 s runs two steps and leaves about
  // 0.01 for the next frame. The cap of 1/3 s allows 16 steps at most.
  while (state.fixedAccumulator >= step) {
    state.fixedAccumulator -= step;
    // Makes Time::DeltaTime() return the fixed step, for the hooks as well as for FixedUpdate.
    state.inFixedStep = true;
    Internals::RunPhase(state, detail::Phase::FixedUpdate);
    FrameHooks::OnFixedStep().Run();
    state.inFixedStep = false;
  }

  state.routines.Tick();
  FrameHooks::OnTweenUpdate().Run();
  Internals::RunPhase(state, detail::Phase::LateUpdate);
  Internals::EndOfFrame(state);
  FrameHooks::OnRender().Run();
}

void detail::Internals::EndOfFrame(RuntimeState& state) {
  ProcessDestroyRequests(state);
  if (state.pendingLoad) {
    const std::string name = std::move(*state.pendingLoad);
    // Emptied before the load, so a LoadScene call made by a builder or an OnDestroy is kept for
    // the end of the next frame.
    state.pendingLoad.reset();
    LoadNow(state, name);
    // Takes up the destroy requests made while the scenes were being swapped, so they do not wait
    // a frame.
    ProcessDestroyRequests(state);
  }
  state.routines.Sweep();
  CompactUpdatables(state);
}

namespace FrameHooks {
HookList<>& OnModuleUpdate() {
  static HookList<> hooks;
  return hooks;
}
HookList<>& OnFixedStep() {
  static HookList<> hooks;
  return hooks;
}
HookList<>& OnTweenUpdate() {
  static HookList<> hooks;
  return hooks;
}
HookList<>& OnRender() {
  static HookList<> hooks;
  return hooks;
}
}  // namespace FrameHooks

}  // namespace Kestrune::Engine
