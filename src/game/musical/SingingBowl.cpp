/*
 * Turns a press and the movement of the finger into a strike and a sustained ring. OnPointerDown
 * opens the press, and Update then follows the global pointer, turns the striker's holder and
 * measures Speed until the button is released. Speed decays on every update, pressed or not, and
 * sets the volume of a loop that Start begins in silence.
 */
#include "game/musical/SingingBowl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/Audio.h"
#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

float SingingBowl::RingVolume() const { return std::clamp(Speed / 10.0f, 0.0f, 1.0f); }

float SingingBowl::SpeedOf(glm::vec2 moved, float deltaTime, float previous) {
  // A paused frame has no time to divide by: keep the speed instead of making it infinite.
  if (!(deltaTime > 0.0f)) return previous;
  // 100 units in 1/60 s give 100 / 33.3 = 3, a ring volume of 0.3.
  return glm::length(moved) / (deltaTime * 2000.0f);
}

void SingingBowl::Start() {
  LoopingSound* ring = gameObject().GetComponent<LoopingSound>();
  if (!ring) ring = gameObject().AddComponent<LoopingSound>();
  ring_ = ring;
  ring->Play(Amply, 0.0f);
  if (!Dong.empty()) Engine::Audio::LoadClip(Dong);  // made now, not on the first strike
}

void SingingBowl::OnPointerDown(const Engine::PointerEvent& event) {
  if (CylinderIn) {
    // Ends a tilt still running from an earlier press, which would otherwise fight the new one.
    Engine::DOKill(*CylinderIn);
    CylinderIn->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
    Engine::DOLocalRotate(*CylinderIn, {0.0f, 0.0f, -14.0f}, 0.2f).SetEase(Engine::Ease::OutSine);
  }
  DownTime = Engine::Time::TimeSinceStart();
  LastMousePos = event.position;
  isMouseDown = true;
}

void SingingBowl::turnHolder(glm::vec2 screenPoint) {
  const Engine::CameraComponent* eye = GameCamera ? GameCamera.get() : Engine::CameraComponent::Main();
  if (!eye || !CylinderOut) return;
  const auto hit = Engine::Physics::Raycast(eye->ScreenPointToRay(screenPoint), 1000.0f);
  if (!hit) return;
  glm::vec3 toward = hit->point - CylinderOut->Position();
  toward.y = 0.0f;
  // A hit on the axis has no direction to normalize, so the last one stays.
  if (glm::dot(toward, toward) < 1e-8f) return;
  Direction = glm::normalize(toward);
  // `toward` was flattened, so the three axes are perpendicular unit vectors and form a pure
  // rotation.
  const glm::vec3 right = -Direction, up(0.0f, 1.0f, 0.0f), forward = glm::cross(right, up);
  CylinderOut->SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

void SingingBowl::Update() {
  const float dt = Engine::Time::DeltaTime();
  // Handled before the movement, so the release frame adds no speed.
  if (isMouseDown && Engine::Input::GetMouseButtonUp(0)) {
    if (Engine::Time::TimeSinceStart() - DownTime < 0.5f) {
      PlaySfx(Dong);
      Vibrate(15);
    }
    isMouseDown = false;
  }
  if (isMouseDown) {
    const glm::vec2 pointer = Engine::Input::MousePosition();
    turnHolder(pointer);
    Speed = SpeedOf(pointer - LastMousePos, dt, Speed);
    LastMousePos = pointer;
  }
  // At 60 frames a second about 1/60 is lost per frame. The clamp stops a long frame from driving
  // Speed below zero.
  Speed -= Speed * std::clamp(dt, 0.0f, 1.0f);
  if (ring_) ring_->SetVolume(RingVolume());
}

}  // namespace Kestrune::Game
