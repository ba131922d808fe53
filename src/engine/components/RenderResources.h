// What scene renderers share for the life of the GL context: the default font, the art library loading
// sprites by path, and one mesh per primitive shape. Made on first use (the context must be current);
// the loop calls Release before the context goes, and a later use makes them anew.
#pragma once

#include <memory>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"

namespace Kestrune::Engine {

enum class PrimitiveShape { Quad, Cube, Sphere, Cylinder, Cone, Capsule };

namespace RenderResources {

// Throws FontError when the font package is missing.
Font& DefaultFont();
// Under Paths::AssetDir() as it is at first use.
ArtLibrary& Art();
// Shared by every filter that shows the shape: copy it before editing its vertices.
std::shared_ptr<Mesh> Primitive(PrimitiveShape shape);
void Release();

}  // namespace RenderResources
}  // namespace Kestrune::Engine
