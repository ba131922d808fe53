// Sections: [Tables] · [Start and restart] · [Hand and previews] · [Finger] · [Fruits and merges] ·
// [History and props] · [Game over]
#include "game/watermelon/WatermelonManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "audio/AudioClipPath.h"
#include "effect/AutoDespawn.h"
#include "effect/EffectManager.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Format.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/Logger.h"
#include "game/ToyKit.h"
#include "game/watermelon/BlockShowLine_Watermelon.h"
#include "game/watermelon/Block_Watermelon.h"
#include "game/watermelon/MergeEffect_Watermelon.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::Ref;

// ---- [Tables] ----

constexpr std::array<glm::ivec3, 11> kColors{{{39, 144, 214},
                                              {255, 67, 26},
                                              {232, 31, 75},
                                              {255, 161, 114},
                                              {255, 204, 35},
                                              {182, 58, 98},
                                              {255, 145, 0},
                                              {248, 52, 38},
                                              {255, 214, 0},
                                              {173, 205, 0},
                                              {0, 143, 0}}};

// Where the fruit in hand hangs, local to its parent; drags change x alone.
constexpr glm::vec3 kHandRest{0.0f, 375.0f, 0.0f};
// 50 to the right of and 70 above the rest place, so the next fruit glides down and left into the
// hand.
constexpr glm::vec3 kHandEntry{50.0f, 445.0f, 0.0f};
constexpr float kPreviewGap = 140.0f;
constexpr int kMergeDelayMs = 70;
constexpr int kShowDelayMs = 500;
// Both the stagger between cleaned fruits and the pause between a fruit's burst and its shrinking.
constexpr float kCleanStep = 0.1f;
constexpr int kLargestCleaned = 3;  // kinds 0 to 3 go with the clean prop
constexpr float kPlaneDistance = 100.0f;

std::string vectorText(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
  return text;
}

int32_t rounded(float value) { return int32_t(Plugin::Util::Utility::RoundHalfEven(double(value))); }

// Draws a place in randomBlocks, not a kind, so a kind listed twice there comes up twice as often.
// The table must not be empty.
int randomKind() {
  const auto& kinds = WatermelonManager::randomBlocks;
  return kinds[size_t(Engine::Random::Range(0, int(kinds.size())))];
}

// The children are named after their kind's number. A name that matches none hides them all, save
// the one in alsoKeep, which the hand uses for its guide line.
void showOnlyChild(GameObject& parent, const std::string& name, const char* alsoKeep = nullptr) {
  Engine::Transform& t = parent.transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    child.SetActive(child.Name() == name || (alsoKeep && child.Name() == alsoKeep));
  }
}

// Hidden first because destruction waits for the end of the frame, and until then the object would
// still be drawn and found by loops that look for active children.
void hideAndDestroy(GameObject& object) {
  object.SetActive(false);
  Engine::Destroy(&object);
}

}  // namespace

// Kinds 0 to 10 have a colour of their own; other values, -1 included, give white.
Engine::Color WatermelonManager::GetColorByType(int blockType) {
  if (blockType < 0 || blockType >= int(kColors.size())) return Engine::Color(1.0f);
  const glm::ivec3 c = kColors[size_t(blockType)];
  return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f};
}

// ---- [Start and restart] ----

