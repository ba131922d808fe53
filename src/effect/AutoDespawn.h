// AutoDespawn: put on an effect template whose copies should go back to the effect pool by themselves,
// destroyTime seconds of game time after they were played (the wait stands still while the game is paused).
// EffectManager::PlayEffect starts the wait; a copy that is returned or switched off earlier forgets it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Kestrune::Effect {

class AutoDespawn : public Engine::Copyable<AutoDespawn> {
 public:
  AutoDespawn() = default;
  AutoDespawn(const AutoDespawn& other);  // the setting only; a copy starts without a running wait

  float destroyTime = 1.0f;

  // Starts the wait with destroyTime.
  void Init();
  // (Re)starts the wait: an earlier one of this component no longer counts.
  void StartDespawn(float seconds);
  bool IsWaiting() const { return timer_ != 0; }

 protected:
  void OnDisable() override;

 private:
  Engine::Routine despawnAfter(float seconds);
  Engine::RoutineId timer_ = 0;
};

}  // namespace Kestrune::Effect
