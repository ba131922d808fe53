// Rising bubbles: Bolla sets the scene up (bubbles rise under an upward gravity between two walls at the
// view's edges); each BollaItem breathes, pops under a press or a held finger sliding into it, bursts and
// comes back lower down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class Bolla : public ToyInstance<Bolla> {
 public:
  static constexpr glm::vec2 kGravity{0.0f, 5.0f};

  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft, WallRight;

 protected:
  void Start() override;
};

class BollaItem : public Engine::Copyable<BollaItem>, public Engine::IPointerHandler {
 public:
  static constexpr float kBreathSeconds = 5.0f;
  static constexpr float kBreathFirst = 1.3f;
  static constexpr float kBreathAfterReset = 1.5f;
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kDropAfterReset = 15.0f;

  Engine::Ref<Engine::SpriteRenderer> srBolla;  // the burst; its material's "_pcg" drives it
  Engine::Ref<Engine::GameObject> Point;        // the whole bubble's look
  std::vector<std::string> BollaAudios;
  bool isMouseDown = false;
  bool isBursting = false;
  Engine::Tween twScale;
  glm::vec3 OriginScale{1.0f};
  Engine::Ref<Engine::GameObject> Shadow;

  // Bursts the bubble; ignored while a burst is running.
  void Pop();
  void ResetBubble();
  float Progress() const;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void breathe(float to);
  void setProgress(float value);
  Engine::Tween twBurst_;
};

}  // namespace Kestrune::Game
