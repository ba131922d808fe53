/*
 * Turns one drag into at most one switch. The press point is stored when the drag begins, each
 * move is measured against it, and the first one past the threshold calls SwitchUp or SwitchDown
 * and locks out the rest of that drag. Neither method checks which way the power already is, so a
 * second upward drag plays the sound and counts again.
 */
#include "game/circuitbreaker/CircuitBreaker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

// Screen pixels to the reference screen's, so the threshold means the same on every window size.
glm::vec2 reference(glm::vec2 screen) {
  // The floor of 1 avoids dividing by zero. With a reference height of 1920, 50 pixels in a 960
  // pixel high window read as 100.
  const float height = float(std::max(1, Engine::Input::ScreenHeight()));
  return screen * (float(Engine::kReferenceHeight) / height);
}

}  // namespace

void CircuitBreaker::Start() { showCount(); }

void CircuitBreaker::OnDestroy() {
  if (night) night->Pause();
}

void CircuitBreaker::OnBeginDrag(const Engine::PointerEvent& event) {
  hasReachedThreshold = false;
  originalPosition = reference(event.pressPosition);
}

void CircuitBreaker::OnDrag(const Engine::PointerEvent& event) {
  if (hasReachedThreshold) return;
  const glm::vec2 direction = reference(event.position) - originalPosition;
  if (glm::length(direction) < dragThreshold) return;
  // The length includes sideways movement: (80, 60) measures 100 and switches up. An exactly level
  // drag uses up its one chance without switching.
  hasReachedThreshold = true;
  if (direction.y > 0.0f) SwitchUp();
  else if (direction.y < 0.0f) SwitchDown();
}

void CircuitBreaker::SwitchUp() {
  Engine::Log::Info("拖动方向：上");
  if (lever) {
    Engine::Transform& t = lever->transform();
    const glm::vec3 p = t.LocalPosition();
    Engine::DOKill(t);
    Engine::DOLocalMove(t, {std::abs(p.x), std::abs(p.y), 0.0f}, 0.3f).SetEase(Engine::Ease::Linear);
  }
  if (objOn) objOn->SetActive(false);
  if (objOff) objOff->SetActive(true);
  if (objlight) objlight->SetActive(true);
  PlaySfx(ac_off);
  // Already off: the crickets play on instead of jumping back to the start of their loop.
  if (night && !night->IsPlaying()) {
    // Continues a loop that SwitchDown paused. If there was nothing to resume, as on the first
    // night, the sound is still silent and the clip is started instead.
    night->Resume();
    if (!night->IsPlaying()) night->Play(ac_night);
  }
  ++count;
  showCount();
}

void CircuitBreaker::SwitchDown() {
  Engine::Log::Info("拖动方向：下");
  if (lever) {
    Engine::Transform& t = lever->transform();
    const glm::vec3 p = t.LocalPosition();
    Engine::DOKill(t);
    Engine::DOLocalMove(t, {-std::abs(p.x), -std::abs(p.y), 0.0f}, 0.3f).SetEase(Engine::Ease::Linear);
  }
  if (objOn) objOn->SetActive(true);
  if (objOff) objOff->SetActive(false);
  if (objlight) objlight->SetActive(false);
  if (night) night->Pause();
}

void CircuitBreaker::showCount() {
  if (textCount) textCount->SetText(std::to_string(count));
}

}  // namespace Kestrune::Game