void WatermelonManager::Start() {
  // The limits stand 50 units inside either edge: a grid 600 wide gives -250 and 250.
  const float width = rect_Grid ? rect_Grid->Size().x : 0.0f;
  minX = 50.0f - width / 2.0f;
  maxX = width / 2.0f - 50.0f;
  // The markers carry the limits into world space: clampToWalls reads their world positions, not
  // minX and maxX.
  for (auto [marker, x] : {std::pair{rect_Left.get(), minX}, std::pair{rect_Right.get(), maxX}}) {
    if (!marker) continue;
    glm::vec3 p = marker->transform().LocalPosition();
    p.x = x;
    marker->transform().SetLocalPosition(p);
  }
  Framework::Logger::LogDebug("maxX:{0}", maxX);

  // Builds the templates from one model when none were assigned. A template's index is its kind,
  // so the order of blockSpriteLists sets the order of merging.
  if (blockTemplatesLists.empty() && blockTemplate && tsmBlockTemplateContent) {
    for (size_t kind = 0; kind < blockSpriteLists.size(); ++kind) {
      GameObject* copy = Engine::Instantiate(*blockTemplate, &tsmBlockTemplateContent->transform());
      copy->SetName(std::to_string(kind));
      auto* image = copy->GetComponent<Engine::UI::Image>();
      auto* rect = Engine::UI::RectOf(copy->transform());
      if (image && rect) {
        // Measured before the new sprite resizes the rectangle: a radius of 40 on a picture 100
        // wide becomes 60 on one 150 wide.
        const float before = rect->Size().x;
        image->SetSprite(blockSpriteLists[kind]);
        image->SetNativeSize();
        // The collider keeps its share of the picture.
        if (auto* body = copy->GetComponent<Engine::CircleCollider2D>(); body && before > 0.0f)
          body->SetRadius(body->Radius() * rect->Size().x / before);
      }
      blockTemplatesLists.emplace_back(copy);
    }
  }
  GameRestart();
}

void WatermelonManager::GameRestart() {
  // First of all, so that no delayed merge or clean can act on the emptied box and no waiting hand
  // can appear.
  Engine::StopRoutines(this);
  removeAllBlocksAndEffects();
  // The -1 makes init draw a fresh fruit for the hand.
  currentBlockType = -1;
  currentScore = 0;
  nextBlockTypes.clear();
  lastBlock.Clear();
  if (Engine::UI::CanvasGroup* panel = gameOver.get()) {
    // A fade still running would raise the alpha again after it is set to 0.
    Engine::TweenManager::Instance().Kill(panel);
    panel->gameObject().SetActive(false);
    panel->SetAlpha(0.0f);
  }
  settleHand();
  settlePreviews();
  init();
  Refresh();
}

void WatermelonManager::init() {
  gameState = GameState::Ready;
  // Adds nothing, but writes the current score to its label.
  AddScore(0);
  if (objBlockShow) objBlockShow->SetActive(false);
  isShowBlockTween = false;
  // A merge yields at least kind 1, so the first one in a game counts as a new largest fruit.
  maxBlockType = 0;
  if (currentBlockType == -1) currentBlockType = randomKind();
  showBlock();
  // The queue must be full before showPreviews reads it.
  fillQueue();
  showPreviews();
}

// ---- [Hand and previews] ----

void WatermelonManager::fillQueue() {
  while (int(nextBlockTypes.size()) < kQueueLength) nextBlockTypes.push_back(randomKind());
}

void WatermelonManager::showBlock() {
  if (!objBlockShow) return;
  objBlockShow->SetActive(true);
  setShownKind(currentBlockType);
}

void WatermelonManager::setShownKind(int blockType) {
  if (!objBlockShow) return;
  showOnlyChild(*objBlockShow, std::to_string(blockType), "Line");
  if (BlockShowLine_Watermelon* line = blockShowLine.get()) line->SetColor(GetColorByType(blockType));
}

void WatermelonManager::showPreviews() {
  for (size_t i = 0; i < objBlockPreviewList.size() && i < nextBlockTypes.size(); ++i)
    if (GameObject* preview = objBlockPreviewList[i].get()) showOnlyChild(*preview, std::to_string(nextBlockTypes[i]));
}

// Ends a flight or fade of the hand wherever it is and puts it at rest, fully visible. The guide's
// fade is settled too, since showNextBlock starts it from 0.
void WatermelonManager::settleHand() {
  GameObject* hand = objBlockShow.get();
  if (!hand) return;
  Engine::DOKill(hand->transform());
  hand->transform().SetLocalPosition(kHandRest);
  for (Engine::UI::CanvasGroup* group :
       {hand->GetComponent<Engine::UI::CanvasGroup>(),
        blockShowLine ? blockShowLine->GetComponent<Engine::UI::CanvasGroup>() : nullptr}) {
    if (!group) continue;
    Engine::TweenManager::Instance().Kill(group);
    group->SetAlpha(1.0f);
  }
}

