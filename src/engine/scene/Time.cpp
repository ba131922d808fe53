/*
 * Reads the clocks that Runtime::Step advances, through the current state, and falls back to fixed
 * defaults when there is none. SetTimeScale is the one writer here; a new scale takes effect when
 * the next Step computes its delta.
 */
#include "engine/scene/Time.h"

#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine::Time {

float DeltaTime() {
  const detail::RuntimeState* state = detail::Current();
  if (!state) return 0.0f;
  return state->inFixedStep ? kFixedDeltaTime : state->deltaTime;
}

float UnscaledDeltaTime() {
  const detail::RuntimeState* state = detail::Current();
  return state ? state->unscaledDeltaTime : 0.0f;
}

float TimeScale() {
  const detail::RuntimeState* state = detail::Current();
  return state ? state->timeScale : 1.0f;
}

void SetTimeScale(float scale) {
  detail::RuntimeState* state = detail::Current();
  if (!state) return;
  if (!(scale >= 0.0f)) scale = 0.0f;  // negative or NaN
  state->timeScale = scale > 100.0f ? 100.0f : scale;
}

float TimeSinceStart() {
  const detail::RuntimeState* state = detail::Current();
  // The sum is kept in double and narrowed only on reading, so small frame times are not lost as
  // it grows.
  return state ? float(state->time) : 0.0f;
}

float RealtimeSinceStartup() {
  const detail::RuntimeState* state = detail::Current();
  return state ? float(state->unscaledTime) : 0.0f;
}

int64_t FrameCount() {
  const detail::RuntimeState* state = detail::Current();
  return state ? state->frame : 0;
}

}  // namespace Kestrune::Engine::Time
