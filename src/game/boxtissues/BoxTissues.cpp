#include "game/boxtissues/BoxTissues.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

// Screen pixels to the reference screen's, so the threshold means the same on every window size.
glm::vec2 reference(glm::vec2 screen) {
  const float height = float(std::max(1, Engine::Input::ScreenHeight()));
  return screen * (float(Engine::kReferenceHeight) / height);
}

// The sheet counts at which the pile and the box change: (count, pile stage); the box shows image stage + 1.
constexpr std::array<std::pair<int, int>, 6> kStages{{{2, 0}, {5, 1}, {7, 2}, {10, 3}, {13, 4}, {15, 5}}};

}  // namespace

void BoxTissues::Start() {
  if (rect_Tissues) originPos_Tissues = rect_Tissues->transform().LocalPosition();
  if (nextSheet) nextSheet->gameObject().SetActive(false);
}

void BoxTissues::OnBeginDrag(const Engine::PointerEvent& event) {
  originalPosition = reference(event.pressPosition);
  if (!pulling) hasReachedThreshold = false;
}

void BoxTissues::OnDrag(const Engine::PointerEvent& event) {
  if (hasReachedThreshold) return;
  const glm::vec2 direction = reference(event.position) - originalPosition;
  if (glm::length(direction) < dragThreshold) return;
  hasReachedThreshold = true;
  if (direction.y < 0.0f) Pull();
}

void BoxTissues::Pull() {
  if (pulling || !rect) return;
  pulling = true;
  hasReachedThreshold = true;
  ++count;
  const float y = rect->AnchoredPosition().y;
  const bool last = count > kSheets;
  if (!last) PlaySfx(ac_tissues);
  Engine::UI::DOAnchorPosY(*rect, y - (last ? kLastPullDistance : kPullDistance), 1.0f)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([self = Engine::Ref<BoxTissues>(this)] {
        if (self) self->pullDone();
      });
  // Free of the box, the sheet sways as it drifts down and fades into the pile instead of hanging in the air.
  Engine::DOLocalRotate(rect->transform(), {0.0f, 0.0f, count % 2 ? 7.0f : -7.0f}, 1.0f).SetEase(Engine::Ease::OutSine);
  if (auto* look = rect->gameObject().GetComponent<Engine::UI::Image>())
    Engine::UI::DOFade(*look, 0.0f, 1.0f).SetEase(Engine::Ease::InCubic);
  if (nextSheet && !last) {
    Engine::Transform& next = nextSheet->transform();
    Engine::DOKill(next);
    nextSheet->gameObject().SetActive(true);
    next.SetLocalScale({1.0f, 0.0f, 1.0f});
    Engine::DOScaleY(next, 0.6f, 0.6f).SetDelay(0.1f).SetEase(Engine::Ease::OutQuad);
  }

  if (rect_Tissues) {
    Engine::Transform& box = rect_Tissues->transform();
    Engine::DOKill(box);
    box.SetLocalPosition(originPos_Tissues);
    Engine::DOLocalMoveY(box, originPos_Tissues.y + moveDistance, 0.3f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(3, Engine::LoopType::Yoyo)
        .OnComplete([ref = rect_Tissues, start = originPos_Tissues] {
          if (ref) ref->transform().SetLocalPosition(start);
        });
  }
}

void BoxTissues::pullDone() {
  if (count > kSheets) {
    refill();
    return;
  }
  for (const auto& [at, stage] : kStages)
    if (count == at) showStage(stage);
  // The next sheet is already in the box's mouth: it slips into place as this one joins the pile.
  if (rect) {
    restSheet();
    rect->transform().SetLocalScale({1.0f, 0.6f, 1.0f});
    Engine::DOScale(rect->transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
  }
  pulling = false;
  hasReachedThreshold = false;
}

void BoxTissues::showStage(int stage) {
  for (size_t i = 0; i < objTissues.size(); ++i)
    if (objTissues[i]) objTissues[i]->SetActive(int(i) == stage);
  if (img_Tissues && size_t(stage + 1) < sprList.size()) img_Tissues->SetSprite(sprList[size_t(stage + 1)]);
}

// A fresh box a second after the last sheet; no pull until it is done, so nothing fights the reset.
void BoxTissues::refill() {
  Engine::Delay(this, kRefillMilliseconds, [this] {
    count = 0;
    for (const auto& pile : objTissues)
      if (pile) pile->SetActive(false);
    if (img_Tissues && !sprList.empty()) img_Tissues->SetSprite(sprList[0]);
    if (rect) restSheet();
    pulling = false;
    hasReachedThreshold = false;
  });
}

// The sheet back in the mouth, upright and opaque; the peeking one is now it.
void BoxTissues::restSheet() {
  const glm::vec2 p = rect->AnchoredPosition();
  rect->SetAnchoredPosition({p.x, kRestY});
  Engine::DOKill(rect->transform());
  rect->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  if (auto* look = rect->gameObject().GetComponent<Engine::UI::Image>()) {
    Engine::TweenManager::Instance().Kill(look);
    Engine::Color c = look->color();
    c.a = 1.0f;
    look->SetColor(c);
  }
  if (nextSheet) {
    Engine::DOKill(nextSheet->transform());
    nextSheet->gameObject().SetActive(false);
  }
}

}  // namespace Kestrune::Game
