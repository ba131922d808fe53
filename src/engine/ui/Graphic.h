// Graphic: the base of everything a canvas draws (images, texts, mesh graphics). It has a colour, a tint
// that selectable widgets cross-fade for their transitions (kept apart, so game code may set the colour
// freely), and decides whether pointer raycasts hit it. Graphics drawn from a mesh build it in
// OnPopulateMesh, and only again after SetVerticesDirty or a change of their rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

class Canvas;
namespace detail {
struct CanvasPass;
struct DrawContext;
}  // namespace detail

// What an element asks of a layout group along one axis; -1 says nothing.
struct LayoutSizes {
  float min = -1.0f;
  float preferred = -1.0f;
  float flexible = -1.0f;
};

// Vertices of a mesh graphic in its local units; UV (0, 0) is the lower-left corner of the texture.
class UIMeshBuilder {
 public:
  explicit UIMeshBuilder(Mesh& mesh) : mesh_(mesh) {}
  void Clear();
  uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, Color color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A quad from the lower-left to the upper-right corner, UVs likewise.
  void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, Color color);
  uint32_t VertexCount() const { return uint32_t(mesh_.positions.size()); }

 private:
  Mesh& mesh_;
};

// The texture corners of a sprite in mesh UVs: (u0, v0) lower-left, (u1, v1) upper-right.
glm::vec4 OuterUV(const Sprite& sprite);

class Graphic : public Component {
 public:
  ~Graphic() override;

  // Lower case like transform(): the property names would hide the types.
  Color color() const { return color_; }
  void SetColor(Color color);
  Color Tint() const { return tint_; }
  void SetTint(Color tint);
  // Tints toward `target` (multiplied into the colour) over `duration`; 0 sets it at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);

  bool raycastTarget = true;
  // Own shading (a texture that scrolls); null: the built-in one. A mask keeps its texture offset, scale
  // and colour but clips with its own program.
  std::shared_ptr<Material> material;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  // Its geometry is made again before the next draw.
  void SetVerticesDirty();
  // Layout groups above it measure it again.
  void SetLayoutDirty();
  // Grows with every visible change, for the frame signature.
  uint32_t Version() const { return version_; }

  // Whether a point in local units hits it: its rectangle by default.
  virtual bool Raycast(glm::vec2 localPoint) const;
  virtual LayoutSizes LayoutInput(Axis) const { return {}; }

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  friend struct detail::CanvasPass;
  // Hands its geometry to the renderer; the canvas calls it in hierarchy order.
  virtual void Submit(detail::DrawContext& context) = 0;
  // Mesh graphics: the vertices in local units. The default is the rectangle, white texture corners.
  virtual void OnPopulateMesh(UIMeshBuilder& mesh);

  // The pieces Submit implementations share.
  Color drawColor(const detail::DrawContext& context) const;  // colour x tint x canvas-group alpha
  // The material a sprite or text draw gets: none, the mask's, or the own one (clipped when masked).
  const Material* spriteMaterial(const detail::DrawContext& context);
  void submitSprite(detail::DrawContext& context, SpriteDraw& draw);
  // Rebuilds the mesh when needed and draws it with `sprite`'s texture (null: white).
  void submitMesh(detail::DrawContext& context, const Sprite* sprite);
  float pixelScale() const { return pixelScale_; }
  void bumpVersion() { ++version_; }

 private:
  // Per-instance GPU-side state; a copy starts its own.
  struct MeshState {
    MeshState() = default;
    MeshState(const MeshState&) {}
    MeshState& operator=(const MeshState&) { return *this; }
    std::unique_ptr<Mesh> mesh;
    Material material;
    Material clipped;  // the own material with the mask's program
    bool dirty = true;
    Rect builtFor;
  };

  Color color_{1.0f};
  Color tint_{1.0f};
  uint32_t version_ = 0;
  float pixelScale_ = 1.0f;  // screen pixels per canvas unit, set by the canvas each frame
  Ref<RectTransform> rect_;
  MeshState mesh_;
  Tween tintTween_;
};

}  // namespace Kestrune::Engine::UI
