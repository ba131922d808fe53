/*
 * Turns pointer movement into a spin that fades out, and into a shift of the whole spinner. While
 * pressed and under the pointer, SpinnerItem raises IsMouseOver on the shared Spinner instance.
 * Spinner::Update then aims the target at the pointer with Speed held at zero, until the button
 * comes up and release() makes a signed Speed from the last pointer step. From then on each frame
 * decays Speed, turns the target by it and sets the loudness. SpinnerDrag works apart from this
 * and moves its target directly.
 */
#include "game/fidgetspinner/Spinner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/LoopingSound.h"

namespace Kestrune::Game {

// ---- [Flick rules] ----

bool FlickIsNegative(glm::vec2 release, glm::vec2 centre, glm::vec2 direction) {
  const float x = release.x, y = release.y, cx = centre.x, cy = centre.y;
  // Positive angles turn counter-clockwise, so each quarter tests for clockwise movement, and one
  // matching axis is enough. Released at (100, 500) around (300, 300), a step of (20, 0) passes
  // over the top to the right and gives true. Points level with the centre or straight above or
  // below it fall to this first case or to the last.
  if (x <= cx && y >= cy) return direction.x > 0.0f || direction.y > 0.0f;
  if (x > cx && y > cy) return direction.x > 0.0f || direction.y < 0.0f;
  if (x < cx && y < cy) return direction.x < 0.0f || direction.y > 0.0f;
  return direction.x < 0.0f || direction.y < 0.0f;
}

std::optional<float> FlickSpeed(glm::vec2 direction, float deltaTime) {
  // A paused frame has no time to divide by: the spinner keeps the speed it had.
  if (!(deltaTime > 0.0f)) return std::nullopt;
  // The result has no sign; release() adds it. A step of 40 pixels in a 0.02 s frame gives 40 / 40
  // = 1 degree per frame.
  const float speed = glm::length(direction) / (deltaTime * 2000.0f);
  if (!std::isfinite(speed)) return std::nullopt;
  return speed;
}

float WhirrVolume(float speed) {
  // Clamping would let a NaN through to the volume, so it is caught first.
  if (!std::isfinite(speed)) return 0.0f;
  return std::clamp(std::abs(speed) / 10.0f, 0.0f, 1.0f);
}

// ---- [Spinner] ----

void Spinner::Start() {
  whirr_ = gameObject().GetComponent<LoopingSound>();
  if (!whirr_) whirr_ = gameObject().AddComponent<LoopingSound>();
  // The sound is started once, here; Update afterwards changes only its volume, down to zero when
  // the spinner rests.
  whirr_->Play(acSpinner, WhirrVolume(Speed));
}

glm::vec2 Spinner::centreOnScreen() const {
  if (!GameCamera || !trmTarget) return glm::vec2(0.0f);
  return glm::vec2(GameCamera->WorldToScreenPoint(trmTarget->Position()));
}

void Spinner::aimAt(glm::vec2 finger) {
  const glm::vec2 offset = finger - ScreenPos;
  // A finger on the very centre points nowhere: the spinner keeps the way it faced.
  if (glm::length(offset) < 1e-3f || !trmTarget) return;
  // atan2 counts from the right, while the spinner's zero faces up: a finger straight above gives
  // 90 - 90 = 0, one to the right gives -90.
  const float degrees = glm::degrees(std::atan2(offset.y, offset.x)) - 90.0f;
  trmTarget->SetEulerAngles({0.0f, 0.0f, degrees});
}

void Spinner::release(glm::vec2 finger) {
  IsMouseOver = false;
  UpMousePos = finger;
  // MousePos still holds the pointer of the last held frame, so only the final step counts, not
  // the whole gesture.
  Direction = UpMousePos - MousePos;
  ScreenPos = centreOnScreen();
  const std::optional<float> speed = FlickSpeed(Direction, Engine::Time::DeltaTime());
  if (!speed) return;
  Speed = FlickIsNegative(UpMousePos, ScreenPos, Direction) ? -*speed : *speed;
}

void Spinner::Update() {
  const glm::vec2 pointer = Engine::Input::MousePosition();
  if (Engine::Input::GetMouseButton(0) && IsMouseOver) {
    MousePos = pointer;
    ScreenPos = centreOnScreen();
    aimAt(pointer);
    Speed = 0.0f;
    if (whirr_) whirr_->SetVolume(0.0f);
    return;
  }
  if (Engine::Input::GetMouseButtonUp(0) && IsMouseOver) release(pointer);

  // The loss is proportional: about 2 percent of Speed per second. The clamp keeps a very long
  // frame from reversing the spin.
  Speed -= Speed * std::clamp(Engine::Time::DeltaTime() * kDecayPerSecond, 0.0f, 1.0f);
  if (std::abs(Speed) < kStopSpeed) Speed = 0.0f;
  // Speed is already in degrees per frame, so it is applied without the frame time.
  if (trmTarget && Speed != 0.0f)
    trmTarget->SetRotation(Engine::Euler({0.0f, 0.0f, Speed}) * trmTarget->Rotation());
  if (whirr_) whirr_->SetVolume(WhirrVolume(Speed));
}

// ---- [Finger targets] ----

// Fingers find the grip and the cap by their colliders alone; the pointer events deliver to such an
// object only once it is known as a target, which the sprite picking does for pictures but the collider
// picking does not.
void SpinnerItem::Awake() { Engine::PointerTargets::Of(gameObject()); }
void SpinnerDrag::Awake() { Engine::PointerTargets::Of(gameObject()); }

// ---- [SpinnerItem] ----

void SpinnerItem::OnPointerDown(const Engine::PointerEvent&) { isMouseDown = true; }
void SpinnerItem::OnPointerUp(const Engine::PointerEvent&) { isMouseDown = false; }
void SpinnerItem::OnPointerEnter(const Engine::PointerEvent&) { over_ = true; }
void SpinnerItem::OnPointerExit(const Engine::PointerEvent&) { over_ = false; }

void SpinnerItem::Update() {
  if (!isMouseDown || !over_) return;
  // The flag is only raised here; Spinner::release lowers it when the button comes up.
  if (Spinner* spinner = Spinner::Inst()) spinner->IsMouseOver = true;
}

// ---- [SpinnerDrag] ----

void SpinnerDrag::OnPointerDown(const Engine::PointerEvent&) { isMouseDown = true; }
void SpinnerDrag::OnPointerEnter(const Engine::PointerEvent&) { over_ = true; }
void SpinnerDrag::OnPointerExit(const Engine::PointerEvent&) { over_ = false; }

void SpinnerDrag::OnPointerUp(const Engine::PointerEvent&) {
  isMouseDown = false;
  // Zero marks that there is no previous point, so the next press cannot jump by the distance from
  // the last one.
  lastMousePosition = glm::vec2(0.0f);
}

void SpinnerDrag::Update() {
  if (!isMouseDown || !over_ || !trmTarget) return;
  const std::optional<glm::vec3> world = Engine::ScreenToPlane(Engine::Input::MousePosition(), glm::vec3(0.0f),
                                                               {0.0f, 0.0f, 1.0f}, GameCamera.get());
  if (!world) return;
  const glm::vec2 now(*world);
  // The first frame of a press only records its point. Later frames add the difference, so the
  // spinner keeps its offset from the finger instead of centring on it.
  if (lastMousePosition != glm::vec2(0.0f)) trmTarget->SetPosition(trmTarget->Position() + glm::vec3(now - lastMousePosition, 0.0f));
  lastMousePosition = now;
}

}  // namespace Kestrune::Game
