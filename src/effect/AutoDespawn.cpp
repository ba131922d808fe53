#include "effect/AutoDespawn.h"

#include "effect/EffectManager.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Effect {

AutoDespawn::AutoDespawn(const AutoDespawn& other)
    : Engine::Copyable<AutoDespawn>(other), destroyTime(other.destroyTime) {}

void AutoDespawn::Init() { StartDespawn(destroyTime); }

void AutoDespawn::StartDespawn(float seconds) {
  Engine::StopRoutine(timer_);
  timer_ = 0;
  timer_ = Engine::StartRoutine(this, despawnAfter(seconds));
}

void AutoDespawn::OnDisable() {
  // A copy handed out again must not be taken back by the wait of its previous life.
  Engine::StopRoutine(timer_);
  timer_ = 0;
}

Engine::Routine AutoDespawn::despawnAfter(float seconds) {
  co_await Engine::Seconds(seconds);
  timer_ = 0;  // before the return switches the object off and OnDisable would stop this very routine
  if (EffectManager* manager = EffectManager::Inst())
    manager->DeSpawn(gameObject());
  else
    Engine::Destroy(&gameObject());  // without a pool, as the pool does with copies it does not know
}

}  // namespace Kestrune::Effect
