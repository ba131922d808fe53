// Which face of a cube (a die, a block) points up: the local axis that lies closest to world up, if it is
// close enough. Dice map the faces to their pips; a cube resting on an edge has no face up.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Kestrune::Engine {

enum class CubeFace { Right, Left, Up, Down, Forward, Back };  // +X, −X, +Y, −Y, +Z, −Z

glm::vec3 FaceNormal(CubeFace face);  // in the cube's own axes

// The face whose normal, turned by `rotation`, has at least `minCosine` along `up` (0.9: within about 26°).
std::optional<CubeFace> FaceUp(const glm::quat& rotation, float minCosine = 0.9f, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace Kestrune::Engine
