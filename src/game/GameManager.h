// GameManager: the one process-wide object of the toy layer. Its start and pause hooks do nothing yet; they
// are where a toy that must freeze under an overlay would plug in. The overlays reach it through
// GameUI::OnGamePause(), which it joins when first asked for (the library's static initialiser asks).
#pragma once

namespace Kestrune::Game {

class GameManager {
 public:
  static GameManager* Inst();

  void StartGame() {}
  void GamePause(bool /*pause*/) {}

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

 private:
  GameManager();
};

}  // namespace Kestrune::Game
