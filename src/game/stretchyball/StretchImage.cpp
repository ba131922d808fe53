/*
 * Bends a flat disc of triangles by moving its vertices, while the texture coordinates stay those
 * of the round disc. The setters store a value and mark the vertices dirty, but only on a real
 * change. OnPopulateMesh later passes the stored state and the rectangle to BuildFan, a pure
 * function of its arguments, and copies the result into the mesh.
 */
#include "game/stretchyball/StretchImage.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/ui/RectTransform.h"

namespace Kestrune::Game {
namespace {

glm::vec2 unitOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  return length < 0.00001f ? glm::vec2(0.0f) : v / length;
}

}  // namespace

std::vector<Engine::UI::FanVertex> StretchImage::BuildFan(glm::vec2 size, glm::vec2 pivot, glm::vec4 uv,
                                                          int segments, glm::vec2 deformPos) {
  std::vector<Engine::UI::FanVertex> fan;
  segments = std::max(segments, 3);
  const float w = size.x, h = size.y;
  // Written as a negated test so that NaN is refused too; past here it is fine to divide by w and
  // h.
  if (!(w > 0.0f) || !(h > 0.0f)) return fan;
  const glm::vec2 uvMin(uv.x, uv.y), uvSize(uv.z - uv.x, uv.w - uv.y);
  const glm::vec2 centre{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h};
  const float radius = w / 2.0f;
  auto texture = [&](glm::vec2 p) { return uvMin + uvSize * (glm::vec2(0.5f) + p / glm::vec2(w, h)); };

  fan.reserve(std::size_t(segments) + 2);
  fan.push_back({centre + deformPos / 2.0f, uvMin + uvSize * 0.5f});
  const glm::vec2 toward = unitOrZero(deformPos - centre);
  // The extra step closes the rim: 4 segments give 5 rim points, the last at 360 degrees.
  for (int i = 0; i <= segments; ++i) {
    const float a = float(i) * 2.0f * glm::pi<float>() / float(segments);
    const glm::vec2 p{radius * std::cos(a), radius * std::sin(a)};
    const glm::vec2 e = unitOrZero(p - centre);
    // 1 on the side facing the deform point, falling to 0 on the far side.
    const float k = 1.0f - std::cos((glm::dot(toward, e) + 1.0f) / 2.0f * glm::half_pi<float>());
    // The nearest rim point moves by two thirds of deformPos and the hub by half. texture takes
    // the unmoved p, so the picture stretches with the rim.
    fan.push_back({centre + p + deformPos * k / 1.5f, texture(p)});
  }
  return fan;
}

void StretchImage::SetSegments(int segments) {
  if (segments == segments_) return;
  segments_ = segments;
  SetVerticesDirty();
}

void StretchImage::SetDeformPos(glm::vec2 deformPos) {
  if (deformPos == deformPos_) return;
  deformPos_ = deformPos;
  SetVerticesDirty();
}

void StretchImage::OnPopulateMesh(Engine::UI::UIMeshBuilder& mesh) {
  const Engine::UI::RectTransform& rect = rectTransform();
  const glm::vec4 uv = sprite() ? Engine::UI::OuterUV(*sprite()) : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  const std::vector<Engine::UI::FanVertex> fan = BuildFan(rect.Size(), rect.Pivot(), uv, segments_, deformPos_);
  if (fan.size() < 3) return;
  for (const Engine::UI::FanVertex& v : fan) mesh.AddVertex(v.position, v.uv, color());
  // One triangle per slice, wound as the canvas draws its fans.
  for (uint32_t i = 1; i + 1 < uint32_t(fan.size()); ++i) mesh.AddTriangle(0, i, i + 1);
}

}  // namespace Kestrune::Game
