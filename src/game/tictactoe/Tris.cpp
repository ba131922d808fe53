/*
 * Plays the game as a chain of fades: Step shows a mark, the end of its fade runs check, and check
 * ends the game, lets the computer answer or leaves the turn to the player. isSteping is the lock
 * that refuses moves during a fade. There is no separate board state: a cell is owned when one of
 * its mark images is active.
 */
#include "game/tictactoe/Tris.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

namespace {

bool shown(const Engine::Ref<Engine::UI::Image>& mark) { return mark && mark->gameObject().ActiveSelf(); }

void hide(const Engine::Ref<Engine::UI::Image>& mark) {
  if (!mark) return;
  Engine::TweenManager::Instance().Kill(mark.get());
  mark->gameObject().SetActive(false);
}

// Shown at once, fading in from clear in `color`.
Engine::Tween fadeIn(Engine::UI::Image& mark, Engine::Color color, float seconds) {
  Engine::TweenManager::Instance().Kill(&mark);
  mark.gameObject().SetActive(true);
  mark.SetColor({color.r, color.g, color.b, 0.0f});
  return Engine::UI::DOFade(mark, 1.0f, seconds).SetEase(Engine::Ease::Linear);
}

}  // namespace

// ---- [TrisItem] ----

bool TrisItem::IsOwnedBy(bool player) const { return shown(player ? X : O); }

void TrisItem::Clear() {
  hide(X);
  hide(O);
}

void TrisItem::OnPointerClick(const Engine::PointerEvent&) {
  Tris* tris = Tris::Inst();
  if (tris && !IsOwned()) tris->Step(Index, true);
}

// ---- [Tris] ----

void Tris::Start() { StartTris(false); }

void Tris::StartTris(bool isRestart) {
  // Released before anything else, since the ComputerStep below goes through Step, which refuses
  // to run while it is set.
  isSteping = false;
  for (const auto& cell : Grids)
    if (cell) cell->Clear();
  for (const auto& line : Lines)
    if (line) hide(line->Line);
  // Range leaves out its upper bound, so this draws 1 or 2 and the computer opens on a 1. The
  // first game is always the player's.
  if (isRestart && Engine::Random::Range(1, 3) % 2 == 1) ComputerStep();
}

void Tris::Step(int index, bool isPlayer) {
  if (isSteping || index < 0 || index >= int(Grids.size()) || !Grids[size_t(index)]) return;
  TrisItem& cell = *Grids[size_t(index)];
  if (cell.IsOwned()) return;
  const Engine::Ref<Engine::UI::Image>& mark = isPlayer ? cell.X : cell.O;
  if (!mark) return;
  // Set only after every early return: the end of the fade is what clears it, so a return past
  // this point would block the board.
  isSteping = true;
  if (!acSteps.empty()) PlaySfx(acSteps[size_t(Engine::Random::Range(0, int(acSteps.size())))]);
  fadeIn(*mark, {1.0f, 1.0f, 1.0f, 1.0f}, kFadeSeconds).OnComplete([self = Engine::Ref<Tris>(this), isPlayer] {
    if (!self) return;
    // Cleared before check, which may start the computer's move at once.
    self->isSteping = false;
    self->check(isPlayer);
  });
}

void Tris::ComputerStep() {
  // The loop below draws until it hits a free cell, so it would never end on a full board.
  const bool anyFree = std::any_of(Grids.begin(), Grids.end(), [](const auto& c) { return c && !c->IsOwned(); });
  if (!anyFree) return;
  for (;;) {
    const int index = Engine::Random::Range(0, int(Grids.size()));
    if (Grids[size_t(index)] && !Grids[size_t(index)]->IsOwned()) {
      Step(index, false);
      return;
    }
  }
}

void Tris::check(bool isPlayer) {
  for (const auto& line : Lines) {
    if (!line || !line->Line) continue;
    // all_of is true for an empty list, hence the separate test for a line without points.
    const bool won = !line->Points.empty() && std::all_of(line->Points.begin(), line->Points.end(), [&](int p) {
      return p >= 0 && p < int(Grids.size()) && Grids[size_t(p)] && Grids[size_t(p)]->IsOwnedBy(isPlayer);
    });
    if (!won) continue;
    isSteping = true;
    PlaySfx(isPlayer ? acXWin : acOWin);
    fadeIn(*line->Line, isPlayer ? XColor : OColor, kFadeSeconds).OnComplete([self = Engine::Ref<Tris>(this)] {
      if (self) self->StartTris(true);
    });
    // One move can complete two lines; stopping at the first starts a single fade and a single
    // restart.
    return;
  }
  const bool full = std::all_of(Grids.begin(), Grids.end(), [](const auto& c) { return c && c->IsOwned(); });
  if (full) {
    PlaySfx(acDraw);
    StartTris(true);
  } else if (isPlayer) {
    ComputerStep();
  }
}

}  // namespace Kestrune::Game
