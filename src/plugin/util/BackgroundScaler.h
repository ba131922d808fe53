// BackgroundScaler: scales a toy scene's backdrop (a sprite or a mesh) once, when its object starts, so it
// covers the whole view of its camera whatever the screen's shape, orthographic or perspective.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Plugin::Util {

class BackgroundScaler : public Engine::Copyable<BackgroundScaler> {
 public:
  Engine::Ref<Engine::CameraComponent> targetCamera;   // none: the main camera
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // none: the one on this object
  Engine::Ref<Engine::MeshRenderer> meshRenderer;      // none: the one on this object
  glm::vec2 adjustScale{1.0f, 1.0f};                   // multiplies the cover scale per axis
  // Perspective views only: the background counts adjustAspect.x / adjustAspect.y times as wide.
  glm::vec2 adjustAspect{1.0f, 1.0f};
  glm::vec3 adjustPos{0.0f, 0.0f, 0.0f};               // added to the local position

  void RemapClonedRefs(const Engine::CloneMap& map) override;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Plugin::Util
