/*
 * Holds the state canvas graphics share and the two routes by which they are drawn. A Submit
 * implementation ends in submitSprite, which hands over a sprite draw, or in submitMesh, which
 * keeps a mesh, refills it through OnPopulateMesh when needed and draws that. Both take sorting
 * and clipping from the DrawContext and mix what they draw into its frame signature. The setters
 * feed this by raising the version and, where the vertices hold the value, the dirty flag.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"

namespace Kestrune::Engine::UI {

void UIMeshBuilder::Clear() {
  mesh_.positions.clear();
  mesh_.normals.clear();
  mesh_.uvs.clear();
  mesh_.colors.clear();
  mesh_.indices.clear();
}

// The returned index is what AddTriangle takes. Position, UV and colour are pushed together so
// that one index fits the three arrays.
uint32_t UIMeshBuilder::AddVertex(glm::vec2 position, glm::vec2 uv, Color color) {
  const auto index = uint32_t(mesh_.positions.size());
  mesh_.positions.emplace_back(position, 0.0f);
  mesh_.uvs.push_back(uv);
  mesh_.colors.push_back(color);
  return index;
}

void UIMeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

// The corners run lower-left, upper-left, upper-right, lower-right, and the two triangles share
// the diagonal from p0 to p1, both wound the same way.
void UIMeshBuilder::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, Color color) {
  const uint32_t a = AddVertex(p0, uv0, color);
  const uint32_t b = AddVertex({p0.x, p1.y}, {uv0.x, uv1.y}, color);
  const uint32_t c = AddVertex(p1, uv1, color);
  const uint32_t d = AddVertex({p1.x, p0.y}, {uv1.x, uv0.y}, color);
  AddTriangle(a, b, c);
  AddTriangle(c, d, a);
}

// Sprite rectangles count y down from the top of the texture while mesh UVs count up, so v is
// flipped. In a 200 x 100 texture the rectangle x 50, y 0, 100 x 50 gives (0.25, 0.5, 0.75, 1).
// Without a usable texture it is the full range, which also avoids dividing by zero.
glm::vec4 OuterUV(const Sprite& sprite) {
  if (!sprite.texture || sprite.texture->Width() <= 0 || sprite.texture->Height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
  const float w = float(sprite.texture->Width()), h = float(sprite.texture->Height());
  const PixelRect& r = sprite.rect;
  return {float(r.x) / w, 1.0f - float(r.y + r.height) / h, float(r.x + r.width) / w, 1.0f - float(r.y) / h};
}

// A copy takes the look only. The element, the mesh and a running tint fade stay with the source,
// and the copy finds its own element in Awake.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      raycastTarget(other.raycastTarget),
      material(other.material),
      color_(other.color_),
      tint_(other.tint_) {}

Graphic::~Graphic() = default;

void Graphic::Awake() {
  RectTransform* rect = &RequireRect(*this);
  rect_ = rect;
  if (rect->Node().graphic && rect->Node().graphic != this)
    Log::Warning("[UI] " + gameObject().Name() + " has two graphics: only the first is drawn");
  else
    rect->Node().graphic = this;
}

void Graphic::OnEnable() { detail::MarkLayoutDirty(); }
void Graphic::OnDisable() { detail::MarkLayoutDirty(); }

void Graphic::OnDestroy() {
  // Only the graphic that holds the element's slot may empty it; a second one that lost out in
  // Awake must leave the first in place.
  if (rect_ && rect_->Node().graphic == this) rect_->Node().graphic = nullptr;
}

RectTransform& Graphic::rectTransform() const {
  // Before Awake (a component just built in code) the element is found, or made, on demand.
  return rect_ ? *rect_ : RequireRect(*this);
}

Canvas* Graphic::canvas() const { return CanvasOf(transform()); }

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

// The tint is not baked into the vertices: submitMesh puts it in the material and drawColor
// multiplies it in. A fade therefore raises the version but never rebuilds the mesh, unlike
// SetColor.
void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  bumpVersion();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
  // A fade still running would go on writing the tint against the new one, so it ends first, also
  // when the new colour is set at once.
  tintTween_.Kill();
  if (duration <= 0.0f) {
    SetTint(target);
    return;
  }
  tintTween_ = To<glm::vec4>([this] { return tint_; }, [this](glm::vec4 c) { SetTint(c); }, target, duration)
                   .SetEase(Ease::Linear)
                   .SetUpdate(ignoreTimeScale)
                   .SetTarget(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The red, green and blue are read now, so a colour fade cut short by this call stays at the
  // shade it had reached.
  CrossFadeColor({glm::vec3(tint_), alpha}, duration, ignoreTimeScale);
}

void Graphic::SetVerticesDirty() {
  mesh_.dirty = true;
  bumpVersion();
}

void Graphic::SetLayoutDirty() { detail::MarkLayoutDirty(); }

bool Graphic::Raycast(glm::vec2 localPoint) const { return rectTransform().ContainsLocalPoint(localPoint); }

void Graphic::OnPopulateMesh(UIMeshBuilder& mesh) {
  const Rect r = rectTransform().rect();
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0.0f, 0.0f}, {1.0f, 1.0f}, color_);
}

Color Graphic::drawColor(const detail::DrawContext& context) const {
  Color c = color_ * tint_;
  c.a *= context.alpha;
  return c;
}

namespace {
void mixMaterial(FrameSignature& s, const Material* m) {
  // The address alone would miss a material edited in place, so its contents are mixed in as well.
  // A null material still mixes its null pointer.
  s.Mix(static_cast<const void*>(m));
  if (!m) return;
  s.Mix(m->color);
  s.Mix(static_cast<const void*>(m->texture.get()));
  s.Mix(m->textureOffset);
  s.Mix(m->textureScale);
  for (const auto& [name, value] : m->Floats()) s.Mix(value);
}
}  // namespace

const Material* Graphic::spriteMaterial(const detail::DrawContext& context) {
  if (!material) return context.clip ? &context.clip->sprites : nullptr;
  if (!context.clip) return material.get();
  // The shared material cannot carry one mask's settings, so its values are copied into this
  // graphic's own clipped material. This runs on each call, which lets later edits to the shared
  // one come through.
  Material& m = mesh_.clipped;
  m.color = material->color;
  m.texture = material->texture;
  m.textureOffset = material->textureOffset;
  m.textureScale = material->textureScale;
  m.program = context.clip->sprites.program;
  context.clip->ApplyTo(m);
  return &m;
}

void Graphic::submitSprite(detail::DrawContext& context, SpriteDraw& draw) {
  draw.sortingLayer = context.sortingLayer;
  draw.sortingOrder = context.sortingOrder;
  draw.layer = gameObject().Layer();
  // The material has to be chosen before the signature is mixed, because its contents are part of
  // it.
  draw.material = spriteMaterial(context);
  FrameSignature& s = context.signature;
  s.Mix(static_cast<const void*>(draw.sprite));
  s.Mix(draw.model);
  s.Mix(draw.color);
  s.Mix(int(draw.drawMode));
  s.Mix(draw.size);
  s.Mix(draw.sortingOrder);
  mixMaterial(s, draw.material);
  context.renderer.DrawSprite(draw);
}

void Graphic::submitMesh(detail::DrawContext& context, const Sprite* sprite) {
  if (!mesh_.mesh) mesh_.mesh = std::make_unique<Mesh>();
  const Rect r = rectTransform().rect();
  if (mesh_.dirty || !(r == mesh_.builtFor)) {
    UIMeshBuilder builder(*mesh_.mesh);
    builder.Clear();
    OnPopulateMesh(builder);
    mesh_.mesh->MarkDirty();
    mesh_.dirty = false;
    mesh_.builtFor = r;
    // A new rectangle leads here without any setter having run, so the version is raised now,
    // before it is mixed into the signature below.
    bumpVersion();
  }
  // An empty mesh is a valid result, for instance an Image filled to 0, and then nothing is drawn.
  if (mesh_.mesh->positions.empty()) return;

  const detail::Resources& resources = detail::GetResources();
  Material& m = mesh_.material;
  m.transparent = true;
  m.texture = sprite && sprite->texture ? sprite->texture : resources.white->texture;
  // The vertices already hold the graphic's colour, so only the tint and the canvas-group alpha go
  // here.
  m.color = tint_;
  m.color.a *= context.alpha;
  m.textureOffset = material ? material->textureOffset : glm::vec2(0.0f);
  m.textureScale = material ? material->textureScale : glm::vec2(1.0f);
  m.program = context.clip ? resources.clipMesh : nullptr;
  if (context.clip) context.clip->ApplyTo(m);

  const MeshDraw draw{.mesh = mesh_.mesh.get(),
                      .material = &m,
                      .model = transform().LocalToWorldMatrix(),
                      .layer = gameObject().Layer(),
                      .sortingLayer = context.sortingLayer,
                      .sortingOrder = context.sortingOrder};
  FrameSignature& s = context.signature;
  s.Mix(static_cast<const void*>(draw.mesh));
  s.Mix(uint64_t(version_));
  s.Mix(draw.model);
  s.Mix(draw.sortingOrder);
  mixMaterial(s, &m);
  context.renderer.DrawMesh(draw);
}

}  // namespace Kestrune::Engine::UI
