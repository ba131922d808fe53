// WatermelonManager: the controller of the merge-fruit toy. It holds the fruit in hand and the queue of
// coming kinds, takes the finger on the box (press to aim, drag to move, release to drop), makes merged
// fruits and scores them, keeps the undo history and pays out the two video props (undo, clean), and ends
// the game when a fruit stays over the warning line. The scene builder fills its scene fields.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/Picking.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/watermelon/BlockRecord_Watermelon.h"
#include "game/ToyInstance.h"
#include "game/UndoHistory.h"

namespace Kestrune::Engine {
class CameraComponent;
namespace UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Block_Watermelon;
class BlockShowLine_Watermelon;

enum class GameState : int32_t { Ready = 1, Playing = 2, Over = 3 };

class WatermelonManager : public ToyInstance<WatermelonManager>, public Engine::IPointerHandler {
 public:
  static constexpr int kHistoryLimit = 10;
  static constexpr int kQueueLength = 3;
  static constexpr std::array<int, 5> randomBlocks{0, 1, 2, 3, 4};
  static constexpr Engine::Color black{106 / 255.0f, 118 / 255.0f, 126 / 255.0f, 1.0f};
  static constexpr Engine::Color blue{58 / 255.0f, 101 / 255.0f, 115 / 255.0f, 1.0f};

  struct Snapshot {
    std::vector<BlockRecord_Watermelon> blocks;
    int32_t score = 0;
    int32_t currentBlockType = -1;
  };

  // ---- [Filled by the scene] ----
  std::string ac_ClickFruit;
  Engine::Ref<Engine::UI::Text> txtLabScore;
  Engine::Ref<Engine::GameObject> objBlockShow;
  Engine::Ref<BlockShowLine_Watermelon> blockShowLine;
  std::vector<Engine::Ref<Engine::GameObject>> objBlockPreviewList;
  Engine::Ref<Engine::GameObject> objBlocks;
  const Engine::GameObject* blockTemplate = nullptr;
  std::vector<std::shared_ptr<const Engine::Sprite>> blockSpriteLists;
  std::vector<Engine::Ref<Engine::GameObject>> blockTemplatesLists;
  Engine::Ref<Engine::GameObject> tsmBlockTemplateContent;
  Engine::Ref<Engine::GameObject> objWarn;
  const Engine::GameObject* preWarnRing = nullptr;
  const Engine::GameObject* preMergeEffect = nullptr;
  const Engine::GameObject* preMergrRing = nullptr;
  Engine::Ref<Engine::CameraComponent> camera;
  Engine::Ref<Engine::UI::RectTransform> rect_Grid;
  Engine::Ref<Engine::UI::RectTransform> rect_Left;
  Engine::Ref<Engine::UI::RectTransform> rect_Right;
  Engine::Ref<Engine::GameObject> effectContent;
  Engine::Ref<Engine::UI::CanvasGroup> gameOver;
  Engine::Ref<Engine::UI::Image> imgUndo;
  Engine::Ref<Engine::UI::Image> imgClean;

  // ---- [State] ----
  GameState gameState = GameState::Ready;
  int32_t currentBlockType = -1;
  std::vector<int32_t> nextBlockTypes;
  int32_t currentScore = 0;
  int32_t maxBlockType = 0;
  bool isShowBlockTween = false;
  UndoHistory<Snapshot> lastBlock{kHistoryLimit};
  float minX = 0.0f;
  float maxX = 0.0f;

  // Kinds of fruit there are (one per sprite); the largest never merges.
  int BlockKindCount() const { return int(blockSpriteLists.size()); }
  static Engine::Color GetColorByType(int blockType);

  void GameRestart();
  void UndoPropUI();
  void CleanPropUI();
  void UndoProp();
  void CleanProp();
  bool CanUndoProp() const { return lastBlock.CanUndo(); }
  bool CanCleanProp() const;
  void Refresh();

  Block_Watermelon* CreateBlock(int blockType, glm::vec3 position, bool can_scale);
  void AddScore(int score);
  void GameOver();
  void PlayMergeRing(glm::vec3 position, int blockType, float radius);
  // Two fruits of blockType met at point (local to the fruits' parent): the merged fruit follows shortly.
  void OnBlocksMerged(int blockType, glm::vec3 point);

  // The fruits in the box, first to last, without those already on their way out.
  std::vector<Block_Watermelon*> Blocks() const;

  // The finger on the box.
  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  bool TakesDrag() const override { return true; }

 protected:
  void Start() override;

 private:
  void init();
  void showBlock();
  void setShownKind(int blockType);
  void showPreviews();
  void fillQueue();
  void drop();
  void recordSnapshot();
  void removeAllBlocksAndEffects();
  // The fruit in hand and the previews where their moves end, with those moves stopped.
  void settleHand();
  void settlePreviews();
  // Undo or clean after the game ended: play on.
  void resume();
  Engine::Routine showNextBlock();
  Engine::Routine mergeAfterDelay(int blockType, glm::vec3 point);
  Engine::Routine cleanBlock(Engine::Ref<Block_Watermelon> block, int order);
  Engine::Routine refreshSoon();
  float worldXOf(const Engine::PointerEvent& event) const;
  float clampToWalls(float worldX) const;
  void setHandWorldX(float worldX);
  bool handReady() const;
};

}  // namespace Kestrune::Game
