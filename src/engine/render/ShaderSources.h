// The built-in shaders' sources in one place: the renderer's sprite and mesh programs, and the variants
// other passes derive from them (the UI canvas adds its mask clipping) by adding declarations, statements
// at the end of the vertex stage and a coverage factor on the final colour.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Engine {

struct ShaderVariant {
  std::string_view declarations;  // after the version line, in both stages
  std::string_view vertexOnly;    // vertex-stage declarations
  std::string_view fragmentOnly;  // fragment-stage declarations
  std::string_view vertexEnd;     // last statements of the vertex main; `world` holds the world position
  std::string_view coverage;      // a float the fragment colour is multiplied by; empty: none
};

std::string SpriteVertexSource(const ShaderVariant& variant = {});
std::string SpriteFragmentSource(const ShaderVariant& variant = {});
// Lit when uLit is set (3D meshes); unlit by default. With KESTRUNE_UNLIT defined in the declarations the
// fragment stage leaves the lighting out.
std::string MeshVertexSource(const ShaderVariant& variant = {});
std::string MeshFragmentSource(const ShaderVariant& variant = {});
inline constexpr std::string_view kUnlitMeshDeclarations = "#define KESTRUNE_UNLIT\n";

}  // namespace Kestrune::Engine
