/*
 * Runs the life of a bubble: it breathes by a looping scale tween, and Pop() swaps its normal look
 * for a burst sprite whose progress a second tween drives. When that tween completes,
 * ResetBubble() moves the bubble down, restores its look and starts the breathing again.
 * `isBursting` spans that whole time and holds off both further pops and the wrap in Update().
 */
#include "game/risingbubbles/Bolla.h"

#include <algorithm>

#include "engine/components/CameraComponent.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/BurstShader.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [Bolla] ----

void Bolla::Start() {
  Engine::Physics2D::SetGravity(kGravity);
  FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
}

// ---- [BollaItem] ----

void BollaItem::Awake() {
  if (!Shadow)
    if (Engine::Transform* shadow = transform().Find("Shadow")) Shadow = &shadow->gameObject();
  // Must be read before breathe() starts changing the scale, as later targets and resets are
  // computed from it.
  OriginScale = transform().LocalScale();
  if (srBolla) srBolla->gameObject().SetActive(false);
  breathe(kBreathFirst);
}

void BollaItem::OnDestroy() {
  twScale.Kill();
  // The burst's callbacks hold a bare `this`, so the tween must not outlive the component.
  twBurst_.Kill();
}

void BollaItem::breathe(float to) {
  twScale.Kill();
  twScale = Engine::DOScale(transform(), OriginScale * to, kBreathSeconds)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Yoyo);
}

void BollaItem::Update() {
  // Tracked ahead of the early return below, so a press or release during a burst is not missed.
  if (Engine::Input::GetMouseButtonDown(0)) isMouseDown = true;
  if (Engine::Input::GetMouseButtonUp(0)) isMouseDown = false;

  // A bubble that has risen out of view comes back from below it, so the toy never empties.
  if (isBursting) return;
  const Bolla* bolla = Bolla::Inst();
  const Engine::CameraComponent* camera = bolla && bolla->GameCamera ? bolla->GameCamera.get() : nullptr;
  if (!camera) return;
  const float half = camera->camera.orthographicSize;
  const float top = camera->transform().Position().y + half;
  const float radius = std::max(OriginScale.x, OriginScale.y) * kBreathAfterReset;
  glm::vec3 at = transform().Position();
  if (at.y - radius <= top) return;
  // With the camera at y = 0, a half height of 10 and a radius of 3, a bubble that passes 13
  // returns at -13, just below the view.
  at.y = top - 2.0f * half - radius;
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody2D>()) {
    body->SetPosition({at.x, at.y});
    body->SetVelocity({0.0f, 0.0f});
  } else {
    transform().SetPosition(at);
  }
}

void BollaItem::OnPointerDown(const Engine::PointerEvent&) { Pop(); }

void BollaItem::OnPointerEnter(const Engine::PointerEvent&) {
  // Pointer events run before the updates, so the press of this very frame counts as held too.
  if (isMouseDown || Engine::Input::GetMouseButton(0)) Pop();
}

float BollaItem::Progress() const {
  const Engine::Material* material = srBolla ? srBolla->material.get() : nullptr;
  return material ? material->GetFloat(Engine::kBurstProgress) : 0.0f;
}

void BollaItem::setProgress(float value) {
  if (srBolla && srBolla->material) srBolla->material->SetFloat(Engine::kBurstProgress, value);
}

void BollaItem::Pop() {
  if (isBursting) return;
  isBursting = true;
  // Without the burst program the sprite would draw whole for the burst's half second: keep it hidden.
  if (srBolla) srBolla->gameObject().SetActive(srBolla->material && srBolla->material->program);
  // Has to come before the tween is made, which takes its start value from Progress() and runs on
  // to 1.
  setProgress(0.5f);
  if (Point) Point->SetActive(false);
  if (Shadow) Shadow->SetActive(false);
  twScale.Kill();
  Vibrate(15);
  if (!BollaAudios.empty()) PlaySfx(BollaAudios[size_t(Engine::Random::Range(0, int(BollaAudios.size())))]);
  twBurst_.Kill();
  // Its completion is what clears `isBursting`. With no material the setter does nothing, but the
  // tween still runs and the bubble still comes back.
  twBurst_ = Engine::To<float>([this] { return Progress(); }, [this](float v) { setProgress(v); }, 1.0f,
                               kBurstSeconds)
                 .SetTarget(&gameObject())
                 .OnComplete([this] { ResetBubble(); });
}

void BollaItem::ResetBubble() {
  glm::vec3 at = transform().Position();
  // Popped at y = 4, it returns at -11.
  at.y -= kDropAfterReset;
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody2D>()) {
    body->SetPosition({at.x, at.y});
    body->SetVelocity({0.0f, 0.0f});
  } else {
    transform().SetPosition(at);
  }
  if (srBolla) srBolla->gameObject().SetActive(false);
  if (Point) Point->SetActive(true);
  if (Shadow) Shadow->SetActive(true);
  // Pop() stopped the breathing at some size in between, so the scale is put back before the next
  // breath starts from it.
  transform().SetLocalScale(OriginScale);
  isBursting = false;
  breathe(kBreathAfterReset);
}

}  // namespace Kestrune::Game
