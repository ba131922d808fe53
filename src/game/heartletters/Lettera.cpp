/*
 * Plays a search for the one letter with a heart among many. Start finds the table's edges and
 * then calls Scatter, which needs them; Scatter picks the heart, lays out the letters and builds
 * the goal copy. Update follows the pointer through press, hold and release and hands a found
 * heart to win, which applauds and scatters again after a delay. pressed_ and the letter's
 * isMouseDown carry a press between frames, and won_ blocks further wins until the next Scatter.
 */
#include "game/heartletters/Lettera.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [LetteraItem] ----

void LetteraItem::Awake() {
  srLettera = gameObject().GetComponent<Engine::SpriteRenderer>();
  if (Engine::Transform* heart = transform().Find("Heart")) srCuore = heart->gameObject().GetComponent<Engine::SpriteRenderer>();
  Collider2D = gameObject().GetComponent<Engine::BoxCollider2D>();
}

// ---- [Lettera] ----

void Lettera::Start() {
  const std::optional<float> half = FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
  const float width = half.value_or(2.8125f);
  leftPosX = -width;
  rightPosX = width;
  topPosY = WallTop ? WallTop->transform().Position().y : 2.5f;
  bottomPosY = WallBottom ? WallBottom->transform().Position().y : -4.5f;
  Scatter();
}

void Lettera::Scatter() {
  won_ = false;
  pressed_ = nullptr;
  if (Letteras.empty() || !LetteraPos || LetteraCount <= 0) return;
  // The heart comes from the lower half of the drawing order: with 100 letters its index is 0 to
  // 49, so at least 50 come after it. max keeps the range from being empty for a single letter.
  heart_ = Engine::Random::Range(0, std::max(LetteraCount / 2, 1));
  for (int i = 0; i < LetteraCount; ++i) {
    // Only missing letters are made, so a later scatter moves the same objects instead of building
    // new ones.
    if (size_t(i) >= Items.size()) {
      const Engine::GameObject* pattern = Letteras[size_t(Engine::Random::Range(0, int(Letteras.size())))];
      Engine::GameObject* made = pattern ? Engine::Instantiate(*pattern, LetteraPos.get()) : nullptr;
      if (!made) return;
      made->SetActive(true);
      Items.emplace_back(made->GetComponent<LetteraItem>());
    }
    LetteraItem* item = Items[size_t(i)].get();
    if (!item) continue;
    Engine::Transform& t = item->transform();
    t.SetPosition({Engine::Random::Range(leftPosX + kMargin, rightPosX - kMargin),
                   Engine::Random::Range(bottomPosY + kMargin, topPosY - kMargin), 5.0f - 0.05f * float(i)});
    t.SetLocalEulerAngles({0.0f, 0.0f, float(Engine::Random::Range(0, 360))});
    t.SetLocalScale(glm::vec3(Engine::Random::Range(0.4f, 0.5f)));
    item->isMouseDown = false;
    if (item->srLettera) item->srLettera->sortingOrder = i;
    if (item->srCuore) {
      item->srCuore->sortingOrder = i + 1;
      item->srCuore->gameObject().SetActive(i == heart_);
    }
    if (item->Collider2D) item->Collider2D->SetEnabled(true);
    if (i != heart_ || !ShowPos) continue;

    if (ShowItem) Engine::Destroy(&ShowItem->gameObject());
    // The copy is taken after the heart is switched on, so it shows it too. Its box goes off below
    // so that TopAt cannot pick it.
    Engine::GameObject* copy = Engine::Instantiate(item->gameObject(), ShowPos.get());
    copy->SetName("Goal");
    Engine::Transform& goal = copy->transform();
    goal.SetLocalPosition(glm::vec3(0.0f));
    goal.SetLocalEulerAngles(glm::vec3(0.0f));
    goal.SetLocalScale(glm::vec3(0.5f));
    if (auto* box = copy->GetComponent<Engine::BoxCollider2D>()) box->SetEnabled(false);
    // Over the goal frame, whatever order the letter had on the table.
    for (auto* sprite : copy->GetComponentsInChildren<Engine::SpriteRenderer>(true)) sprite->sortingOrder += 200;
    // Left alone long enough, the pulse rests at its small end, so a table nobody plays draws nothing.
    goalPulse_ = Engine::DOScale(goal, glm::vec3(0.55f), 1.0f)
                     .SetEase(Engine::Ease::InOutSine)
                     .SetLoops(-1, Engine::LoopType::Yoyo)
                     .OnStepComplete([self = Engine::Ref<Lettera>(this), &goal] {
                       // A step ends at 0.55 and 0.5 in turn; 0.525 lies between them, so the
                       // pulse pauses only at the small end.
                       if (self && self->untouched_ >= kGoalRestAfter && goal.LocalScale().x < 0.525f)
                         self->goalPulse_.Pause();
                     });
    ShowItem = copy->GetComponent<LetteraItem>();
  }
}

LetteraItem* Lettera::TopAt(glm::vec2 world) const {
  LetteraItem* top = nullptr;
  for (Engine::Collider2D* collider : Engine::Physics2D::OverlapPointAll(world)) {
    auto* item = collider->gameObject().GetComponent<LetteraItem>();
    if (!item || !item->Tappable() || !item->srLettera) continue;
    // Letters overlap, so the highest sortingOrder wins, which is the one drawn on top.
    if (!top || item->srLettera->sortingOrder > top->srLettera->sortingOrder) top = item;
  }
  return top;
}

std::optional<glm::vec2> Lettera::pointerWorld() const {
  const std::optional<glm::vec3> at = Engine::ScreenToPlane(Engine::Input::MousePosition(), glm::vec3(0.0f),
                                                            {0.0f, 0.0f, 1.0f}, GameCamera.get());
  if (!at) return std::nullopt;
  return glm::vec2(*at);
}

void Lettera::Update() {
  const bool touched = Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0);
  untouched_ = touched ? 0.0f : untouched_ + Engine::Time::UnscaledDeltaTime();
  // A touch sets untouched_ back to 0, so this also wakes a pulse that had come to rest.
  if (untouched_ < kGoalRestAfter) goalPulse_.Play();
  const std::optional<glm::vec2> at = pointerWorld();
  if (!at) return;
  if (Engine::Input::GetMouseButtonDown(0)) {
    pressed_ = TopAt(*at);
    if (pressed_) pressed_->isMouseDown = true;
  } else if (Engine::Input::GetMouseButton(0)) {
    // Sliding off the letter drops the press for good; coming back does not mark it again.
    if (pressed_ && !(pressed_->Collider2D && pressed_->Collider2D->OverlapPoint(*at))) {
      pressed_->isMouseDown = false;
      pressed_ = nullptr;
    }
  }
  // Tested apart from the press, so a press and release within one frame still count.
  if (!Engine::Input::GetMouseButtonUp(0)) return;
  // The letter is looked up again, so it wins only if it is on top at the point of release.
  LetteraItem* released = TopAt(*at);
  if (released && released->isMouseDown && released->HasHeart()) win(*released);
  if (pressed_) pressed_->isMouseDown = false;
  pressed_ = nullptr;
}

void Lettera::win(LetteraItem& letter) {
  // Until the new scatter lies on the table, the same heart must not win again.
  if (won_) return;
  won_ = true;
  PlaySfx(letter.acApplauso);
  const Engine::Ref<Lettera> self(this);
  next_.Kill();
  // The call may come after the Lettera is gone, so it goes through a Ref and tests it.
  next_ = Engine::DelayedCall(kNextScatter, [self] {
    if (self) self->Scatter();
  });
  next_.SetTarget(this);
}

}  // namespace Kestrune::Game
