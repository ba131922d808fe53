// The pendulum clock: every press anywhere steps to the next speed of `PendoloTimes` (the first press picks
// the second one) for both looping animations the scene set up, the swing and the clockwork. The scene
// binds the clockwork's loop to Clock(), the tick.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Game {

class Pendolo : public Engine::Component {
 public:
  Engine::Tween dtHand;   // the pendulum's swing
  Engine::Tween dtClock;  // the clockwork: one loop a second
  std::vector<float> PendoloTimes{1.0f, 2.0f, 0.5f};
  std::string acClock;    // tick
  int clickCount = 0;

  void Press();
  void Clock();

 protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Kestrune::Game
