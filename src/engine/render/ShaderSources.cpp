/*
 * Assembles the GLSL text of the sprite and mesh programs by splicing a variant's pieces between
 * fixed blocks. A stage starts with head, which puts the version line and the variant's
 * declarations first. Vertex stages end with vertexEnd, while fragment stages leave their last
 * statement to finalColour, which also closes main. An empty variant adds nothing, so the plain
 * program comes out.
 */
#include "engine/render/ShaderSources.h"

namespace Kestrune::Engine {

namespace {

// The version line has to come before the declarations. The pieces are joined with nothing in
// between, so a preprocessor line in them must bring its own newline.
std::string head(const ShaderVariant& v, std::string_view stageOnly) {
  std::string out = "#version 330 core\n";
  out.append(v.declarations);
  out.append(stageOnly);
  return out;
}

std::string finalColour(const ShaderVariant& v, std::string_view colour) {
  std::string out = "  oColor = ";
  out.append(colour);
  if (!v.coverage.empty()) {
    // The brackets keep a sum whole: a coverage of "a + b" becomes colour * (a + b). Alpha is
    // scaled along with rgb, as premultiplied colour needs.
    out.append(" * (");
    out.append(v.coverage);
    out.append(")");
  }
  out.append(";\n}\n");
  return out;
}

}  // namespace

// vertexEnd runs after gl_Position is set, so changing `world` there no longer moves the vertex. A
// texel x of 64 in a texture 256 wide becomes 0.25 before scale and offset.
std::string SpriteVertexSource(const ShaderVariant& v) {
  return head(v, v.vertexOnly) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
out vec2 vTexel;
out vec4 vColor;
// The built-in fragment stage reads these two alone: a plain texture-times-colour the driver runs fastest.
out vec2 vUV;
out vec4 vShade;
void main() {
  vec3 world = aPosition;
  gl_Position = uViewProj * vec4(world, 1.0);
  vTexel = aTexel;
  vColor = aColor;
  vUV = aTexel / vec2(textureSize(uTexture, 0)) * uTexScale + uTexOffset;
  vShade = aColor * uTint;
)" + std::string(v.vertexEnd) + "}\n";
}

std::string SpriteFragmentSource(const ShaderVariant& v) {
  return head(v, v.fragmentOnly) + R"(
in vec2 vUV;
in vec4 vShade;
in vec2 vTexel;  // the sprite's texel position, for variants whose coverage is shaped in texels
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
)" + finalColour(v, "texture(uTexture, vUV) * vShade");
}

std::string MeshVertexSource(const ShaderVariant& v) {
  return head(v, v.vertexOnly) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
uniform bool uFlipV;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uViewProj * vec4(world, 1.0);
  vNormal = uNormalMatrix * aNormal;
  // Linear in the vertex's uv, so it is done here rather than for every pixel.
  vUV = aUV * uTexScale + uTexOffset;
  if (uFlipV) vUV.y = 1.0 - vUV.y;
  vColor = aColor;
)" + std::string(v.vertexEnd) + "}\n";
}

// The colour is premultiplied before the texture is applied: (1, 0.5, 0, 0.5) becomes (0.5, 0.25,
// 0, 0.5). Lighting then scales rgb alone, leaving alpha as it was.
std::string MeshFragmentSource(const ShaderVariant& v) {
  return head(v, v.fragmentOnly) + R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
  vec4 base = uColor * vColor;
  base.rgb *= base.a;
  vec4 color = texture(uTexture, vUV) * base;
#ifndef KESTRUNE_UNLIT
  // A software driver runs both sides of a branch, so unlit meshes get a program without the lighting.
  if (uLit) {
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
  }
#endif
)" + finalColour(v, "color");
}

}  // namespace Kestrune::Engine
