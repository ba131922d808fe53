// StretchImage: a round UI picture drawn as a fan of `segments` slices whose rim bends toward a deform
// point, so the ball looks pulled by the finger (zero: a plain circle). The mesh is built again whenever
// the deform point, the slice count, the sprite or the rectangle changes.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/MeshGraphic.h"

namespace Kestrune::Game {

class StretchImage : public Engine::Copyable<StretchImage, Engine::UI::MeshGraphic> {
 public:
  int Segments() const { return segments_; }
  void SetSegments(int segments);
  glm::vec2 DeformPos() const { return deformPos_; }
  void SetDeformPos(glm::vec2 deformPos);

  // The fan for a rect of `size` with `pivot`, its texture corners `uv` (u0, v0, u1, v1), bent toward
  // `deformPos` (local units): the hub first, then `segments` + 1 rim points, the last on the first.
  static std::vector<Engine::UI::FanVertex> BuildFan(glm::vec2 size, glm::vec2 pivot, glm::vec4 uv, int segments,
                                                     glm::vec2 deformPos);

 protected:
  void OnPopulateMesh(Engine::UI::UIMeshBuilder& mesh) override;

 private:
  int segments_ = 100;
  glm::vec2 deformPos_{0.0f};
};

}  // namespace Kestrune::Game
