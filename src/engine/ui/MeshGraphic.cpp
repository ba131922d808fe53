/*
 * Keeps a sprite and a fan, marks the mesh for rebuilding when they are set, and falls back to the
 * base graphic's mesh below three vertices.
 */
#include "engine/ui/MeshGraphic.h"

namespace Kestrune::Engine::UI {

void MeshGraphic::SetSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void MeshGraphic::SetFan(std::vector<FanVertex> vertices) {
  fan_ = std::move(vertices);
  SetVerticesDirty();
}

void MeshGraphic::Submit(detail::DrawContext& context) { submitMesh(context, sprite_.get()); }

void MeshGraphic::OnPopulateMesh(UIMeshBuilder& mesh) {
  if (fan_.size() < 3) {
    Graphic::OnPopulateMesh(mesh);
    return;
  }
  for (const FanVertex& v : fan_) mesh.AddVertex(v.position, v.uv, color());
  // Five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (uint32_t i = 1; i + 1 < uint32_t(fan_.size()); ++i) mesh.AddTriangle(0, i, i + 1);
}

}  // namespace Kestrune::Engine::UI
