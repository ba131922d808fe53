// Fidget spinner: the controller (Spinner) turns the spinner toward a holding finger, spins it on after a
// flick with a slow fade and sets the whirr's loudness from the speed; the grip (SpinnerItem) starts a spin
// gesture and the hub (SpinnerDrag) moves the whole spinner with the finger.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class LoopingSound;

// True when a flick released at `release` (screen, y up) moving along `direction` must turn the spinner
// the negative way: the sign of the speed depends on the quarter around `centre` and the way the finger went.
bool FlickIsNegative(glm::vec2 release, glm::vec2 centre, glm::vec2 direction);
// Degrees per frame from the finger's last movement (screen pixels) over a frame of `deltaTime` seconds;
// nothing for a frame without time, which leaves the speed as it was.
std::optional<float> FlickSpeed(glm::vec2 direction, float deltaTime);
// The whirr's loudness at a speed, 0…1.
float WhirrVolume(float speed);

class Spinner : public ToyInstance<Spinner> {
 public:
  static constexpr float kDecayPerSecond = 0.02f;
  // Degrees a frame below which it stops: the decay alone would turn it by ever tinier steps for good.
  static constexpr float kStopSpeed = 0.02f;

  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::Transform> trmTarget;
  bool IsMouseOver = false;
  std::string acSpinner;
  float Speed = 0.0f;
  glm::vec2 ScreenPos{0.0f};
  glm::vec2 Direction{0.0f};
  glm::vec2 MousePos{0.0f};
  glm::vec2 UpMousePos{0.0f};

  LoopingSound* Whirr() const { return whirr_.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec2 centreOnScreen() const;
  void aimAt(glm::vec2 finger);
  void release(glm::vec2 finger);

  Engine::Ref<LoopingSound> whirr_;
};

class SpinnerItem : public Engine::Copyable<SpinnerItem>, public Engine::IPointerHandler {
 public:
  bool isMouseDown = false;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool over_ = false;
};

class SpinnerDrag : public Engine::Copyable<SpinnerDrag>, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::Transform> trmTarget;
  bool isMouseDown = false;
  glm::vec2 lastMousePosition{0.0f};

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool over_ = false;
};

}  // namespace Kestrune::Game
