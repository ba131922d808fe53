/*
 * Steps two looping tweens through a list of time scales, one step per mouse press, and kills both
 * on destruction.
 */
#include "game/pendulumclock/Pendolo.h"

#include "engine/input/Input.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Pendolo::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) Press();
}

void Pendolo::Press() {
  if (PendoloTimes.empty()) return;
  // With three speeds the index runs 1, 2, 0.
  if (++clickCount >= int(PendoloTimes.size())) clickCount = 0;
  const float scale = PendoloTimes[size_t(clickCount)];
  dtHand.SetTimeScale(scale);
  dtClock.SetTimeScale(scale);
}

void Pendolo::Clock() { PlaySfx(acClock); }

void Pendolo::OnDestroy() {
  dtHand.Kill();
  dtClock.Kill();
}

}  // namespace Kestrune::Game
