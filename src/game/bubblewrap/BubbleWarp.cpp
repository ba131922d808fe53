/*
 * Turns presses into pops and pops into sheet changes. A pointer event reaches an item's Break,
 * which marks it, swaps its look and reports to the BubbleWarp instance; AddCount then asks the
 * current sheet whether it is all broken. If so, that sheet slides out to the left while another,
 * picked at random, is reset and slides in from the right. An item reports once until ResetItem
 * makes it whole again, so Count rises by one per pop.
 */
#include "game/bubblewrap/BubbleWarp.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [BubbleWarpGroup] ----

void BubbleWarpGroup::Awake() {
  if (!Bubbles.empty()) return;
  for (BubbleWarpItem* item : gameObject().GetComponentsInChildren<BubbleWarpItem>(true)) Bubbles.emplace_back(item);
}

void BubbleWarpGroup::ResetGroup() {
  // A sheet can be picked again while its slide out is still running, and that tween would go on
  // moving it after the reset.
  Engine::DOKill(transform());
  for (const auto& bubble : Bubbles)
    if (bubble) bubble->ResetItem();
  glm::vec3 at = transform().Position();
  at.x = BubbleWarp::kSheetWaiting;
  transform().SetPosition(at);
}

bool BubbleWarpGroup::AllBroken() const {
  for (const auto& bubble : Bubbles)
    if (bubble && !bubble->isBreak) return false;
  return true;
}

// ---- [BubbleWarpItem] ----

void BubbleWarpItem::Awake() {
  if (!mSprite) mSprite = gameObject().GetComponent<Engine::SpriteRenderer>();
}

void BubbleWarpItem::ResetItem() {
  isBreak = false;
  if (mSprite && !Normals.empty()) mSprite->sprite = Normals[size_t(Engine::Random::Range(0, int(Normals.size())))];
}

void BubbleWarpItem::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) isMouseDown = true;
  if (Engine::Input::GetMouseButtonUp(0)) isMouseDown = false;
}

void BubbleWarpItem::OnPointerDown(const Engine::PointerEvent&) { Break(); }

void BubbleWarpItem::OnPointerEnter(const Engine::PointerEvent&) {
  // Pointer events run before the updates, so the press of this very frame counts as held too.
  if (isMouseDown || Engine::Input::GetMouseButton(0)) Break();
}

void BubbleWarpItem::Break() {
  if (isBreak) return;
  // Set before AddCount, which checks the whole sheet: otherwise the last bubble would still count
  // as whole and the sheet would not be changed.
  isBreak = true;
  if (!Breaks.empty()) {
    // One index picks both look and sound, so acBreaks has to follow the order of Breaks.
    const int a = Engine::Random::Range(0, int(Breaks.size()));
    if (mSprite) mSprite->sprite = Breaks[size_t(a)];
    if (size_t(a) < acBreaks.size()) PlaySfx(acBreaks[size_t(a)]);
  }
  Vibrate(15);
  if (BubbleWarp* game = BubbleWarp::Inst()) game->AddCount();
}

// ---- [BubbleWarp] ----

void BubbleWarp::Start() {
  Count = 0;
  showCount();
  for (const auto& group : BubbleWarpGroups)
    if (group) group->ResetGroup();
  if (BubbleWarpGroups.empty()) return;
  CurrentIndex = Engine::Random::Range(0, int(BubbleWarpGroups.size()));
  ShowGroup(CurrentIndex);
}

BubbleWarpGroup* BubbleWarp::Current() const {
  if (CurrentIndex < 0 || size_t(CurrentIndex) >= BubbleWarpGroups.size()) return nullptr;
  return BubbleWarpGroups[size_t(CurrentIndex)].get();
}

void BubbleWarp::ShowGroup(int index) {
  if (index < 0 || size_t(index) >= BubbleWarpGroups.size() || !BubbleWarpGroups[size_t(index)]) return;
  BubbleWarpGroup& group = *BubbleWarpGroups[size_t(index)];
  group.ResetGroup();
  Engine::DOMoveX(group.transform(), kSheetIn, kSlideSeconds).SetEase(Engine::Ease::OutQuad);
}

void BubbleWarp::AddCount() {
  ++Count;
  showCount();
  BubbleWarpGroup* current = Current();
  if (!current || !current->AllBroken()) return;
  // Quick popping can finish a sheet within its one-second slide in; without the kill, two tweens
  // would both be setting x.
  Engine::DOKill(current->transform());
  Engine::DOMoveX(current->transform(), kSheetOut, kSlideSeconds).SetEase(Engine::Ease::InQuad);
  PlaySfx(acApplauso);
  const int sheets = int(BubbleWarpGroups.size());
  if (sheets < 2) return;
  // Any sheet but the one just finished.
  int next = Engine::Random::Range(0, sheets - 1);
  // The draw covers one index fewer than there are sheets, and this step skips the current one.
  // With 3 sheets and CurrentIndex 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
  if (next >= CurrentIndex) ++next;
  CurrentIndex = next;
  ShowGroup(CurrentIndex);
}

void BubbleWarp::showCount() {
  if (tmCount) tmCount->text = std::to_string(Count);
}

}  // namespace Kestrune::Game
