// The game's clocks, read by everything that moves. Game time is real time times the time scale, with a
// frame counting at most MaximumDeltaTime() so a long frame does not leap; unscaled time is real time as it
// passed. In fixed-time-step mode (tests, --fixed-dt) every frame advances exactly the same real seconds.
// Outside a running Runtime every clock reads 0 and the scale 1.
#pragma once

#include <cstdint>

namespace Kestrune::Engine::Time {

inline constexpr float kFixedDeltaTime = 0.02f;  // 50 fixed steps per game second
inline constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

float DeltaTime();  // game seconds of this frame; the fixed step inside FixedUpdate
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);  // clamped to [0, 100]
float TimeSinceStart();          // game seconds
float RealtimeSinceStartup();    // unscaled seconds
int64_t FrameCount();            // 1 during the first frame, 0 before it
inline float FixedDeltaTime() { return kFixedDeltaTime; }
inline float MaximumDeltaTime() { return kMaximumDeltaTime; }

}  // namespace Kestrune::Engine::Time
