// A unit cube whose six faces each show their own part of one texture, so a die shows six different faces
// from a single picture. Faces go in the order +X, −X, +Y, −Y, +Z, −Z (as CubeFace counts them); each
// face's rectangle is in UV units, (0, 0) the lower-left of the picture, and is seen from outside upright:
// side faces with +Y up, the top face with +Z up and the bottom face with −Z up.
#pragma once

#include <array>

#include "engine/render/Mesh.h"

namespace Kestrune::Engine {

using CubeFaceRects = std::array<Rect, 6>;

// The cube of Mesh::Cube (1 x 1 x 1 around the origin) with per-face UVs.
Mesh FacedCube(const CubeFaceRects& faces);
// Face i in cell i of a picture cut into columns x rows, left to right, the top row first.
CubeFaceRects GridFaces(int columns, int rows);

}  // namespace Kestrune::Engine
