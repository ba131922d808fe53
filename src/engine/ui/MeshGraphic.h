// MeshGraphic: a graphic of any shape, in its element's local units, textured with its sprite (white
// without one). Give it a triangle fan with SetFan, or derive and build the mesh in OnPopulateMesh (a
// ball bent toward the finger); either way it is built again only after SetVerticesDirty or when its
// rectangle changes size. Without a fan it is its rectangle.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Kestrune::Engine::UI {

struct FanVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};  // texture corners, (0, 0) lower left; see OuterUV for a sprite's
};

class MeshGraphic : public Copyable<MeshGraphic, Graphic> {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  // The first vertex is the hub; triangles run (hub, i, i + 1) around it.
  void SetFan(std::vector<FanVertex> vertices);
  const std::vector<FanVertex>& Fan() const { return fan_; }

 protected:
  void Submit(detail::DrawContext& context) override;
  void OnPopulateMesh(UIMeshBuilder& mesh) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::vector<FanVertex> fan_;
};

}  // namespace Kestrune::Engine::UI