// Puts the previews at -140, 0 and 140, full size, in list order.
void WatermelonManager::settlePreviews() {
  for (size_t i = 0; i < objBlockPreviewList.size(); ++i) {
    GameObject* preview = objBlockPreviewList[i].get();
    if (!preview) continue;
    Engine::DOKill(preview->transform());
    preview->transform().SetLocalPosition({-kPreviewGap + kPreviewGap * float(i), 0.0f, 0.0f});
    preview->transform().SetLocalScale(glm::vec3(1.0f));
  }
  // Cleared by hand, because the tween whose completion normally clears it may just have been
  // killed.
  isShowBlockTween = false;
}

Engine::Routine WatermelonManager::showNextBlock() {
  co_await Engine::Delay(kShowDelayMs);
  GameObject* hand = objBlockShow.get();
  // Asked after the wait, since the game may have ended during it; the hand must then stay hidden.
  if (!hand || gameState == GameState::Over) co_return;
  hand->SetActive(true);
  Engine::DOLocalMove(hand->transform(), kHandRest, 0.25f).SetEase(Engine::Ease::OutSine);
  if (auto* group = hand->GetComponent<Engine::UI::CanvasGroup>())
    Engine::UI::DOFade(*group, 1.0f, 0.2f).SetEase(Engine::Ease::OutSine);
  if (auto* lineGroup = blockShowLine ? blockShowLine->GetComponent<Engine::UI::CanvasGroup>() : nullptr) {
    // The guide starts to show 0.2 s after the hand and is full at 0.5 s, by when the hand has
    // finished its 0.25 s move.
    lineGroup->SetAlpha(0.0f);
    Engine::UI::DOFade(*lineGroup, 1.0f, 0.3f).SetDelay(0.2f).SetEase(Engine::Ease::OutSine);
  }
}

// ---- [Finger] ----

bool WatermelonManager::handReady() const {
  // After a drop the hand is back at 0.5 s, but the last preview grows until 0.85 s (0.6 delay
  // plus 0.25), and input waits for that too.
  return objBlockShow && objBlockShow->ActiveSelf() && !isShowBlockTween;
}

float WatermelonManager::worldXOf(const Engine::PointerEvent& event) const {
  if (const Engine::CameraComponent* eye = camera.get())
    return eye->ScreenToWorldPoint({event.position, kPlaneDistance}).x;
  // Without a camera the screen position serves as the world position.
  return event.position.x;
}

float WatermelonManager::clampToWalls(float worldX) const {
  if (!rect_Left || !rect_Right) return worldX;
  // Needs the left marker at or left of the right one, as std::clamp requires ordered bounds.
  return std::clamp(worldX, rect_Left->transform().Position().x, rect_Right->transform().Position().x);
}

// Callers must have passed handReady, which ensures the hand exists. Height and depth stay as they
// are.
void WatermelonManager::setHandWorldX(float worldX) {
  glm::vec3 p = objBlockShow->transform().Position();
  p.x = worldX;
  objBlockShow->transform().SetPosition(p);
}

void WatermelonManager::OnPointerDown(const Engine::PointerEvent& event) {
  if (gameState == GameState::Over) return;
  // The first press starts the game even if the hand is not ready; drags and releases act only
  // while Playing.
  if (gameState == GameState::Ready) gameState = GameState::Playing;
  if (!handReady()) return;
  // Held to the walls like a drag: a press beside the box would otherwise drop the fruit outside it.
  setHandWorldX(clampToWalls(worldXOf(event)));
  PlaySfx(ac_ClickFruit);
}

void WatermelonManager::OnBeginDrag(const Engine::PointerEvent& event) {
  Framework::Logger::LogDebug("OnBeginDrag");
  Framework::Logger::LogDebug("position:" + vectorText({event.position, 0.0f}));
}

void WatermelonManager::OnDrag(const Engine::PointerEvent& event) {
  if (gameState != GameState::Playing || !handReady()) return;
  setHandWorldX(clampToWalls(worldXOf(event)));
  Framework::Logger::LogDebug("position1:" + vectorText(objBlockShow->transform().LocalPosition()));
}

