// Pea pod: a section (PiseelloClip) pops open under a held finger and its peas jump out; the pod
// (PiseelloItem) counts a pod once every section is open and slides a fresh, closed one in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Kestrune::Game {

class PiseelloClip : public Engine::Copyable<PiseelloClip> {
 public:
  static constexpr float kPeasJump = 10.0f;
  static constexpr float kJumpSeconds = 0.5f;

  Engine::Ref<Engine::GameObject> Peas;
  Engine::Ref<Engine::SpriteRenderer> Clip;
  std::shared_ptr<const Engine::Sprite> Close, Open;
  std::string acPeas;
  Engine::Ref<Engine::CameraComponent> GameCamera;
  bool IsOpen = false;
  glm::vec3 OriginPos{0.0f};
  bool isMouseDown = false;

  void OpenClip();
  void CloseClip();

 protected:
  void Start() override;
  void Update() override;
};

class PiseelloItem : public Engine::Copyable<PiseelloItem> {
 public:
  static constexpr float kResetDelay = 0.5f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kBelow = -20.0f;
  static constexpr float kAbove = 20.0f;

  std::vector<Engine::Ref<PiseelloClip>> Clips;
  Engine::Ref<Engine::TextMesh> tmCount;
  glm::vec3 OriginPos{0.0f};
  bool isResetting = false;

  bool AllOpen() const;
  // The counter's whole number; a text that is not one counts as 0.
  static int ReadCount(const std::string& text);

 protected:
  void Start() override;
  void Update() override;

 private:
  void reset();
};

}  // namespace Kestrune::Game
