/*
 * Supplies the burst effect in three steps: the fragment source, the program built from it with
 * the ordinary sprite vertex shader, and a material that carries the progress value. The program
 * is meant to be built once and passed to each material, whose own float sets how far its burst
 * has gone.
 */
#include "engine/render/BurstShader.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace Kestrune::Engine {

// Works backwards from the pixel being drawn: sampling nearer the centre by `push` makes the
// picture appear further out, and pixels with a negative `rs` form the growing hole. At progress
// 0.5 a shard with h = 0.5 moves 0.5 * (0.18 + 0.11) = 0.145 of the texture. `fade` stays at 1
// until progress 0.5, then falls to 0 at 1.
std::string BurstFragmentSource() {
  return R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
uniform float _pcg;
out vec4 oColor;
const float kShards = 11.0;
const float kTau = 6.2831853;
float hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
void main() {
  vec2 uv = vTexel / vec2(textureSize(uTexture, 0));
  float p = clamp(_pcg, 0.0, 1.0);
  vec2 c = uv - 0.5;
  float r = length(c);
  float turn = (atan(c.y, c.x) + 3.14159265) / kTau * kShards;
  float shard = floor(turn);
  float h = hash(shard + 1.0);
  // Each shard flies out by its own amount and turns a little; the film between them tears open.
  float push = p * (0.18 + 0.22 * h);
  float rs = r - push;
  float twist = p * (h - 0.5) * 0.5;
  float a = (shard + 0.5) / kShards * kTau - 3.14159265;
  float local = atan(c.y, c.x) - a;
  vec2 src = 0.5 + rs * vec2(cos(a + local - twist), sin(a + local - twist));
  float edge = abs(fract(turn) - 0.5) * 2.0;
  float tear = p > 0.0 ? smoothstep(1.0 - 0.75 * p, 1.05 - 0.75 * p, edge) : 0.0;
  float inside = rs < 0.0 ? 0.0 : 1.0;
  float fade = clamp((1.0 - p) * 2.0, 0.0, 1.0);
  vec4 colour = texture(uTexture, src * uTexScale + uTexOffset) * vColor * uTint;
  oColor = colour * (1.0 - tear) * inside * fade;
}
)";
}

std::shared_ptr<Program> BuildBurstProgram() {
  try {
    return std::make_shared<Program>("burst_sprite", SpriteVertexSource(), BurstFragmentSource());
  } catch (const std::exception& e) {
    Log::Error(Format("[BurstShader] Bursts fall back to a plain hide: {0}", e.what()));
    return nullptr;
  }
}

std::shared_ptr<Material> MakeBurstMaterial(const std::shared_ptr<Program>& program, float progress) {
  auto material = std::make_shared<Material>();
  material->program = program;
  material->SetFloat(kBurstProgress, progress);
  return material;
}

}  // namespace Kestrune::Engine
