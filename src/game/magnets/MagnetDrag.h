// Moves a magnet with the finger: a press that lands on the magnet's own collider makes it follow the
// finger, covering a fixed share of the way each frame and kept inside the camera's view; after the finger
// lifts it glides on to where the finger left it. A press elsewhere lets it go.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class MagnetDrag : public Engine::Component {
 public:
  Engine::Ref<Engine::CameraComponent> mainCamera;  // orthographic
  float cameraLerpTime = 0.08f;  // share of the remaining way covered each frame
  float rim = 0.0f;     // the magnet's radius: its whole disc stays in view, not just its centre
  float topBar = 0.0f;  // world height at the top of the view that the in-game bar covers

  bool Held() const { return _isClickSelf; }

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 worldOf(glm::vec2 screen) const;

  glm::vec2 _prevMousePos{0.0f};
  glm::vec2 _curMousePos{0.0f};
  glm::vec3 _pos{0.0f};
  glm::vec3 _offset{0.0f};
  bool _isClickSelf = false;
  float _leftBorder = 0.0f, _rightBorder = 0.0f, _topBorder = 0.0f, _bottomBorder = 0.0f;
};

}  // namespace Kestrune::Game
