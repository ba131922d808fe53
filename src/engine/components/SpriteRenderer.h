// SpriteRenderer: draws a sprite at its object's transform, on the object's layer, in its sorting layer
// and order. Sliced and tiled sprites take `size` (local units) instead of the sprite's own size.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/components/RenderList.h"
#include "engine/components/SortingLayers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class SpriteRenderer : public Copyable<SpriteRenderer> {
 public:
  ~SpriteRenderer() override;
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : sprite(std::move(sprite)) {}

  std::shared_ptr<const Sprite> sprite;
  Color color{1.0f};
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  glm::vec2 size{0.0f};
  int sortingLayer = SortingLayers::kDefault;  // a rank of SortingLayers
  int sortingOrder = 0;
  std::shared_ptr<Material> material;  // null: the built-in sprite shading

  void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::Rank(name); }
  std::string_view SortingLayerName() const { return SortingLayers::Name(sortingLayer); }

  // Where the picture lies in local units, flips included; empty without a sprite.
  Rect LocalBounds() const;
  // The world box around it.
  Bounds WorldBounds() const;
  // What the renderer gets this frame.
  SpriteDraw MakeDraw() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderList<SpriteRenderer>;
  detail::ListSlot slot_;
};

// The world box around a local rectangle (z = 0) placed by `model`.
Bounds WorldBoundsOf(const Rect& local, const glm::mat4& model);
// The world box around a local box placed by `model`.
Bounds WorldBoundsOf(const Bounds& local, const glm::mat4& model);

}  // namespace Kestrune::Engine
