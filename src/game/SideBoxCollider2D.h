// Walls fitted just outside what an orthographic camera shows, so a 2D toy's pieces stay on screen on any
// window shape. SideBoxCollider2D fits four box walls when its object starts; FitSideWalls is for toys that
// only place their own left and right walls at the view's edges.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class BoxCollider2D;
class CameraComponent;
class GameObject;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// Half the width and height the camera shows, world units; nothing (the error logged as `who`'s) unless it
// is orthographic.
std::optional<glm::vec2> OrthographicHalfView(const Engine::CameraComponent& camera, const char* who);

class SideBoxCollider2D : public Engine::Copyable<SideBoxCollider2D> {
 public:
  Engine::Ref<Engine::CameraComponent> mainCamera;  // none: the scene's main camera
  // Each wall on an object of its own, which is moved. A wall left empty is made as a child of this object,
  // a quarter of the view's height thick.
  Engine::Ref<Engine::BoxCollider2D> leftCollider, rightCollider, topCollider, downCollider;

  // Fits the walls to the camera as it is now (Start does it once); false when there is nothing to fit to.
  bool Fit();

 protected:
  void Start() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;
};

// Puts `wallLeft` at x = -size × aspect and `wallRight` at +size × aspect (y 0, z kept), either may be null.
// Gives the half width, or nothing (the error logged) when the camera is missing or not orthographic.
// camera none: the scene's main camera.
std::optional<float> FitSideWalls(Engine::GameObject* wallLeft, Engine::GameObject* wallRight,
                                  const Engine::CameraComponent* camera = nullptr);

}  // namespace Kestrune::Game
