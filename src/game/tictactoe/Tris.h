// Tris: the tic-tac-toe controller. The player's X goes on a released free cell, the computer answers
// with an O on a random free cell, a full line shows in the winner's colour and a new game follows; a
// full board without a line starts a new game at once. TrisItem is one cell, TrisLine one win line.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine::UI {
class Image;
}

namespace Kestrune::Game {

class TrisItem : public Engine::Component, public Engine::IPointerHandler {
 public:
  int Index = 0;
  Engine::Ref<Engine::UI::Image> O;
  Engine::Ref<Engine::UI::Image> X;

  bool IsOwned() const { return IsOwnedBy(true) || IsOwnedBy(false); }
  bool IsOwnedBy(bool player) const;
  void Clear();

  void OnPointerClick(const Engine::PointerEvent& event) override;
};

class TrisLine : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Line;
  std::vector<int> Points;
};

class Tris : public ToyInstance<Tris> {
 public:
  // ---- Filled by the scene.
  std::vector<Engine::Ref<TrisItem>> Grids;
  std::vector<Engine::Ref<TrisLine>> Lines;
  Engine::Color XColor{1.0f};
  Engine::Color OColor{1.0f};
  std::vector<std::string> acSteps;
  std::string acXWin;
  std::string acOWin;
  std::string acDraw;

  // ---- State.
  bool isSteping = false;

  void StartTris(bool isRestart);
  // A mark for the player (X) or the computer (O); ignored while a mark or a win line is animating.
  void Step(int index, bool isPlayer);
  void ComputerStep();

  static constexpr float kFadeSeconds = 0.5f;

 protected:
  void Start() override;

 private:
  void check(bool isPlayer);
};

}  // namespace Kestrune::Game
