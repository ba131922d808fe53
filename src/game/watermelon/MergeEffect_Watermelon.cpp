/*
 * Lays out and animates a short burst whose size, radius and piece count come from a table by
 * kind. The pieces are collected on waking, then SetBlockType places, sizes and switches them on
 * or off, and StartPlay animates the ones left on, so the two must be called in that order.
 * Playing also schedules the object's own destruction, which makes each burst good for one use.
 */
#include "game/watermelon/MergeEffect_Watermelon.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/watermelon/WatermelonManager.h"

namespace Kestrune::Game {
namespace {

// One row per kind, in the order size, radius, count. A new kind needs a row here, or GetConfig
// throws for it.
constexpr std::array<MergeEffect_Watermelon::Config, 12> kConfigs{{{40, 55, 6},
                                                                   {45, 65, 6},
                                                                   {48, 78, 7},
                                                                   {50, 85, 7},
                                                                   {55, 110, 7},
                                                                   {60, 120, 7},
                                                                   {65, 155, 7},
                                                                   {70, 165, 7},
                                                                   {75, 170, 7},
                                                                   {75, 170, 7},
                                                                   {85, 200, 8},
                                                                   {100, 275, 8}}};

// Looks at direct children only and skips those without an Image; a missing parent gives an empty
// list, so the burst plays without that group.
std::vector<Engine::Ref<Engine::UI::Image>> piecesUnder(const Engine::Transform* parent) {
  std::vector<Engine::Ref<Engine::UI::Image>> pieces;
  if (!parent) return pieces;
  for (int i = 0; i < parent->ChildCount(); ++i)
    if (auto* image = parent->GetChild(i)->gameObject().GetComponent<Engine::UI::Image>()) pieces.emplace_back(image);
  return pieces;
}

void setAlpha(Engine::UI::Image& image, float alpha) {
  Engine::Color c = image.color();
  c.a = alpha;
  image.SetColor(c);
}

}  // namespace

MergeEffect_Watermelon::Config MergeEffect_Watermelon::GetConfig(int blockType) {
  if (blockType < 0 || blockType >= int(kConfigs.size()))
    throw std::invalid_argument("Invalid blockType: " + std::to_string(blockType));
  return kConfigs[size_t(blockType)];
}

void MergeEffect_Watermelon::Awake() {
  circles_ = piecesUnder(transform().Find("Circles"));
  stars_ = piecesUnder(transform().Find("Stars"));
}

void MergeEffect_Watermelon::SetBlockType(int blockType, bool showRing) {
  // Fetched before anything is changed, so a bad kind throws with the pieces untouched.
  const Config config = GetConfig(blockType);
  const Engine::Color color = WatermelonManager::GetColorByType(blockType);
  const glm::vec2 size(float(config.size));
  // Stars stray by up to two thirds of their size: 40 gives 26, and since Range leaves out its
  // upper bound for integers, the offsets run from -26 to 26.
  const int jitter = int(float(config.size) / 1.5f);
  for (size_t i = 0; i < circles_.size() || i < stars_.size(); ++i) {
    // Pieces are spread by the configured count, not by the number of children. For kind 0, six
    // pieces stand 60 degrees apart at radius 55, the first at (55, 0).
    const float angle = glm::two_pi<float>() * float(i) / float(config.count);
    const glm::vec3 centre(std::cos(angle) * float(config.radius), std::sin(angle) * float(config.radius), 0.0f);
    // Children past the count are switched off, which is also what makes StartPlay pass over them.
    const bool shown = int(i) < config.count;
    if (i < circles_.size()) {
      if (Engine::UI::Image* circle = circles_[i].get()) {
        circle->gameObject().SetActive(shown);
        circle->transform().SetLocalPosition(centre);
        circle->rectTransform().SetSizeDelta(size);
        circle->SetColor(color);
      }
    }
    if (i < stars_.size()) {
      if (Engine::UI::Image* star = stars_[i].get()) {
        star->gameObject().SetActive(shown);
        const glm::vec3 offset(float(Engine::Random::Range(-jitter, jitter + 1)),
                               float(Engine::Random::Range(-jitter, jitter + 1)), 0.0f);
        star->transform().SetLocalPosition(centre + offset);
        star->rectTransform().SetSizeDelta(size);
      }
    }
  }
  WatermelonManager* manager = WatermelonManager::Inst();
  // The ring marks a kind larger than any reached so far, so this must run before the manager
  // raises maxBlockType. Kind 1 passes 65 * 1.5 = 97.5.
  if (showRing && manager && manager->maxBlockType < blockType)
    manager->PlayMergeRing(transform().Position(), blockType, float(config.radius) * 1.5f);
}

void MergeEffect_Watermelon::StartPlay() {
  for (const auto& ref : circles_) {
    Engine::UI::Image* circle = ref.get();
    if (!circle || !circle->gameObject().ActiveSelf()) continue;
    circle->transform().SetLocalScale(glm::vec3(1.0f));
    Engine::DOScale(circle->transform(), 1.8f, 0.6f);
    // The circle starts invisible, rises to 0.7 and is gone after 0.5 s, just before its 0.6 s
    // growth ends.
    setAlpha(*circle, 0.0f);
    Engine::NewSequence()
        .Append(Engine::UI::DOFade(*circle, 0.7f, 0.15f).SetEase(Engine::Ease::OutSine))
        .Append(Engine::UI::DOFade(*circle, 0.0f, 0.35f).SetEase(Engine::Ease::InSine))
        .SetTarget(circle);
  }
  for (const auto& ref : stars_) {
    Engine::UI::Image* star = ref.get();
    if (!star || !star->gameObject().ActiveSelf()) continue;
    star->transform().SetLocalScale(glm::vec3(0.0f));
    // With the longest delay the star's scaling ends at 0.2 + 0.2 + 0.4 = 0.8 s, exactly
    // kLifeSeconds; longer steps here need a longer life.
    const float delay = Engine::Random::Range(0.0f, 0.2f);
    Engine::NewSequence()
        .AppendInterval(delay)
        .Append(Engine::DOScale(star->transform(), 3.0f, 0.2f))
        .Append(Engine::DOScale(star->transform(), 0.0f, 0.4f))
        .SetTarget(&star->transform());
    Engine::NewSequence()
        .AppendInterval(delay)
        .Append(Engine::UI::DOFade(*star, 0.0f, 0.3f).SetEase(Engine::Ease::OutSine))
        .Append(Engine::UI::DOFade(*star, 0.0f, 0.35f).SetEase(Engine::Ease::InSine))
        .SetTarget(star);
  }
  Engine::Destroy(&gameObject(), kLifeSeconds);
}

}  // namespace Kestrune::Game
