#include "game/GameManager.h"

#include "ui/GamePause.h"

namespace Kestrune::Game {

GameManager::GameManager() {
  GameUI::OnGamePause().Add([this](bool pause) { GamePause(pause); });
}

GameManager* GameManager::Inst() {
  static GameManager inst;  // the hook list it joins is made first, so it outlives the manager
  return &inst;
}

// Joins the pause hook at start-up, before any overlay can open.
static const bool hooked = GameManager::Inst() != nullptr;

}  // namespace Kestrune::Game
