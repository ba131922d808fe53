// WarnRing: rings pulsing out of a fruit that sits over the warning line, one after another, for as long
// as the fruit stays there. Its children are the rings.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace Kestrune::Engine::UI { class Image; }

namespace Kestrune::Game {

class WarnRing : public Engine::Copyable<WarnRing> {
 public:
  static constexpr float kRestScale = 0.5f;

  WarnRing() = default;
  WarnRing(const WarnRing& other) : Copyable(other) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void resetAll();
  void pulse(Engine::UI::Image& ring);
  Engine::Routine loop();

  std::vector<Engine::Ref<Engine::UI::Image>> rings_;
};

}  // namespace Kestrune::Game
