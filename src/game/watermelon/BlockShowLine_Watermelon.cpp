#include "game/watermelon/BlockShowLine_Watermelon.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Game {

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
  reset();
}

glm::vec3 BlockShowLine_Watermelon::target() const {
  const Engine::UI::RectTransform* rect = Engine::UI::RectOf(transform());
  return {0.0f, rect ? -rect->Size().y : 0.0f, 0.0f};
}

void BlockShowLine_Watermelon::reset() {
  const float step = dots_.empty() ? 0.0f : -target().y / float(dots_.size());
  for (size_t i = 0; i < dots_.size(); ++i) {
    Engine::UI::Image* dot = dots_[i].get();
    if (!dot) continue;
    Engine::DOKill(dot->transform());
    dot->transform().SetLocalPosition({0.0f, -step * float(i), 0.0f});
  }
}

void BlockShowLine_Watermelon::OnEnable() {
  for (const auto& ref : dots_)
    if (Engine::UI::Image* dot = ref.get()) crawl(*dot);
}

void BlockShowLine_Watermelon::OnDisable() { reset(); }

void BlockShowLine_Watermelon::crawl(Engine::UI::Image& dot) {
  const glm::vec3 end = target();
  const float seconds = (dot.transform().LocalPosition().y - end.y) / kSpeed;
  const Engine::Ref<Engine::UI::Image> ref(&dot);
  const Engine::Ref<BlockShowLine_Watermelon> self(this);
  Engine::DOLocalMove(dot.transform(), end, seconds).SetEase(Engine::Ease::Linear).OnComplete([ref, self] {
    Engine::UI::Image* again = ref.get();
    if (!again || !self) return;
    again->transform().SetLocalPosition(glm::vec3(0.0f));
    self->crawl(*again);
  });
}

void BlockShowLine_Watermelon::Update() {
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
