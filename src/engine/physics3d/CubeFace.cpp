/*
 * Finds the face of a turned cube that points up by rotating each face normal and keeping the one
 * best aligned with up.
 */
#include "engine/physics3d/CubeFace.h"

#include <glm/geometric.hpp>

namespace Kestrune::Engine {

glm::vec3 FaceNormal(CubeFace face) {
  switch (face) {
    case CubeFace::Right: return {1.0f, 0.0f, 0.0f};
    case CubeFace::Left: return {-1.0f, 0.0f, 0.0f};
    case CubeFace::Up: return {0.0f, 1.0f, 0.0f};
    case CubeFace::Down: return {0.0f, -1.0f, 0.0f};
    case CubeFace::Forward: return {0.0f, 0.0f, 1.0f};
    case CubeFace::Back: return {0.0f, 0.0f, -1.0f};
  }
  return {0.0f, 1.0f, 0.0f};
}

std::optional<CubeFace> FaceUp(const glm::quat& rotation, float minCosine, glm::vec3 up) {
  const float length = glm::length(up);
  // Written as a negation so that a NaN length is turned away along with zero, before the
  // division.
  if (!(length > 0.0f)) return std::nullopt;
  up /= length;
  constexpr CubeFace kFaces[] = {CubeFace::Right, CubeFace::Left, CubeFace::Up,
                                 CubeFace::Down,  CubeFace::Forward, CubeFace::Back};
  std::optional<CubeFace> best;
  // Starting at the threshold drops weak candidates: on an edge the best cosine is about 0.71,
  // below 0.9.
  float bestCosine = minCosine;
  for (CubeFace face : kFaces) {
    const float cosine = glm::dot(rotation * FaceNormal(face), up);
    if (cosine >= bestCosine) {
      best = face;
      bestCosine = cosine;
    }
  }
  return best;
}

}  // namespace Kestrune::Engine
