/*
 * Blows bubbles while the button is held and gets rid of them in three ways: a bubble destroys
 * itself at the end of its flight, a new press destroys the children of content, and the cap
 * removes the oldest. alive_ keeps the bubbles in order of birth and may still hold entries for
 * ones already gone, so a live count has to test each Ref.
 */
#include "game/bubblemaker/BubbleMakerManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Game {

// ---- [Bubble] ----

void Bubble::Start() {
  if (!sprRender) sprRender = gameObject().GetComponent<Engine::SpriteRenderer>();
  if (sprRender)
    sprRender->color = {Engine::Random::Range(0.8f, 1.0f), Engine::Random::Range(0.8f, 1.0f),
                        Engine::Random::Range(0.8f, 1.0f), 1.0f};
  const float y = Engine::Random::Range(-1.5f, 1.5f);
  const float duration = Engine::Random::Range(0.5f, 2.5f);
  Engine::GameObject* self = &gameObject();
  // Move and scale share one duration, so a bubble reaches full size just as its flight ends. The
  // Ref is tested because the manager may have destroyed the bubble earlier.
  Engine::DOMove(transform(), {kEndX, y, 0.0f}, duration)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([self = Engine::Ref<Engine::GameObject>(self)] {
        if (self) Engine::Destroy(self.get());
      });
  const float size = Engine::Random::Range(0.4f, 0.6f);
  Engine::DOScale(transform(), glm::vec3(size), duration);
}

// ---- [BubbleMakerManager] ----

size_t BubbleMakerManager::Alive() const {
  return size_t(std::count_if(alive_.begin(), alive_.end(), [](const auto& b) { return bool(b); }));
}

void BubbleMakerManager::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) {
    ac.Play();
    if (content) {
      std::vector<Engine::GameObject*> old;
      for (int i = 0; i < content->ChildCount(); ++i) old.push_back(&content->GetChild(i)->gameObject());
      for (Engine::GameObject* bubble : old) Engine::Destroy(bubble);
    }
    alive_.clear();
  }
  if (Engine::Input::GetMouseButton(0) && objTemplate && content) {
    Engine::GameObject* bubble = Engine::Instantiate(*objTemplate, content.get());
    bubble->transform().SetLocalPosition(objTemplate->transform().LocalPosition());
    bubble->transform().SetLocalScale(objTemplate->transform().LocalScale());
    bubble->SetActive(true);
    alive_.emplace_back(bubble);
    // Dead entries are purged first, and a live bubble goes only if that isn't enough. At 60
    // frames a second about 150 bubbles can be in flight, so there the purge at the 301st entry
    // suffices.
    if (alive_.size() > kMaxAlive) {
      std::erase_if(alive_, [](const auto& b) { return !b; });
      if (alive_.size() > kMaxAlive) {
        Engine::Destroy(alive_.front().get());
        alive_.pop_front();
      }
    }
  }
  if (Engine::Input::GetMouseButtonUp(0)) ac.Stop();
}

void BubbleMakerManager::OnDestroy() { ac.Stop(); }

}  // namespace Kestrune::Game
