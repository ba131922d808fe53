// The 2048 toy's controller, on the board: it reads swipes (and the arrow keys), lets BlockBoard decide the
// move and has the pooled tiles follow the board's record, with the sounds, the record effect and a short
// buzz on merges. It keeps the score pills, the undo button (one move back for a rewarded video) and the
// game-over panel. Leaving the scene loses the board; the best score is kept in the encrypted preferences.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ToyInstance.h"
#include "game/block2048/BlockBoard.h"
#include "game/block2048/BlockItem_2048.h"

namespace Kestrune::Game {

class BlockItemManager : public ToyInstance<BlockItemManager>, public Engine::IPointerHandler {
 public:
  static constexpr const char* kUndoPlacement = "BlockItem_2024";
  static constexpr int kMergeVibration = 10;   // milliseconds
  static constexpr int kGameOverDelay = 600;   // milliseconds
  static constexpr float kGameOverFade = 0.3f;
  static constexpr const char* kBestScoreKey = "Block2048_BestScore";

  // The same as Inst(), under the name the scene's pieces have always used.
  static BlockItemManager* Instance() { return Inst(); }

  // Set by the scene.
  std::string ac_newMerge = "Audio/Block2048_NewMerge";
  std::string ac_merge = "Audio/Block2048_Merge";
  std::string ac_pop;
  Engine::Ref<Engine::UI::RectTransform> grid;     // parent of every tile, its origin at cell (0, 0)'s corner
  Engine::GameObject* blockTemplate = nullptr;      // templates live for the process
  Engine::GameObject* effectTemplate = nullptr;
  Engine::Ref<Engine::UI::Text> txtScoreLabel;
  Engine::Ref<Engine::UI::Text> txtBestLabel;
  Engine::Ref<Engine::UI::Image> imgBtnUndo;        // carries the undo button
  Engine::Ref<Engine::UI::Image> imgBtnUndoIcon;
  Engine::Ref<Engine::UI::CanvasGroup> GameOver;

  int32_t lastMaxValue = 2;  // the highest value a merge made this game
  bool touchBegin = false;
  glm::vec2 startPos{0.0f};  // screen pixels
  float touchDistance = 50.0f;
  static constexpr Engine::Color colorBtnUndoYellow{1.0f, 174 / 255.0f, 0.0f, 1.0f};
  static constexpr Engine::Color colorBtnUndoBlack{99 / 255.0f, 45 / 255.0f, 38 / 255.0f, 1.0f};
  static constexpr Engine::Color colorBtnUnodoIconBlack{144 / 255.0f, 102 / 255.0f, 95 / 255.0f, 1.0f};

  const BlockBoard& Board() const { return board_; }
  int32_t BestScore() const { return bestScore_; }
  // The tile shown in a cell; null for an empty one.
  BlockItem_2048* TileAt(Cell cell) const;
  bool IsGameOverShown() const;

  void GameStart();
  void GameReStart() { GameStart(); }
  // A swipe: the move, then the score, the end-of-game check and the undo button.
  void Swipe(MoveDirection direction);
  void UseUndoProp();
  // Lays out a given board at score 0 with nothing to undo (replays, tests).
  void SetBoard(const BlockBoard::Values& values);

  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void OnEndDrag(const Engine::PointerEvent& event) override;
  bool TakesDrag() const override { return true; }

 protected:
  void Start() override;
  void Update() override;

 private:
  using Tiles = std::array<std::array<Engine::Ref<BlockItem_2048>, BlockBoard::GRID_SIZE>, BlockBoard::GRID_SIZE>;

  void clearGrid();
  BlockItem_2048* createBlock(int32_t value, Cell cell);
  void returnTile(BlockItem_2048& tile);
  void showMove(const std::vector<Operation>& record);
  void showMerge(Cell cell, int32_t value);
  void undo();
  void showScore();
  void refreshUI();
  void startFailure();
  void hideGameOver();
  Engine::Ref<BlockItem_2048>& block(Cell cell) { return blocks_[size_t(cell.x)][size_t(cell.y)]; }

  BlockBoard board_;
  Tiles blocks_;
  int32_t bestScore_ = 0;
  Engine::RoutineId failure_ = 0;  // the wait before the game-over panel shows
};

}  // namespace Kestrune::Game
