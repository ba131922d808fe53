/*
 * Turns a press on this object's collider into a target point, _pos, which finger movement shifts
 * and the magnet approaches a little each frame. Start derives the borders from the camera's view,
 * and Update clamps each new position to them, leaving _pos itself unclamped.
 */
#include "game/magnets/MagnetDrag.h"

#include <algorithm>
#include <optional>

#include <glm/common.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/SideBoxCollider2D.h"

namespace Kestrune::Game {

void MagnetDrag::Start() {
  if (!mainCamera) mainCamera = Engine::Ref<Engine::CameraComponent>(Engine::CameraComponent::Main());
  if (!mainCamera) return;
  const std::optional<glm::vec2> half = OrthographicHalfView(*mainCamera, "MagnetDrag");
  if (!half) return;
  const glm::vec3 centre = mainCamera->transform().Position();
  _leftBorder = centre.x - half->x + rim;
  _rightBorder = centre.x + half->x - rim;
  _bottomBorder = centre.y - half->y + rim;
  // With centre 0, half height 5, rim 0.69 and topBar 0.83, y may run from -4.31 to about 3.48.
  // The max keeps the top from falling below the bottom, since std::clamp needs ordered bounds.
  _topBorder = std::max(_bottomBorder, centre.y + half->y - topBar - rim);
  _pos = transform().Position();
}

glm::vec3 MagnetDrag::worldOf(glm::vec2 screen) const {
  glm::vec3 world = mainCamera->ScreenToWorldPoint({screen, 0.0f});
  world.z = 0.0f;
  return world;
}

void MagnetDrag::Update() {
  if (!mainCamera) return;
  if (Engine::Input::GetMouseButtonDown(0)) {
    _prevMousePos = Engine::Input::MousePosition();
    // The target is the pressed point itself, so the magnet's centre glides under the finger even
    // when it was caught near its edge.
    _pos = worldOf(_prevMousePos);
    // A point query: in 2D a cast along the view axis has no length and would never hit.
    _isClickSelf = false;
    for (Engine::Collider2D* hit : Engine::Physics2D::OverlapPointAll(glm::vec2(_pos)))
      if (&hit->gameObject() == &gameObject()) _isClickSelf = true;
  }
  // Only a new press changes this flag, so after release the code below still runs and Held()
  // stays true.
  if (!_isClickSelf) return;

  if (Engine::Input::GetMouseButton(0)) {
    _curMousePos = Engine::Input::MousePosition();
    _offset = worldOf(_curMousePos) - worldOf(_prevMousePos);
    if (_offset != glm::vec3(0.0f)) _pos += _offset;
    _prevMousePos = _curMousePos;
  }

  const glm::vec3 at = transform().Position();
  // At 0.08, a gap of 1 shrinks to 0.92, then to about 0.85.
  glm::vec3 next = at + (_pos - at) * std::clamp(cameraLerpTime, 0.0f, 1.0f);
  next.x = std::clamp(next.x, _leftBorder, _rightBorder);
  next.y = std::clamp(next.y, _bottomBorder, _topBorder);
  next.z = 0.0f;
  transform().SetPosition(next);
  // The hand holds it: no drift of its own while it is carried or gliding home.
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
}

}  // namespace Kestrune::Game
