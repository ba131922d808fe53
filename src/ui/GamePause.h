// The overlays that hold the game (the dimming background, a pausing wait message) announce it here; the
// toy layer hooks in (GameManager::GamePause), so the UI shell never reaches up into the toys.
#pragma once

#include "engine/scene/HookList.h"

namespace Kestrune::GameUI {

Engine::HookList<bool>& OnGamePause();
inline void NotifyGamePause(bool pause) { OnGamePause().Run(pause); }

}  // namespace Kestrune::GameUI
