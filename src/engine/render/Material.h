// How a mesh or sprite is shaded: colour, texture with offset and scale, unlit or lit by the frame's one
// directional light and ambient, and named float parameters for custom programs.
// A custom program gets the built-in uniforms of its kind (see Renderer.h) plus one `uniform float` per
// named parameter; the built-in programs ignore the parameters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/GlObjects.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace Kestrune::Engine {

enum class Shading { Unlit, Lit };

// How a sprite or transparent mesh meets what is already drawn: over it (alpha), adding light to it, or
// rubbing it out (the destination loses as much as the source covers, so what lay below shows again).
enum class BlendMode { Alpha, Additive, Erase };

struct Material {
  Shading shading = Shading::Unlit;
  Color color{1.0f};
  std::shared_ptr<Texture> texture;  // meshes only; a sprite brings its own
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  bool transparent = false;          // meshes: drawn blended and sorted with sprites instead of opaque first
  BlendMode blend = BlendMode::Alpha;  // sprites, texts and transparent meshes
  std::shared_ptr<Program> program;  // null: the built-in program

  void SetFloat(std::string_view name, float value);
  // `fallback` when the parameter was never set.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace Kestrune::Engine
