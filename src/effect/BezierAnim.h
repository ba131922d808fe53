// BezierAnim: quadratic and cubic Bézier points, and a tween that moves an object along a quadratic curve
// in ten straight pieces. The effect manager's reward flies sample their curves with the same maths.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Effect {

class BezierAnim {
 public:
  static constexpr float _pointCount = 10.0f;

  // (1 − t)² p0 + 2 (1 − t) t p1 + t² p2
  static glm::vec3 Bezier2(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
  // (1 − t)³ p0 + 3 (1 − t)² t p1 + 3 (1 − t) t² p2 + t³ p3
  static glm::vec3 Bezier3(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
  // _pointCount points at t = 1/10 … 10/10: the start point is left out, the end point is the last.
  static std::vector<glm::vec3> Bezier2Path(glm::vec3 startPos, glm::vec3 controlPos, glm::vec3 endPos);
  // Puts transDo at startPos (local) and moves it along the curve in local coordinates on game time.
  static Engine::Tween DoBezierAnim(Engine::Transform& transDo, glm::vec3 startPos, glm::vec3 endPos,
                                    glm::vec3 ctrlPos, float time, Engine::Ease ease,
                                    std::function<void()> cb = {});
};

}  // namespace Kestrune::Effect
