// Sections: [Life] start and restart · [Moves] swipes and the tiles following the board · [Undo] ·
// [Input] drags and keys · [Display] score, undo button and the game-over panel
#include "game/block2048/BlockItemManager.h"

#include <cmath>
#include <utility>

#include "effect/EffectManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "plugin/security/PlayerPrefsAES.h"

namespace Kestrune::Game {

using Engine::Format;
using Engine::Log::Debug;

namespace {

Cell cellOf(const std::array<int32_t, 2>& position) { return {position[0], position[1]}; }

}  // namespace

// ---- [Life] ----

void BlockItemManager::Start() {
  // A damaged entry reads as 0, so the next score written replaces it.
  bestScore_ = std::max(0, Plugin::Security::PlayerPrefsAES::GetInt(kBestScoreKey, 0));
  GameStart();
}

void BlockItemManager::GameStart() {
  board_.Clear();
  lastMaxValue = 2;  // per game, so the record sound and effect come back in every new game
  touchBegin = false;
  // Also stops a game-over wait left from the previous game, which would otherwise open the panel
  // over the new one.
  hideGameOver();
  clearGrid();
  // The wells are not stored in blocks_, so moves and undo leave them alone; clearGrid finds them
  // as children of the grid. They are made before the numbered tiles so that those are drawn on
  // top.
  for (int x = 0; x < BlockBoard::GRID_SIZE; ++x)
    for (int y = 0; y < BlockBoard::GRID_SIZE; ++y) createBlock(0, {x, y});  // the empty wells stay put
  // The two opening tiles are not recorded: they belong to no move, so there is nothing to undo
  // yet.
  for (int i = 0; i < 2; ++i)
    if (const auto cell = board_.RandomNumber(false)) block(*cell) = createBlock(board_.Value(*cell), *cell);
  showScore();
  refreshUI();
}

void BlockItemManager::SetBoard(const BlockBoard::Values& values) {
  board_.Clear();
  hideGameOver();
  for (int x = 0; x < BlockBoard::GRID_SIZE; ++x)
    for (int y = 0; y < BlockBoard::GRID_SIZE; ++y) {
      Engine::Ref<BlockItem_2048>& tile = block({x, y});
      // Only tiles held in blocks_ go back, so the wells laid by GameStart stay where they are.
      if (BlockItem_2048* shown = tile.get()) returnTile(*shown);
      const int32_t value = values[size_t(x)][size_t(y)];
      board_.blockValues[size_t(x)][size_t(y)] = value;
      tile = value != 0 ? createBlock(value, {x, y}) : nullptr;
    }
  showScore();
  refreshUI();
}

// Tiles belong to the effect pool: they go back to it rather than being destroyed behind its back.
void BlockItemManager::clearGrid() {
  // This only drops the references; the search below returns the tiles themselves, including the
  // wells and merged tiles still sliding, which blocks_ does not hold.
  blocks_ = {};
  if (!grid) return;
  for (BlockItem_2048* tile : grid->gameObject().GetComponentsInChildren<BlockItem_2048>()) returnTile(*tile);
}

// Gives null when the tile cannot be shown. Callers store that null and check it before use, so
// the board plays on with an empty place in blocks_.
BlockItem_2048* BlockItemManager::createBlock(int32_t value, Cell cell) {
  Effect::EffectManager* effects = Effect::EffectManager::Inst();
  if (!effects || !blockTemplate || !grid) {
    Engine::Log::Error("[Block2048] No effect pool, tile template or grid: the tile is not shown");
    return nullptr;
  }
  Engine::Transform& parent = grid->transform();
  Engine::GameObject* object = effects->PlayEffect(*blockTemplate, parent.Position(), &parent, false);
  auto* tile = object ? object->GetComponent<BlockItem_2048>() : nullptr;
  if (!tile) return nullptr;
  object->transform().SetAsLastSibling();  // a recycled tile may sit under the wells
  tile->InitBlock(value, cell.x, cell.y);
  return tile;
}

void BlockItemManager::returnTile(BlockItem_2048& tile) {
  // Halt comes first: a return still pending from DestoryBlock could otherwise fire after the pool
  // has handed this tile out again.
  tile.Halt();
  if (Effect::EffectManager* effects = Effect::EffectManager::Inst())
    effects->DeSpawn(tile.gameObject());
  else
    Engine::Destroy(&tile.gameObject());
}

BlockItem_2048* BlockItemManager::TileAt(Cell cell) const {
  return blocks_[size_t(cell.x)][size_t(cell.y)].get();
}

// ---- [Moves] ----

void BlockItemManager::Swipe(MoveDirection direction) {
  // A refused move leaves the previous record in operations, so replaying it here would apply that
  // move to the tiles twice.
  if (board_.Move(direction)) showMove(board_.operations);
  showScore();
  // The board already includes the new random tile, which may be the one that closes the last gap.
  if (board_.IsFinished()) startFailure();
  refreshUI();
}

// The board has decided; the tiles replay its record in order.
void BlockItemManager::showMove(const std::vector<Operation>& record) {
  // A 2 sliding from (1, 0) onto a 2 at (0, 0) arrives as three steps: destory releases the
  // standing tile, move brings the other one into the cell, and upgrade replaces it with a 4.
  for (const Operation& op : record) {
    const Cell cell = cellOf(op.Position);
    switch (op.Type) {
      case OperationType::destory:
        if (BlockItem_2048* tile = block(cell).get()) tile->DestoryBlock();
        // The cell is emptied at once, though the tile is still animating, so the move that
        // follows can take the place.
        block(cell) = nullptr;
        break;
      case OperationType::move: {
        const Cell to{op.TargetPosition[0], op.TargetPosition[1]};
        block(to) = block(cell);
        block(cell) = nullptr;
        if (BlockItem_2048* tile = block(to).get()) tile->MoveBlock(to.x, to.y);
        break;
      }
      // The record holds the value before the merge, hence the doubling.
      case OperationType::upgrade: showMerge(cell, op.TargetPosition[0] * 2); break;
      case OperationType::create:
        // A create step carries no value. It is the last step of a move, so the board still holds
        // the value to show.
        block(cell) = createBlock(board_.Value(cell), cell);
        PlaySfx(ac_pop);
        break;
    }
  }
}

// The tile that slid in vanishes with the one it met, and a new tile of their sum pops up in their place.
void BlockItemManager::showMerge(Cell cell, int32_t value) {
  if (BlockItem_2048* mover = block(cell).get()) mover->DestoryBlock();
  BlockItem_2048* merged = createBlock(value, cell);
  block(cell) = merged;
  // The first merge of a game makes 4, which beats the starting 2 and counts as a record; a second
  // 4 gets the ordinary sound. An undo does not lower lastMaxValue, so repeating a record merge is
  // ordinary too.
  if (value > lastMaxValue) {
    lastMaxValue = value;
    PlaySfx(ac_newMerge);
    Effect::EffectManager* effects = Effect::EffectManager::Inst();
    if (effects && effectTemplate && merged && grid)
      effects->PlayEffect(*effectTemplate, merged->transform().Position(), grid->transform().Parent(), false);
  } else {
    PlaySfx(ac_merge);
  }
  Vibrate(kMergeVibration);
}

// ---- [Undo] ----

void BlockItemManager::UseUndoProp() {
  // Checked before the video, so none is offered when there is no move to take back. The undo
  // itself runs in the callback and applies to whatever move is recorded by then.
  if (!board_.CanUndo()) return;
  ShowRewardedVideo(kUndoPlacement, this, [this] { undo(); });
}

void BlockItemManager::undo() {
  const std::vector<Operation> undone = board_.Undo();
  if (undone.empty()) return;  // a second video for the same move
  // Undo returns the steps in recorded order, so the tiles walk them backward as the board did.
  // For a merge into 4, the merged tile is set back to 2 and slides to where the mover came from,
  // then a new 2 is created in the cell it left.
  for (auto it = undone.rbegin(); it != undone.rend(); ++it) {
    const Cell cell = cellOf(it->Position);
    switch (it->Type) {
      case OperationType::create:
        if (BlockItem_2048* tile = block(cell).get()) returnTile(*tile);
        block(cell) = nullptr;
        break;
      case OperationType::destory: block(cell) = createBlock(it->TargetPosition[0], cell); break;
      case OperationType::upgrade:
        if (BlockItem_2048* tile = block(cell).get()) tile->SetValue(it->TargetPosition[0]);
        break;
      case OperationType::move: {
        const Cell to{it->TargetPosition[0], it->TargetPosition[1]};
        block(cell) = block(to);
        block(to) = nullptr;
        if (BlockItem_2048* tile = block(cell).get()) tile->MoveBlock(cell.x, cell.y);
        break;
      }
    }
  }
  hideGameOver();  // the board has a move again
  showScore();
  refreshUI();
}

// ---- [Input] ----

void BlockItemManager::OnBeginDrag(const Engine::PointerEvent& event) {
  touchBegin = true;
  startPos = event.position;
}

void BlockItemManager::OnDrag(const Engine::PointerEvent& event) {
  if (!touchBegin) return;
  const glm::vec2 d = event.position - startPos;
  // A short drag stays armed and is measured again from the same start on the next event;
  // OnEndDrag drops it if it never gets far enough.
  if (glm::length(d) <= touchDistance) return;
  touchBegin = false;  // one move per drag
  // The longer axis decides, and a tie counts as vertical: (60, 30) is a swipe to the right, (40,
  // 40) a swipe up.
  if (std::abs(d.x) > std::abs(d.y)) {
    Debug(d.x > 0 ? "滑动向右" : "滑动向左");
    Swipe(d.x > 0 ? MoveDirection::Right : MoveDirection::Left);
  } else {
    Debug(d.y > 0 ? "滑动向上" : "滑动向下");
    Swipe(d.y > 0 ? MoveDirection::Up : MoveDirection::Down);
  }
}

void BlockItemManager::OnEndDrag(const Engine::PointerEvent&) { touchBegin = false; }

// Desktop players may rather use the arrow keys.
void BlockItemManager::Update() {
  using Engine::Input;
  // The keys are tested independently, so two pressed in the same frame make two moves, in this
  // order.
  if (Input::GetKeyDown(SDLK_LEFT)) Swipe(MoveDirection::Left);
  if (Input::GetKeyDown(SDLK_RIGHT)) Swipe(MoveDirection::Right);
  if (Input::GetKeyDown(SDLK_UP)) Swipe(MoveDirection::Up);
  if (Input::GetKeyDown(SDLK_DOWN)) Swipe(MoveDirection::Down);
}

// ---- [Display] ----

void BlockItemManager::showScore() {
  // The best score only rises and is written only when it does. With a best of 100, reaching 120
  // stores 120, and an undo back to 104 leaves it there.
  if (board_.currentScore > bestScore_) {
    bestScore_ = board_.currentScore;
    Plugin::Security::PlayerPrefsAES::SetInt(kBestScoreKey, bestScore_);
  }
  if (txtScoreLabel) txtScoreLabel->SetText(Format("{0}", board_.currentScore));
  if (txtBestLabel) txtBestLabel->SetText(Format("{0}", bestScore_));
}

void BlockItemManager::refreshUI() {
  const bool on = board_.isUndo;
  if (imgBtnUndo) {
    imgBtnUndo->SetColor(on ? colorBtnUndoYellow : colorBtnUndoBlack);
    if (auto* button = imgBtnUndo->GetComponent<Engine::UI::Button>()) button->SetInteractable(on);
  }
  if (imgBtnUndoIcon) imgBtnUndoIcon->SetColor(on ? Engine::Color(1.0f) : colorBtnUnodoIconBlack);
}

bool BlockItemManager::IsGameOverShown() const { return GameOver && GameOver->gameObject().ActiveSelf(); }

void BlockItemManager::startFailure() {
  // Every swipe on a finished board lands here, even a refused one. A nonzero failure_ means the
  // wait is running; after that the active panel itself blocks a second start.
  if (failure_ != 0 || IsGameOverShown()) return;  // already on its way
  failure_ = Engine::Delay(this, kGameOverDelay, [this] {
    // The wait is over, so its id is cleared; otherwise hideGameOver would try to stop a finished
    // routine.
    failure_ = 0;
    if (!GameOver) return;
    GameOver->gameObject().SetActive(true);
    Engine::UI::DOFade(*GameOver, 1.0f, kGameOverFade).SetEase(Engine::Ease::Linear);
  });
}

// Works at any stage: during the wait, in the middle of the fade or with the panel fully shown.
void BlockItemManager::hideGameOver() {
  if (failure_ != 0) Engine::StopRoutine(failure_);
  failure_ = 0;
  if (!GameOver) return;
  // A fade still running would raise the alpha again after it is set to 0, and the next fade has
  // to start from 0.
  Engine::TweenManager::Instance().Kill(GameOver.get());
  GameOver->SetAlpha(0.0f);
  GameOver->gameObject().SetActive(false);
}

}  // namespace Kestrune::Game
