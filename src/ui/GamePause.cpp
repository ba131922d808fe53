/*
 * Holds the one hook list behind the pause notices, built on first call.
 */
#include "ui/GamePause.h"

namespace Kestrune::GameUI {

Engine::HookList<bool>& OnGamePause() {
  static Engine::HookList<bool> hooks;
  return hooks;
}

}  // namespace Kestrune::GameUI