void WatermelonManager::OnPointerUp(const Engine::PointerEvent&) {
  if (gameState != GameState::Playing || !handReady()) return;
  drop();
}

// Lets go of the fruit in hand, moves the queue up one and starts the two animations that lead to
// the next turn.
void WatermelonManager::drop() {
  // Taken before the fruit enters the box and before currentBlockType moves on, so an undo lifts
  // this fruit back into the hand.
  recordSnapshot();
  GameObject& hand = *objBlockShow;
  hand.SetActive(false);
  // The hand's local position is used as a local position under objBlocks, so both parents need
  // the same origin and scale.
  CreateBlock(currentBlockType, hand.transform().LocalPosition(), false);
  currentBlockType = nextBlockTypes.front();
  nextBlockTypes.erase(nextBlockTypes.begin());
  // Refilled at once, as the third entry is read below for the last preview.
  fillQueue();

  // The next fruit comes in from the previews' side once this one has gone.
  setShownKind(currentBlockType);
  hand.transform().SetLocalPosition(kHandEntry);
  if (auto* group = hand.GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(0.0f);
  Engine::StartRoutine(this, showNextBlock());

  // The queue slides along: the first preview goes round to the end and grows in with the third kind.
  if (objBlockPreviewList.size() >= size_t(kQueueLength)) {
    isShowBlockTween = true;
    // Keeps the list in queue order: previews A, B, C become B, C, A. B and C already show the
    // right kinds and just slide one gap left.
    std::rotate(objBlockPreviewList.begin(), objBlockPreviewList.begin() + 1, objBlockPreviewList.end());
    for (int i = 0; i < 2; ++i)
      if (GameObject* preview = objBlockPreviewList[size_t(i)].get())
        Engine::DOLocalMove(preview->transform(), {-kPreviewGap + kPreviewGap * float(i), 0.0f, 0.0f}, 0.25f)
            .SetEase(Engine::Ease::OutSine)
            .SetDelay(0.5f);
    if (GameObject* last = objBlockPreviewList[2].get()) {
      last->transform().SetLocalPosition({kPreviewGap, 0.0f, 0.0f});
      last->transform().SetLocalScale(glm::vec3(0.0f));
      // Its kind changes while its scale is 0, so the switch is not seen.
      showOnlyChild(*last, std::to_string(nextBlockTypes[2]));
      const Ref<WatermelonManager> self(this);
      Engine::DOScale(last->transform(), 1.0f, 0.25f)
          .SetEase(Engine::Ease::OutSine)
          .SetDelay(0.6f)
          .OnComplete([self] {
            // From here handReady can accept a press again.
            if (self) self->isShowBlockTween = false;
          });
    }
  }
  Refresh();
}

// ---- [Fruits and merges] ----

std::vector<Block_Watermelon*> WatermelonManager::Blocks() const {
  // Returned as a separate list, so callers can remove fruits while walking it.
  std::vector<Block_Watermelon*> blocks;
  if (!objBlocks) return blocks;
  const Engine::Transform& parent = objBlocks->transform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    GameObject& child = parent.GetChild(i)->gameObject();
    if (!child.ActiveSelf()) continue;  // removed this frame, destroyed at its end
    if (auto* block = child.GetComponent<Block_Watermelon>()) blocks.push_back(block);
  }
  return blocks;
}

