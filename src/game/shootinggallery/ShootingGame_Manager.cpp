/*
 * Runs a shooting game in which targets appear in waves and a dragged reticle scores by touching
 * them. The manager's Start measures the view and launches the first wave; its Update then moves
 * the reticle and, when the wave clock runs out, clears spent targets and launches the next. A
 * reticle contact marks the target as hit, leaves a mark on it and reports the point to the
 * manager through its shared instance. Targets only switch themselves off, by ring or by hit; the
 * manager destroys them later, when it prunes targetList.
 */
#include "game/shootinggallery/ShootingGame_Manager.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

using Engine::GameObject;
using Engine::Ref;

namespace {

// The way the engine prints a vector in a log line.
std::string vectorText(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
  return text;
}

}  // namespace

// ---- [ShootingGame_Target] ----

void ShootingGame_Target::Start() {
  // The ring tween is also the life timer: the target hides when the fill reaches 1, so a target
  // without a ring image stays until it is hit.
  if (!img_1) return;
  img_1->SetFillAmount(0.0f);
  Engine::UI::DOFillAmount(*img_1, 1.0f, kLifeSeconds).SetEase(Engine::Ease::Linear).OnComplete([self = Ref<GameObject>(&gameObject())] {
    if (self) self->SetActive(false);
  });
}

// The flag goes up before the delay, so contacts during the half second of showing the mark score
// nothing. A target hit 4.8 s into its life is hidden by the ring at 5.0, and the delayed call at
// 5.3 merely repeats that.
void ShootingGame_Target::Hit() {
  isCollision = true;
  Engine::DelayedCall(kHideAfterHitSeconds, [self = Ref<GameObject>(&gameObject())] {
    if (self) self->SetActive(false);
  }).SetTarget(this);
}

// ---- [ShootingGame_Reticle] ----

void ShootingGame_Reticle::hit(Engine::Collider2D* other) {
  if (!other) return;
  auto* target = other->gameObject().GetComponent<ShootingGame_Target>();
  // Enter and stay contacts both arrive here, so the same overlap can report again and again;
  // isCollision lets only the first one count.
  if (!target || target->isCollision || !target->gameObject().ActiveInHierarchy()) return;
  PlaySfx(ac);
  target->Hit();
  // The mark is a child of the target, so it disappears with it. It takes x and y from the reticle
  // and depth from the target.
  if (GameObject* mark = Engine::Instantiate(objTemplate, &target->transform())) {
    mark->transform().SetPosition({glm::vec2(transform().Position()), target->transform().Position().z});
  }
  if (ShootingGame_Manager* manager = ShootingGame_Manager::Inst()) manager->AddScore();
}

// ---- [ShootingGame_Manager] ----

void ShootingGame_Manager::Start() {
  // The bounds are the world positions of the view's lower left and upper right corners. Both
  // target placement and the reticle's clamp depend on them, and without a camera they keep their
  // initial zeros.
  if (camera) {
    const float near = camera->camera.nearClip;
    screenBoundsMin = camera->ViewportToWorldPoint({0.0f, 0.0f, near});
    screenBoundsMax = camera->ViewportToWorldPoint({1.0f, 1.0f, near});
  }
  Engine::Log::Info("min " + vectorText(screenBoundsMin));
  Engine::Log::Info("max " + vectorText(screenBoundsMax));
  if (txtScore) txtScore->SetText(std::to_string(count));
  Engine::StartRoutine(this, wave());
}

Engine::Routine ShootingGame_Manager::wave() {
  for (int i = 0; i < objCount; ++i) {
    // The wait is counted from the previous target, not from the start of the wave, so the gaps
    // grow: with three targets they come at about 0, 0.8 and 2.4 s. The last one lives until about
    // 7.4 s, well into the next wave.
    co_await Engine::Seconds(float(i) * kSpawnSpacing);
    if (!content) co_return;
    GameObject* object = Engine::Instantiate(objTemplate, &content->transform());
    if (!object) co_return;
    const glm::vec3 z = object->transform().Position();
    object->transform().SetPosition({freeSpot(), z.z});
    targetList.emplace_back(object->GetComponent<ShootingGame_Target>());
  }
}

// A random spot in the field, tried a few times so a new target does not sit on one still showing.
glm::vec2 ShootingGame_Manager::freeSpot() const {
  // Measured between centres. The scene's bullseye is 240 across, so two of them at this distance
  // have 10 units between them.
  constexpr float kApart = 250.0f;
  glm::vec2 spot{0.0f};
  // After eight failed tries the last spot is used anyway, so a crowded field gives an overlap
  // rather than an endless loop.
  for (int attempt = 0; attempt < 8; ++attempt) {
    spot = {Engine::Random::Range(screenBoundsMin.x + margin, screenBoundsMax.x - margin),
            Engine::Random::Range(screenBoundsMin.y + margin + bottomSpace, screenBoundsMax.y - margin - topSpace)};
    const bool clear = std::none_of(targetList.begin(), targetList.end(), [&](const Ref<ShootingGame_Target>& t) {
      return t && t->gameObject().ActiveSelf() && glm::distance(glm::vec2(t->transform().Position()), spot) < kApart;
    });
    if (clear) break;
  }
  return spot;
}

void ShootingGame_Manager::Update() {
  followFinger();
  if (timeVal > kWaveSeconds) {
    timeVal = 0.0f;
    // Walks backwards so that erasing an entry shifts only those already checked. Targets still
    // showing stay in the list, where freeSpot keeps avoiding them.
    for (size_t i = targetList.size(); i-- > 0;) {
      const Ref<ShootingGame_Target>& target = targetList[i];
      if (target && target->gameObject().ActiveSelf()) continue;
      if (target) Engine::Destroy(&target->gameObject());
      targetList.erase(targetList.begin() + std::ptrdiff_t(i));
    }
    Engine::StartRoutine(this, wave());
  } else {
    timeVal += Engine::Time::DeltaTime();
  }
}

bool ShootingGame_Manager::pointerWorld(glm::vec3& out) const {
  const auto world = Engine::ScreenToPlane(Engine::Input::MousePosition(), glm::vec3(0.0f), {0.0f, 0.0f, 1.0f},
                                           camera.get());
  if (!world) return false;
  out = *world;
  return true;
}

// The reticle keeps its distance from the finger from the moment of the press, so it never hides under it.
void ShootingGame_Manager::followFinger() {
  if (!objReticle) return;
  glm::vec3 pointer;
  // The press only records both starting points; the reticle first moves on a later held frame.
  if (Engine::Input::GetMouseButtonDown(0) && pointerWorld(pointer)) {
    initialMousePosition = pointer;
    initialObjectPosition = objReticle->transform().Position();
    return;
  }
  if (!Engine::Input::GetMouseButton(0) || !pointerWorld(pointer)) return;
  // Pressed at (100, -400) with the reticle at (0, -200), a drag to (150, -300) puts it at (50,
  // -100).
  glm::vec3 to = initialObjectPosition + (pointer - initialMousePosition);
  // The clamp limits the centre only. The offset still counts from the press, so a finger that
  // overshot the edge must come back as far before the reticle leaves it.
  to.x = std::clamp(to.x, screenBoundsMin.x, screenBoundsMax.x);
  to.y = std::clamp(to.y, screenBoundsMin.y, screenBoundsMax.y);
  to.z = 0.0f;
  objReticle->transform().SetPosition(to);
}

void ShootingGame_Manager::AddScore() {
  ++count;
  if (txtScore) txtScore->SetText(std::to_string(count));
}

}  // namespace Kestrune::Game
