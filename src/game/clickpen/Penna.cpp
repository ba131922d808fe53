/*
 * Splits the pointer between spinning the pen and clicking its button, with isHold deciding which.
 * OnPointerDown sets it, which makes Update return at once, and let clears it as its last step. In
 * between, let flips isOpen, and the button height, tip, trail and sound follow that flag. While
 * not held, Update turns the finger's movement into offsets, or fades the old ones, and applies
 * them to Target.
 */
#include "game/clickpen/Penna.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "effect/EffectManager.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

glm::vec2 Penna::MouseAxes() const {
  const float width = float(std::max(Engine::Input::ScreenWidth(), 1));
  const glm::vec2 reference = Engine::Input::MouseDelta() * (1080.0f / width);
  // A 20 pixel move at width 1080 gives 2. In a 540 window ScreenRate is 0.5, and 10 pixels become
  // 20 reference pixels, then 2, then 4; Update multiplies by 0.5 and gets 2 again. The floor
  // avoids dividing by zero.
  return reference * 0.1f / std::max(ScreenRate, 1e-4f);
}

void Penna::Start() {
  ScreenRate = float(std::max(Engine::Input::ScreenWidth(), 1)) / 1080.0f;
  for (const std::string* clip : {&acDown, &acOpen, &acClose})
    if (!clip->empty()) Engine::Audio::LoadClip(*clip);  // made now, not on the first click
  if (Trail) Trail->SetActive(isOpen);
  refreshCount();
}

void Penna::Update() {
  if (isHold) return;  // the button is being pressed: no spinning
  if (Engine::Input::GetMouseButtonDown(0)) isButtonDown = true;
  // The release frame brings no movement: let the pen coast on what the finger gave it.
  if (Engine::Input::GetMouseButtonUp(0)) isButtonDown = false;
  if (isButtonDown) {
    const glm::vec2 axes = MouseAxes();
    OffsetX = axes.x * ScreenRate;
    OffsetY = axes.y * ScreenRate;
  } else {
    // At 60 frames a second a Drag of 20 takes off a third of the offset per frame. The clamp
    // makes a frame longer than 0.05 seconds stop the pen instead of throwing it backwards.
    const float fade = std::clamp(Engine::Time::DeltaTime() * Drag, 0.0f, 1.0f);
    OffsetX -= OffsetX * fade;
    OffsetY -= OffsetY * fade;
  }
  if (Target && (OffsetX != 0.0f || OffsetY != 0.0f)) {
    const glm::quat turn = Engine::Euler({OffsetY * Speed, -OffsetX * Speed, 0.0f});
    // With the turn on the left it is applied about the world's axes, so a sideways drag spins the
    // pen the same way however it is already turned.
    Target->SetRotation(turn * Target->Rotation());
  }
}

void Penna::OnPointerDown(const Engine::PointerEvent&) {
  isHold = true;
  // Without this the pen would go on following the pointer after the click instead of coasting.
  isButtonDown = false;
  Engine::DOKill(transform());
  Engine::DOLocalMoveY(transform(), -0.6f, 0.2f);
  PlaySfx(acDown);
}

void Penna::OnPointerUp(const Engine::PointerEvent&) { let(); }
void Penna::OnPointerExit(const Engine::PointerEvent&) { let(); }

void Penna::let() {
  // Only a press still held clicks: leaving the button and then lifting the finger is one click, not two.
  if (!isHold) return;
  // Ends the press tween, which would otherwise pull against the new one if the release comes
  // within its 0.2 seconds.
  Engine::DOKill(transform());
  if (isOpen) {
    Engine::DOLocalMoveY(transform(), 0.0f, 0.2f);
    isOpen = false;
    PlaySfx(acClose);
    if (Tip) Engine::DOLocalMoveY(*Tip, 0.0f, 0.15f);
  } else {
    Engine::DOLocalMoveY(transform(), -0.45f, 0.2f);
    isOpen = true;
    PlaySfx(acOpen);
    if (Tip) Engine::DOLocalMoveY(*Tip, -0.3f, 0.15f);
    if (EffectPos && !Effect.empty())
      if (Effect::EffectManager* effects = Effect::EffectManager::Inst())
        effects->PlayEffect(Effect, EffectPos->Position(), EffectPos.get());
  }
  if (Trail) Trail->SetActive(isOpen);
  ++Count;
  refreshCount();
  isHold = false;
}

void Penna::refreshCount() {
  if (tmCount) tmCount->SetText(std::to_string(Count));
}

}  // namespace Kestrune::Game
