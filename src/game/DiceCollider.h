// The dice tray's walls fitted to a camera looking straight down on the x–z plane: four 3D boxes just outside
// what an orthographic camera shows, so thrown dice stay in sight on any window shape. The 3D twin of
// SideBoxCollider2D; the walls are fitted when its object starts.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class BoxCollider;
class CameraComponent;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class DiceCollider : public Engine::Copyable<DiceCollider> {
 public:
  Engine::Ref<Engine::CameraComponent> mainCamera;  // none: the scene's main camera
  // Each wall on an object of its own, which is moved along x (left, right) or z (top, down); y, height and
  // thickness stay as the scene made them.
  Engine::Ref<Engine::BoxCollider> leftCollider, rightCollider, topCollider, downCollider;

  // Fits the walls to the camera as it is now (Start does it once); false when there is nothing to fit to.
  bool Fit();

 protected:
  void Start() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;
};

}  // namespace Kestrune::Game