// Serves drops and merges alike; can_scale marks a merge, with its swelling and burst. A kind
// without a template gives nullptr, so a merge past the last kind puts nothing in the box, though
// mergeAfterDelay still scores it.
Block_Watermelon* WatermelonManager::CreateBlock(int blockType, glm::vec3 position, bool can_scale) {
  if (blockType < 0 || blockType >= int(blockTemplatesLists.size()) || !blockTemplatesLists[size_t(blockType)] ||
      !objBlocks)
    return nullptr;
  GameObject* copy = Engine::Instantiate(*blockTemplatesLists[size_t(blockType)], &objBlocks->transform());
  copy->transform().SetLocalPosition({position.x, position.y, 0.0f});
  auto* block = copy->GetComponent<Block_Watermelon>();
  const float angle = objBlockShow ? objBlockShow->transform().LocalEulerAngles().z : 0.0f;
  if (block) block->Init(blockType, angle);
  if (can_scale) {
    // OutBack carries the scale a little past 1 before it settles.
    copy->transform().SetLocalScale(glm::vec3(0.3f));
    Engine::DOScale(copy->transform(), 1.0f, 0.15f).SetEase(Engine::Ease::OutBack);
    if (preMergeEffect && effectContent) {
      GameObject* burst = Engine::Instantiate(*preMergeEffect, &effectContent->transform());
      burst->transform().SetPosition(copy->transform().Position());
      if (auto* effect = burst->GetComponent<MergeEffect_Watermelon>()) {
        effect->SetBlockType(blockType, true);
        effect->StartPlay();
      }
    }
  }
  // One more fruit may be what makes the clean prop usable.
  Refresh();
  return block;
}

// The point is local to the fruits' parent, as CreateBlock takes it. The routine belongs to the
// manager, so a restart or an undo cancels a merge still waiting.
void WatermelonManager::OnBlocksMerged(int blockType, glm::vec3 point) {
  Engine::StartRoutine(this, mergeAfterDelay(blockType, point));
}

Engine::Routine WatermelonManager::mergeAfterDelay(int blockType, glm::vec3 point) {
  co_await Engine::Delay(kMergeDelayMs);
  const int merged = blockType + 1;
  CreateBlock(merged, point, true);
  // Two fruits of kind 0 give 1 point, of kind 1 give 4, of kind 4 give 13.
  AddScore(3 * blockType + 1);
  // Compares with the largest fruit merged in this game; dropped fruits do not count.
  if (merged > maxBlockType) {
    maxBlockType = merged;
    PlaySfx(Audio::AudioClipPath::NewMerge);
  } else {
    PlaySfx(Audio::AudioClipPath::Merge);
  }
  Vibrate(10);
}

void WatermelonManager::AddScore(int score) {
  currentScore += score;
  if (Engine::UI::Text* text = txtLabScore.get()) text->SetText(std::to_string(currentScore));
}

void WatermelonManager::PlayMergeRing(glm::vec3 position, int blockType, float radius) {
  if (!preMergrRing || !effectContent) return;
  GameObject* ring =
      Effect::EffectManager::Create().PlayEffect(*preMergrRing, position, &effectContent->transform());
  if (!ring) return;
  auto* image = ring->GetComponent<Engine::UI::Image>();
  // A ring from the pool may still carry the tweens, scale and faded colour of its last use, so
  // all of these are reset before it plays.
  Engine::DOKill(ring->transform());
  if (image) Engine::TweenManager::Instance().Kill(image);
  ring->transform().SetLocalScale(glm::vec3(1.0f));
  // The value becomes the ring's full width and height, which the scale tween then doubles.
  if (auto* rect = Engine::UI::RectOf(ring->transform())) rect->SetSizeDelta({radius, radius});
  Engine::DOScale(ring->transform(), 2.0f, 0.4f);
  if (!image) return;
  image->SetColor(GetColorByType(blockType));
  // The second fade runs from 0 to 0 and so just holds the ring invisible for 0.3 s, 1.1 s in all.
  // The image is the target so that the Kill above finds the sequence when the ring is used again.
  Engine::NewSequence()
      .Append(Engine::UI::DOFade(*image, 0.0f, 0.8f).SetEase(Engine::Ease::OutSine))
      .Append(Engine::UI::DOFade(*image, 0.0f, 0.3f).SetEase(Engine::Ease::InSine))
      .SetTarget(image);
}

void WatermelonManager::removeAllBlocksAndEffects() {
  for (Block_Watermelon* block : Blocks()) block->Remove();
  if (!effectContent) return;
  // Collected before any is sent away, as returning one to the pool may change the children being
  // walked.
  std::vector<GameObject*> effects;
  const Engine::Transform& parent = effectContent->transform();
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (GameObject& child = parent.GetChild(i)->gameObject(); child.ActiveSelf()) effects.push_back(&child);
  for (GameObject* effect : effects) {
    // Record rings belong to the effect pool: they go back to it rather than away.
    Effect::EffectManager* pool = Effect::EffectManager::Inst();
    if (pool && effect->GetComponent<Effect::AutoDespawn>()) {
      pool->DeSpawn(*effect);
    } else {
      hideAndDestroy(*effect);
    }
  }
}

