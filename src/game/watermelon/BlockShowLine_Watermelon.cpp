/*
 * Moves each dot with its own linear tween to the bottom and, on completion, puts it back at the
 * top for another run. Awake gathers the dots and spaces them, OnEnable starts the crawls, and
 * OnDisable stops them and spaces the dots again for the next showing. Update fades the dots by
 * height and pauses or resumes the tweens. A small follower keeps the guide with the hand.
 */
#include "game/watermelon/BlockShowLine_Watermelon.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Game {

// On a guide ending at -400, y -20 gives 0.25, -200 gives 1 and -360 gives 0.5. On guides shorter
// than two fades the top fade wins where both apply.
float BlockShowLine_Watermelon::alphaAt(float y, float targetY) {
  float alpha = 1.0f;
  if (y > -kFade) {
    alpha = -y / kFade;
  } else if (y < targetY + kFade) {
    alpha = (y - targetY) / kFade;
  }
  return std::clamp(alpha, 0.0f, 1.0f);
}

void BlockShowLine_Watermelon::Awake() {
  for (int i = 0; i < transform().ChildCount(); ++i)
    if (auto* dot = transform().GetChild(i)->gameObject().GetComponent<Engine::UI::Image>()) dots_.emplace_back(dot);
  // crawls_ and dots_ share an index.
  crawls_.resize(dots_.size());
  reset();
}

glm::vec3 BlockShowLine_Watermelon::target() const {
  const Engine::UI::RectTransform* rect = Engine::UI::RectOf(transform());
  return {0.0f, rect ? -rect->Size().y : 0.0f, 0.0f};
}

void BlockShowLine_Watermelon::reset() {
  // Ten dots on a 400 long guide stand 40 apart, from 0 to -360. The end stays free because a dot
  // arriving there jumps to the top.
  const float step = dots_.empty() ? 0.0f : -target().y / float(dots_.size());
  for (size_t i = 0; i < dots_.size(); ++i) {
    Engine::UI::Image* dot = dots_[i].get();
    if (!dot) continue;
    Engine::DOKill(dot->transform());
    dot->transform().SetLocalPosition({0.0f, -step * float(i), 0.0f});
  }
}

void BlockShowLine_Watermelon::OnEnable() {
  untouched_ = 0.0f;
  resting_ = false;
  for (size_t i = 0; i < dots_.size(); ++i) crawl(i);
}

void BlockShowLine_Watermelon::OnDisable() { reset(); }

void BlockShowLine_Watermelon::crawl(size_t index) {
  Engine::UI::Image* dot = dots_[index].get();
  if (!dot) return;
  const glm::vec3 end = target();
  // Time follows the distance left, which keeps the speed equal and the spacing even: on a 400
  // long guide a dot at -360 takes 0.8 s, one from the top 8 s.
  const float seconds = (dot->transform().LocalPosition().y - end.y) / kSpeed;
  // The tween may outlive this component, so its callback checks a Ref.
  const Engine::Ref<BlockShowLine_Watermelon> self(this);
  crawls_[index] =
      Engine::DOLocalMove(dot->transform(), end, seconds).SetEase(Engine::Ease::Linear).OnComplete([self, index] {
        Engine::UI::Image* again = self ? self->dots_[index].get() : nullptr;
        if (!again) return;
        again->transform().SetLocalPosition(glm::vec3(0.0f));
        self->crawl(index);
      });
  // A crawl begun during a rest must wait with the others.
  if (resting_) crawls_[index].Pause();
}

void BlockShowLine_Watermelon::rest(bool resting) {
  if (resting == resting_) return;
  resting_ = resting;
  for (Engine::Tween& tween : crawls_) resting ? tween.Pause() : tween.Play();
}

void BlockShowLine_Watermelon::Update() {
  const bool touched = Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0);
  // Unscaled, so the game's time scale does not stretch the wait.
  untouched_ = touched ? 0.0f : untouched_ + Engine::Time::UnscaledDeltaTime();
  rest(untouched_ >= kRestAfter);
  const float targetY = target().y;
  for (const auto& ref : dots_) {
    Engine::UI::Image* dot = ref.get();
    if (!dot) continue;
    Engine::Color c = dot->color();
    c.a = alphaAt(dot->transform().LocalPosition().y, targetY);
    dot->SetColor(c);
  }
}

void BlockShowLine_Watermelon::SetColor(Engine::Color color) {
  for (const auto& ref : dots_) {
    Engine::UI::Image* dot = ref.get();
    if (!dot) continue;
    // Alpha belongs to Update's fade; only the tint changes here.
    color.a = dot->color().a;
    dot->SetColor(color);
  }
}

void GuideFollow_Watermelon::Follow() {
  const Engine::GameObject* shown = hand.get();
  Engine::GameObject* guide = line.get();
  if (!shown || !guide) return;
  const bool on = shown->ActiveInHierarchy();
  if (guide->ActiveSelf() != on) guide->SetActive(on);
  if (on && transform().Position() != shown->transform().Position()) transform().SetPosition(shown->transform().Position());
}

}  // namespace Kestrune::Game
