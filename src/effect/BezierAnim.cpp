/*
 * Samples Bézier curves and moves a transform along a quadratic one by tweening through the
 * samples in straight lines. DoBezierAnim gets its points from Bezier2Path, which calls Bezier2
 * for each.
 */
#include "effect/BezierAnim.h"

#include "effect/EffectManager.h"
#include "engine/tween/TransformTweens.h"

namespace Kestrune::Effect {

glm::vec3 BezierAnim::Bezier2(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  const float u = 1.0f - t;
  // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so x values 0, 4 and 8 give
  // 4.
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 BezierAnim::Bezier3(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

std::vector<glm::vec3> BezierAnim::Bezier2Path(glm::vec3 startPos, glm::vec3 controlPos, glm::vec3 endPos) {
  std::vector<glm::vec3> points;
  for (int i = 1; i <= int(_pointCount); ++i)
    points.push_back(Bezier2(startPos, controlPos, endPos, float(i) / _pointCount));
  return points;
}

Engine::Tween BezierAnim::DoBezierAnim(Engine::Transform& transDo, glm::vec3 startPos, glm::vec3 endPos,
                                       glm::vec3 ctrlPos, float time, Engine::Ease ease,
                                       std::function<void()> cb) {
  RequestFullFrameRate();
  // The path's points leave the start out, so the object is put there before the tween is built.
  transDo.SetLocalPosition(startPos);
  Engine::Tween move = Engine::DOLocalPath(transDo, Bezier2Path(startPos, ctrlPos, endPos), time,
                                           {.type = Engine::PathType::Linear, .resolution = 10, .lookAhead = {}});
  move.SetEase(ease);
  if (cb) move.OnComplete(std::move(cb));
  return move;
}

}  // namespace Kestrune::Effect
