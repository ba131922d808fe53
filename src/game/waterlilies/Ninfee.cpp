#include "game/waterlilies/Ninfee.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [Ninfee] ----

void Ninfee::Awake() {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  const Engine::CameraComponent* eye = GameCamera ? GameCamera.get() : Engine::CameraComponent::Main();
  if (!eye) return;
  const Engine::PixelRect area = eye->PictureArea();
  const float aspect = area.height > 0 ? float(area.width) / float(area.height) : 9.0f / 16.0f;
  BorderY = eye->camera.orthographicSize;
  BorderX = BorderY * aspect;
}

bool Ninfee::IsOut(glm::vec2 p) const { return std::abs(p.x) > 1.5f * BorderX || std::abs(p.y) > 1.5f * BorderY; }

void Ninfee::Update() {
  // The finger pushes lilies with a body of its own that follows it while it is down.
  if (!pusher) return;
  const Engine::CameraComponent* eye = GameCamera ? GameCamera.get() : Engine::CameraComponent::Main();
  const bool down = Engine::Input::GetMouseButton(0) && eye;
  if (!down) {
    // Parked far below the pond while no finger is in the water.
    if (!parked_) pusher->SetPosition(kParking);
    parked_ = true;
    return;
  }
  const glm::vec3 at = eye->ScreenToWorldPoint({Engine::Input::MousePosition(), 0.0f});
  // A finger that just landed (or jumped) is put there; one that slides pushes what it meets.
  const glm::vec2 target(at.x, at.y);
  if (parked_ || glm::distance(pusher->Position(), target) > 2.0f) {
    pusher->SetPosition(target);
    parked_ = false;
  } else {
    pusher->MovePosition(target);
  }
}

// ---- [NinfeeItem] ----

void NinfeeItem::Start() {
  if (!audioClips.empty()) Engine::Audio::LoadClip(audioClips);  // made now, not on the first bump
  originPos = transform().Position();
  Reset();
}

void NinfeeItem::Reset() {
  ++Resets;
  if (srNinfea) {
    const bool flower = Engine::Random::Range(0, 10) < 7;
    srNinfea->gameObject().SetActive(flower);
    if (flower && !ninfeaColors.empty())
      srNinfea->color = ninfeaColors[size_t(Engine::Random::Range(0, int(ninfeaColors.size())))];
  }
  if (rbNinfea) {
    rbNinfea->SetPosition({originPos.x, originPos.y});
    rbNinfea->SetVelocity({0.0f, 0.0f});
    rbNinfea->SetAngularVelocity(0.0f);
    rbNinfea->Sleep();
  }
  transform().SetPosition(originPos);
  transform().SetEulerAngles({0.0f, 0.0f, Engine::Random::Range(0.0f, 360.0f)});
  transform().SetLocalScale(glm::vec3(0.0f));
  Engine::DOKill(transform());
  Engine::DOScale(transform(), Engine::Random::Range(1.2f, 1.8f), 0.5f).SetEase(Engine::Ease::OutSine);
}

void NinfeeItem::Update() {
  const Ninfee* pond = Ninfee::Inst();
  const glm::vec3 p = transform().Position();
  if (pond && pond->IsOut({p.x, p.y})) Reset();
}

void NinfeeItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  // The pond's "2" is two metres a second, at whatever units per metre the scene runs.
  if (glm::length(collision.relativeVelocity) <= 2.0f * Engine::Physics2D::UnitsPerMeter()) return;
  PlaySfx(audioClips);
  Vibrate(15);
}

}  // namespace Kestrune::Game
