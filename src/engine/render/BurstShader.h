// The bubble burst: a sprite program that breaks its picture into shards flying out from the middle and
// fades them, driven by the material float "_pcg" (0 whole, 1 gone). The sprite is taken to fill its own
// texture (one SVG, not an atlas piece).
#pragma once

#include <memory>
#include <string>

#include "engine/render/GlObjects.h"
#include "engine/render/Material.h"

namespace Kestrune::Engine {

inline constexpr const char* kBurstProgress = "_pcg";

std::string BurstFragmentSource();
// Needs the GL context current; null (the error logged) when it does not build, and callers fall back to
// hiding the sprite.
std::shared_ptr<Program> BuildBurstProgram();
// A material of its own for one sprite (each burst runs on its own clock), sharing `program`.
std::shared_ptr<Material> MakeBurstMaterial(const std::shared_ptr<Program>& program, float progress = 0.0f);

}  // namespace Kestrune::Engine
