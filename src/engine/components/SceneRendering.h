// Hands the scene to the renderer once a frame: every enabled camera (those with a target texture first,
// then by depth) and every enabled sprite, mesh and text renderer on an active object. Alongside it
// folds what it submitted into a signature, so the loop can skip drawing a frame that would look exactly
// like the last one. Meshes edited in place are not seen by it: ask for a frame (App::RequestRender).
#pragma once

#include <bit>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace Kestrune::Engine {

// A running hash of what a frame draws.
class FrameSignature {
 public:
  void Mix(uint64_t value) {
    hash_ ^= value + 0x9E3779B97F4A7C15ull + (hash_ << 6) + (hash_ >> 2);
    hash_ *= 0xFF51AFD7ED558CCDull;
  }
  void Mix(int value) { Mix(uint64_t(uint32_t(value))); }
  void Mix(bool value) { Mix(uint64_t(value ? 1 : 0)); }
  void Mix(float value) { Mix(uint64_t(std::bit_cast<uint32_t>(value))); }
  void Mix(const void* pointer) { Mix(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }
  void Mix(const glm::vec2& v) {
    for (int i = 0; i < 2; ++i) Mix(v[i]);
  }
  void Mix(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Mix(v[i]);
  }
  void Mix(const glm::vec4& v) {
    for (int i = 0; i < 4; ++i) Mix(v[i]);
  }
  void Mix(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) Mix(m[c]);
  }
  uint64_t Value() const { return hash_; }
  bool operator==(const FrameSignature&) const = default;

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

struct SceneSubmission {
  FrameSignature signature;
  int windowCameras = 0;  // cameras drawing to the window (none: nothing clears it)
};

namespace SceneRendering {
// Between Renderer::BeginFrame and EndFrame.
SceneSubmission Submit(Renderer& renderer);
}  // namespace SceneRendering

}  // namespace Kestrune::Engine