// ---- [History and props] ----

void WatermelonManager::recordSnapshot() {
  // The queue is not stored: UndoProp rebuilds it by putting the fruit in hand back at its front.
  Snapshot snapshot;
  for (const Block_Watermelon* block : Blocks()) {
    const Engine::Transform& t = block->transform();
    snapshot.blocks.push_back({block->blockType,
                               {rounded(t.LocalPosition().x), rounded(t.LocalPosition().y)},
                               rounded(t.LocalEulerAngles().z)});
  }
  Framework::Logger::LogDebug("count:{0}", snapshot.blocks.size());
  snapshot.score = currentScore;
  snapshot.currentBlockType = currentBlockType;
  lastBlock.Push(std::move(snapshot));
}

// Wants at least four fruits in the box, of which one or more is of kind 0 to 3.
bool WatermelonManager::CanCleanProp() const {
  const std::vector<Block_Watermelon*> blocks = Blocks();
  return blocks.size() >= 4 && std::any_of(blocks.begin(), blocks.end(), [](const Block_Watermelon* b) {
           return b->blockType >= 0 && b->blockType <= kLargestCleaned;
         });
}

void WatermelonManager::UndoPropUI() {
  ShowRewardedVideo("Watermelon_Undo", this, [this] {
    UndoProp();
    // Started after UndoProp, which stops this manager's routines and would stop this one too.
    Engine::StartRoutine(this, refreshSoon());
  });
}

void WatermelonManager::CleanPropUI() {
  ShowRewardedVideo("Watermelon_Clean", this, [this] {
    CleanProp();
    // The fruits are still shrinking at this refresh; cleanBlock refreshes again as each one goes.
    Engine::StartRoutine(this, refreshSoon());
  });
}

Engine::Routine WatermelonManager::refreshSoon() {
  co_await Engine::Seconds(0.1f);
  Refresh();
}

// Goes back one drop: the box, the score and the hand come from the snapshot, while the fruit now
// in hand returns to the queue.
void WatermelonManager::UndoProp() {
  const std::optional<Snapshot> step = lastBlock.Pop();
  if (!step) return;
  const Snapshot& snapshot = *step;

  // Merges on their way and the fruit flying in belong to the board being replaced.
  Engine::StopRoutines(this);
  removeAllBlocksAndEffects();
  for (const BlockRecord_Watermelon& record : snapshot.blocks) {
    // A record whose kind has no template is left out and the rest are still restored.
    if (record.BlockType < 0 || record.BlockType >= int(blockTemplatesLists.size())) continue;
    const GameObject* tpl = blockTemplatesLists[size_t(record.BlockType)].get();
    if (!tpl || !objBlocks) continue;
    GameObject* copy = Engine::Instantiate(*tpl, &objBlocks->transform());
    copy->transform().SetLocalPosition({float(record.Pos[0]), float(record.Pos[1]), 0.0f});
    if (auto* block = copy->GetComponent<Block_Watermelon>()) block->Init(record.BlockType, float(record.Angle));
  }
  // AddScore adds to the current score, so it starts from 0 to arrive at the stored one and update
  // the label.
  currentScore = 0;
  AddScore(snapshot.score);
  // Must come before the hand is overwritten. With B in hand, C, D, E queued and A stored, the
  // result is A in hand and B, C, D, E queued. The extra entry is used up by the next drop,
  // because fillQueue only tops up.
  nextBlockTypes.insert(nextBlockTypes.begin(), currentBlockType);
  currentBlockType = snapshot.currentBlockType;
  settleHand();
  settlePreviews();
  showBlock();
  showPreviews();
  // Last, so that resume resets the timers of the restored fruits.
  if (gameState == GameState::Over) resume();
}

void WatermelonManager::CleanProp() {
  if (!CanCleanProp()) return;
  const std::vector<Block_Watermelon*> blocks = Blocks();
  // Counts only the fruits taken, so skipped ones leave no gap in the rhythm.
  int order = 0;
  // Starts from the last child of the box and works back to the first.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    Block_Watermelon* block = *it;
    Engine::Rigidbody2D* body = block->rigidbody2D.get();
    if (block->blockType < 0 || block->blockType > kLargestCleaned) continue;
    if (body && !body->Simulated()) continue;  // already going with an earlier clean
    // Takes the fruit out of the physics while it waits its turn, and marks it for the check above
    // should the prop be used again.
    if (body) body->SetSimulated(false);
    Engine::StartRoutine(this, cleanBlock(block, order++));
  }
  if (gameState == GameState::Over) resume();
}

// The third fruit (order 2) bursts at 0.2 s, starts shrinking at 0.3 s and is gone at 0.8 s. It is
// held by Ref and checked after each wait, since it may be destroyed meanwhile.
Engine::Routine WatermelonManager::cleanBlock(Ref<Block_Watermelon> block, int order) {
  co_await Engine::Seconds(kCleanStep * float(order));
  if (!block) co_return;
  if (preMergeEffect) {
    GameObject* burst =
        Engine::Instantiate(*preMergeEffect, effectContent ? &effectContent->transform() : &transform());
    burst->transform().SetPosition(block->transform().Position());
    if (auto* effect = burst->GetComponent<MergeEffect_Watermelon>()) {
      // No ring here, unlike the burst of a merge.
      effect->SetBlockType(block->blockType, false);
      effect->StartPlay();
    }
  }
  co_await Engine::Seconds(kCleanStep);
  if (!block) co_return;
  const Ref<WatermelonManager> self(this);
  Engine::DOScale(block->transform(), 0.0f, 0.5f).SetEase(Engine::Ease::OutSine).OnComplete([block, self] {
    // Removed before the refresh, which counts the fruits left to decide whether the clean prop
    // stays usable.
    if (block) block->Remove();
    if (self) self->Refresh();
  });
}

// Colours and enables the prop buttons by whether each prop can be used now. Nothing watches the
// box for changes, so code that alters the fruits or the history has to call this.
void WatermelonManager::Refresh() {
  const auto show = [](Engine::UI::Image* image, bool usable) {
    if (!image) return;
    image->SetColor(usable ? blue : black);
    if (auto* button = image->GetComponent<Engine::UI::Button>()) button->SetInteractable(usable);
  };
  show(imgUndo.get(), CanUndoProp());
  show(imgClean.get(), CanCleanProp());
}

// ---- [Game over] ----

void WatermelonManager::GameOver() {
  // Hiding the hand makes handReady false. A showNextBlock still waiting sees the Over state and
  // leaves it hidden.
  if (objBlockShow) objBlockShow->SetActive(false);
  isShowBlockTween = false;
  gameState = GameState::Over;
  if (Engine::UI::CanvasGroup* panel = gameOver.get()) {
    panel->gameObject().SetActive(true);
    // Fades in from the alpha of 0 that GameRestart and resume leave behind.
    Engine::UI::DOFade(*panel, 1.0f, 0.3f).SetEase(Engine::Ease::Linear);
  }
}

// Takes the game on after an undo or a clean, with score, queue and history untouched.
void WatermelonManager::resume() {
  gameState = GameState::Playing;
  if (Engine::UI::CanvasGroup* panel = gameOver.get()) {
    // Killed before the alpha is set, or a fade in progress would bring the panel's alpha back up.
    Engine::TweenManager::Instance().Kill(panel);
    panel->SetAlpha(0.0f);
    panel->gameObject().SetActive(false);
  }
  // Timers stood still while the game was over: each fruit gets its full grace again.
  for (Block_Watermelon* block : Blocks()) block->ResetOverTime();
  // The game may have ended while the hand was flying in, so it is settled first and then shown
  // with the kind it held.
  settleHand();
  showBlock();
}

}  // namespace Kestrune::Game
