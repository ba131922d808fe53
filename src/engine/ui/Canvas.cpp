// Sections: [Canvas] the component · [Points] screen and canvas conversions · [Pass] placing root canvases,
// walking their trees, laying out · [Drawing] the UI camera, clipping programs and submission
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace Kestrune::Engine::UI {
namespace {

// Enabled canvases in the order they were enabled. sortDrawOrder rebuilds drawOrder from this
// list, and because its sort is stable, canvases with equal keys stay in this order. Both lists
// hold raw pointers, so OnDisable has to take a canvas out of each.
std::vector<Canvas*>& enabledCanvases() {
  static std::vector<Canvas*> list;
  return list;
}

// Outlives the pass that fills it: Submit reads it later in the frame. It lists root canvases and
// those with overrideSorting; other nested canvases are reached through the walk of the canvas
// above them.
std::vector<Canvas*>& drawOrder() {
  static std::vector<Canvas*> list;
  return list;
}

// The mode a root canvas really draws in: a camera canvas without a camera is an overlay.
RenderMode effectiveMode(const Canvas& root) {
  if (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera) return RenderMode::ScreenSpaceOverlay;
  return root.renderMode;
}

// Falls back to the reference size while the screen has no area, so overlay placement never works
// from a zero width or height.
PixelRect screenArea() {
  const PixelRect area = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  if (area.width > 0 && area.height > 0) return area;
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

// Blends the two ratios as logarithms, so that twice as wide and half as high cancel out. With a
// 1000x500 reference and 2000x500 pixels the logs are 1 and 0: match 0 gives scale 2, match 1
// gives 1, and 0.5 gives about 1.41.
float scaleFor(const Canvas& c, glm::vec2 pixels) {
  if (c.scaleMode == ScaleMode::ConstantPixelSize) return c.constantScaleFactor > 0.0f ? c.constantScaleFactor : 1.0f;
  // At least one unit each way, as is the pixel size below, which keeps the divisions and
  // logarithms finite.
  const glm::vec2 ref = glm::max(c.referenceResolution, glm::vec2(1.0f));
  const float logWidth = std::log2(std::max(pixels.x, 1.0f) / ref.x);
  const float logHeight = std::log2(std::max(pixels.y, 1.0f) / ref.y);
  return std::exp2(glm::mix(logWidth, logHeight, std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f)));
}

}  // namespace

// ---- [Canvas] ----

Canvas::Canvas() : state_(std::make_unique<detail::CanvasState>()) {}

// Copies settings only. The new canvas gets a state of its own, since entries point at the
// graphics of the canvas they were walked from; rect_ is left for Awake to find.
Canvas::Canvas(const Canvas& other)
    : Copyable(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      scaleMode(other.scaleMode),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      constantScaleFactor(other.constantScaleFactor),
      state_(std::make_unique<detail::CanvasState>()) {}

Canvas::~Canvas() = default;

void Canvas::Awake() {
  rect_ = &RequireRect(*this);
  // Lets Walk::visit recognise a nested canvas from the node, without a component lookup for each
  // rectangle.
  rect_->Node().canvas = this;
  detail::CanvasPass::EnsureHooks();
}

void Canvas::OnEnable() {
  enabledCanvases().push_back(this);
  // Forces a layout in the next Update even if the walks meet the same structure as before.
  detail::MarkLayoutDirty();
}

void Canvas::OnDisable() {
  std::erase(enabledCanvases(), this);
  std::erase(drawOrder(), this);
  // Entries hold raw graphic pointers and nothing refreshes them while the canvas is disabled.
  state_->entries.clear();
}

void Canvas::OnDestroy() {
  // Clears the node only if it still names this canvas, so another one registered there since is
  // not lost.
  if (rect_ && rect_->Node().canvas == this) rect_->Node().canvas = nullptr;
}

void Canvas::RemapClonedRefs(const CloneMap& map) { map.Remap(worldCamera); }

// Before Awake has cached the rectangle, each call looks it up.
RectTransform& Canvas::rectTransform() const { return rect_ ? *rect_ : RequireRect(*this); }

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself. Nothing here asks whether a canvas
  // above is enabled.
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  // Doesn't stop at the first canvas found: each one higher up replaces it, so the topmost wins,
  // or this canvas itself when there is none above.
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

// Nested canvases share their root's scale. The value is the one placeRoot stored in the last
// Update, so a setting changed since then does not show yet.
float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  return effectiveMode(root) == RenderMode::WorldSpace ? 1.0f : root.state_->scale;
}

CameraComponent* Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  switch (effectiveMode(root)) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root.worldCamera.get();
    case RenderMode::WorldSpace: return root.worldCamera ? root.worldCamera.get() : CameraComponent::Main();
  }
  return nullptr;
}

int Canvas::DrawnGraphics() const { return state_->drawn; }
int Canvas::CulledGraphics() const { return state_->culled; }

void Canvas::ForceUpdateCanvases() { detail::CanvasPass::Update(); }

// Begins at the transform itself and returns the nearest canvas, where RootCanvas goes on to the
// topmost.
Canvas* CanvasOf(const Transform& transform) {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

// ---- [Points] ----

bool detail::ScreenRay(const Canvas& canvas, glm::vec2 screenPoint, Ray& ray) {
  const CameraComponent* camera = canvas.EventCamera();
  if (!camera) {
    // Overlay canvases stand in the world with one unit per pixel, so the screen point serves
    // directly as x and y. The ray starts 1000 units in front of their plane and runs straight at
    // it.
    ray = {{screenPoint, kOverlayZ - 1000.0f}, {0.0f, 0.0f, 1.0f}};
    return true;
  }
  const PixelRect rect = camera->camera.PixelRectIn(camera->PictureArea());
  // The right and top edges are outside: with x 100 and width 200, 100 is accepted and 300 is not.
  // Cameras side by side therefore never both claim a point on their shared edge.
  if (screenPoint.x < float(rect.x) || screenPoint.x >= float(rect.x + rect.width) || screenPoint.y < float(rect.y) ||
      screenPoint.y >= float(rect.y + rect.height))
    return false;
  ray = camera->ScreenPointToRay(screenPoint);
  return true;
}

// Works in the rectangle's own space, where its plane is z = 0, so rotation and scale need no
// special handling. An origin at z -1000 with direction z 1 gives t = 1000, and x and y are read
// off there.
bool detail::RayToLocal(const Ray& ray, const glm::mat4& model, glm::vec2& local) {
  const glm::mat4 inverse = glm::inverse(model);
  const glm::vec3 origin(inverse * glm::vec4(ray.origin, 1.0f));
  // The w of 0 keeps the model's translation out of the direction; the origin above needs it and
  // has w = 1.
  const glm::vec3 direction(inverse * glm::vec4(ray.direction, 0.0f));
  // A ray parallel to the plane has no single hit point and would divide by nearly zero.
  if (std::abs(direction.z) < 1e-9f) return false;
  const float t = -origin.z / direction.z;
  // The plane lies behind the ray's start, such as a world canvas behind the camera.
  if (t < 0.0f) return false;
  local = glm::vec2(origin + direction * t);
  return true;
}

std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  const Canvas* canvas = CanvasOf(rect.transform());
  Ray ray;
  if (!canvas || !detail::ScreenRay(*canvas, screenPoint, ray)) return std::nullopt;
  rect.ForceUpdate();
  glm::vec2 local;
  if (!detail::RayToLocal(ray, rect.transform().LocalToWorldMatrix(), local)) return std::nullopt;
  return local;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  const auto local = ScreenPointToLocalPoint(rect, screenPoint);
  return local && rect.ContainsLocalPoint(*local);
}

// Measured from the rectangle's centre, not its pivot, in the handle's local units. With r.x = 0
// and width 20, a press at local x 14 gives an offset of 4. Empty when the press misses the
// handle.
std::optional<glm::vec2> GrabOffsetOnHandle(const RectTransform& handle, glm::vec2 screenPoint) {
  const auto local = ScreenPointToLocalPoint(handle, screenPoint);
  if (!local || !handle.ContainsLocalPoint(*local)) return std::nullopt;
  const Rect r = handle.rect();
  return *local - glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

glm::vec2 WorldToScreenPoint(const Canvas& canvas, glm::vec3 world) {
  const CameraComponent* camera = canvas.EventCamera();
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

Rect ScreenRectOf(const RectTransform& rect) {
  const Canvas* canvas = CanvasOf(rect.transform());
  if (!canvas) return {};
  // Inverted extremes, so the first corner replaces both.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : rect.GetWorldCorners()) {
    const glm::vec2 p = WorldToScreenPoint(*canvas, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---- [Pass] ----

namespace {

// Transforms all four corners because a rotated rectangle can have its extremes at any of them: a
// 2x2 square turned by 45 degrees gets bounds about 2.83 wide.
Rect boundsOf(const glm::mat4& toCanvas, const Rect& r) {
  const std::array<glm::vec2, 4> corners{glm::vec2(r.x, r.y), glm::vec2(r.x, r.y + r.height),
                                         glm::vec2(r.x + r.width, r.y + r.height), glm::vec2(r.x + r.width, r.y)};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2& c : corners) {
    const glm::vec2 p(toCanvas * glm::vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that don't meet give size 0 instead of a negative one: 0 to 10 against 20 to 30
// yields x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Only what changed, so that an unmoved canvas keeps every world matrix below it cached. A root canvas
// may hang under a plain object (the window manager's root): `scale` is the world scale wanted.
void place(Transform& t, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  if (t.Position() != position) t.SetPosition(position);
  if (t.Rotation() != rotation) t.SetRotation(rotation);
  if (const Transform* parent = t.Parent()) {
    // Divides out the parent's scale: a wanted 2 under a parent at 0.5 needs a local scale of 4. A
    // parent scale with a zero in it is left alone, as the division would give infinities.
    const glm::vec3 above = parent->LossyScale();
    if (above.x != 0.0f && above.y != 0.0f && above.z != 0.0f) scale /= above;
  }
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

// Places a root canvas on the screen, or in front of its camera, and sizes its rectangle.
void placeRoot(Canvas& canvas, detail::CanvasState& state) {
  RectTransform& rect = canvas.rectTransform();
  Transform& t = canvas.transform();
  const RenderMode mode = effectiveMode(canvas);
  if (mode == RenderMode::WorldSpace) {
    // World canvases keep the transform and size they were given; only the scale is reset, in case
    // the mode was a screen one before.
    state.scale = 1.0f;
    return;
  }
  if (mode == RenderMode::ScreenSpaceOverlay) {
    const PixelRect area = screenArea();
    const glm::vec2 pixels(float(area.width), float(area.height));
    state.scale = scaleFor(canvas, pixels);
    place(t, {float(area.x) + pixels.x * 0.5f, float(area.y) + pixels.y * 0.5f, detail::kOverlayZ},
          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {state.scale, state.scale, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    // Size times scale is the pixel size again, so the canvas covers the area exactly: 1600x900
    // pixels at scale 2 make 800x450 units. The centred pivot matches the centre position set
    // above.
    rect.SetSizeDelta(pixels / state.scale);
    return;
  }
  const CameraComponent& camera = *canvas.worldCamera;
  const PixelRect area = camera.camera.PixelRectIn(camera.PictureArea());
  // At least one pixel, because the view height is divided by the resulting size below.
  const glm::vec2 pixels(float(std::max(area.width, 1)), float(std::max(area.height, 1)));
  state.scale = scaleFor(canvas, pixels);
  const glm::vec2 size = pixels / state.scale;
  const float distance = canvas.planeDistance;
  // The height the camera sees at the plane's distance. Only perspective depends on the distance:
  // a field of view of 60 degrees at distance 10 sees 2 * 10 * tan(30) = 11.5 units.
  const float viewHeight = camera.camera.projection == CameraProjection::Orthographic
                               ? 2.0f * camera.camera.orthographicSize
                               : 2.0f * distance * std::tan(glm::radians(camera.camera.fieldOfView) * 0.5f);
  const Transform& eye = camera.transform();
  // World units per canvas unit: a view 10 high over a canvas 500 high gives 0.02, which makes the
  // canvas fill the view.
  const float unit = viewHeight / size.y;
  place(t, eye.Position() + eye.Forward() * distance, eye.Rotation(), glm::vec3(unit));
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
}

// Passed down by value, so what a group or mask changes reaches its own subtree and not its
// siblings. clip is an index into state.clips, which stays valid when that vector grows; -1 means
// unclipped.
struct Inherited {
  float alpha = 1.0f;
  int clip = -1;
};

// Goes depth first, a parent before its children and siblings in order, which makes the entries a
// back-to-front list. Along the way it mixes what it meets into structure, by which Update decides
// whether to lay out again.
struct Walk {
  detail::CanvasState& state;
  FrameSignature structure;
  float pixelScale;

  void visit(const RectTransform& rect, Inherited in, bool isRoot) {
    const GameObject& object = rect.gameObject();
    if (!object.ActiveInHierarchy()) return;
    rect.SyncPosition();
    structure.Mix(static_cast<const void*>(&rect));
    const detail::UINode& node = rect.Node();
    // A canvas that sorts itself is in drawOrder and gets a walk of its own, so entering it here
    // would draw it twice. isRoot keeps that own walk from stopping at its first rectangle.
    if (!isRoot && node.canvas && node.canvas->IsActiveAndEnabled() && node.canvas->overrideSorting) return;
    detail::MixLayoutSettings(node, structure);

    if (const CanvasGroup* g = node.group; g && g->IsActiveAndEnabled()) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. With ignoreParentGroups the inner one
      // starts from 1 again and gives 0.5.
      in.alpha = (g->ignoreParentGroups ? 1.0f : in.alpha) * g->Alpha();
    }
    // From local space to the root canvas's units, in which bounds and clip rectangles are
    // compared.
    const glm::mat4 toCanvas = state.worldToCanvas * rect.transform().LocalToWorldMatrix();
    const Mask* mask = node.mask && node.mask->IsActiveAndEnabled() ? node.mask : nullptr;
    const RectMask2D* rectMask = node.rectMask && node.rectMask->IsActiveAndEnabled() ? node.rectMask : nullptr;

    if (Graphic* graphic = node.graphic; graphic && graphic->IsActiveAndEnabled()) {
      // Makes switching a graphic on or off count as a structural change, though its rectangle is
      // visited either way.
      structure.Mix(true);
      detail::CanvasPass::SetPixelScale(*graphic, pixelScale);
      detail::DrawEntry& e = state.entries.emplace_back();
      // Submit tests ref before it calls through the raw pointer beside it.
      e.ref = graphic;
      e.graphic = graphic;
      e.alpha = in.alpha;
      e.clip = in.clip;
      e.bounds = boundsOf(toCanvas, rect.rect());
      // Tests bounding boxes only; what lies beyond a rounded corner is left to the shader.
      const bool hidden = in.clip >= 0 && !overlaps(e.bounds, state.clips[size_t(in.clip)].rect);
      const bool clear = graphic->color().a * graphic->Tint().a <= 0.0f;  // an invisible blocker costs no draw
      // Entries that don't draw stay in the list. A mask with its graphic hidden still clips its
      // children below.
      e.draws = !hidden && !clear && in.alpha > 0.0f && !(mask && !mask->showMaskGraphic);
      if (hidden) ++state.culled;
    }

    // Follows the graphic's entry on purpose: a mask clips its children, while its own graphic
    // keeps the clip inherited from above.
    if (mask || rectMask) {
      Rect r = rect.rect();
      if (rectMask) {
        const glm::vec4 p = rectMask->padding;
        // Padding x and y move the near edges in, z and w the far ones: width 100 with x = 10 and
        // z = 20 leaves 70, starting 10 further on.
        r = {r.x + p.x, r.y + p.y, std::max(0.0f, r.width - p.x - p.z), std::max(0.0f, r.height - p.y - p.w)};
      }
      Rect area = boundsOf(toCanvas, r);
      // Holds the intersection with the masks above, so a fragment is tested against one rectangle
      // only. The corner radius is the innermost mask's.
      if (in.clip >= 0) area = intersect(area, state.clips[size_t(in.clip)].rect);
      // Slots are reused from walk to walk: clipCount restarts at 0 while the vector keeps its
      // length, and with it each clip's material.
      if (state.clipCount == state.clips.size()) state.clips.emplace_back();
      detail::Clip& clip = state.clips[state.clipCount];
      clip.rect = area;
      // With both kinds on one object, Mask decides the radius, while the padding still comes from
      // RectMask2D.
      clip.radius = mask ? mask->cornerRadius : rectMask->cornerRadius;
      clip.worldToCanvas = state.worldToCanvas;
      in.clip = int(state.clipCount++);
    }

    const Transform& t = rect.transform();
    // A child without a RectTransform is skipped along with everything under it.
    for (int i = 0; i < t.ChildCount(); ++i)
      if (const RectTransform* child = RectOf(*t.GetChild(i))) visit(*child, in, false);
  }
};

// Lists a canvas's graphics in drawing order; true when what it met differs from the last time.
bool walkCanvas(Canvas& canvas) {
  detail::CanvasState& state = detail::CanvasPass::State(canvas);
  const Canvas& root = canvas.RootCanvas();
  state.entries.clear();
  state.clipCount = 0;
  state.culled = 0;
  state.worldToCanvas = root.transform().WorldToLocalMatrix();
  Walk walk{state, {}, canvas.ScaleFactor()};
  // Starts with full alpha and no clip, so groups and masks above a canvas with overrideSorting do
  // not affect it.
  walk.visit(canvas.rectTransform(), {}, true);
  const bool changed = walk.structure.Value() != state.structure;
  state.structure = walk.structure.Value();
  state.drawn = 0;
  for (const detail::DrawEntry& e : state.entries) state.drawn += e.draws ? 1 : 0;
  return changed;
}

// Overlays on top of everything, then camera and world canvases by their camera's depth; inside each
// kind by sorting layer and order, as the renderer sorts them.
void sortDrawOrder() {
  std::vector<Canvas*>& order = drawOrder();
  order.clear();
  // Nested canvases without overrideSorting are left out: their graphics are listed in the walk of
  // the canvas above.
  for (Canvas* c : enabledCanvases())
    if (c->IsRootCanvas() || c->overrideSorting) order.push_back(c);
  // Compared left to right, smaller keys first, and later canvases are submitted later. Sorting
  // layer and order therefore only decide between canvases of the same kind and camera depth.
  const auto key = [](const Canvas* c) {
    const Canvas& root = c->RootCanvas();
    const RenderMode mode = effectiveMode(root);
    const CameraComponent* camera = c->EventCamera();
    return std::tuple(mode == RenderMode::ScreenSpaceOverlay ? 1 : 0, camera ? camera->camera.depth : 0.0f,
                      c->sortingLayer, c->sortingOrder);
  };
  // Insertion: stable, a handful of canvases, and no buffer to allocate every frame as stable_sort has.
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t j = i; j > 0 && key(order[j]) < key(order[j - 1]); --j) std::swap(order[j], order[j - 1]);
}

}  // namespace

const std::vector<Canvas*>& detail::CanvasPass::DrawOrder() { return drawOrder(); }

void detail::CanvasPass::SetPixelScale(Graphic& graphic, float scale) { graphic.pixelScale_ = scale; }

// The order matters: placing sets the root matrices and scales the walks read, the walks tell
// whether layout is needed, and layout moves rectangles the entries were computed from.
void detail::CanvasPass::Update() {
  EventSystem::detail::EnsureRaycaster();
  sortDrawOrder();
  for (Canvas* c : drawOrder())
    if (c->IsRootCanvas()) placeRoot(*c, State(*c));
  bool changed = false;
  // The call stands before the ||, so each canvas is walked even after one has reported a change.
  for (Canvas* c : drawOrder()) changed = walkCanvas(*c) || changed;
  // TakeLayoutDirty stands first so that it is called whatever changed says, and no old request
  // lingers into the next frame.
  if (!TakeLayoutDirty() && !changed) return;
  for (Canvas* c : drawOrder())
    if (c->IsRootCanvas()) RunLayout(c->rectTransform());
  TakeLayoutDirty();  // what the layout itself set is laid out already
  // Bounds, culling and clips from the first walk predate the layout. The result is ignored, but
  // the structure stored here is what the next frame compares with.
  for (Canvas* c : drawOrder()) walkCanvas(*c);
}

// ---- [Drawing] ----

namespace {

// d is the signed distance to the rounded edge, negative inside. With half size 50 and radius 10,
// a point 60 right of the centre has q = (20, -40) and d = 20 - 10 = 10, so outside. On the edge d
// is 0 and coverage 0.5.
constexpr const char* kClipFunctions = R"(
uniform float uClipMinX, uClipMinY, uClipMaxX, uClipMaxY, uClipRadius;
// Coverage of the mask's rounded rectangle at this fragment, softened over one pixel.
float clipCoverage(vec2 p) {
  vec2 center = vec2(uClipMinX + uClipMaxX, uClipMinY + uClipMaxY) * 0.5;
  vec2 halfSize = vec2(uClipMaxX - uClipMinX, uClipMaxY - uClipMinY) * 0.5;
  float r = clamp(uClipRadius, 0.0, min(halfSize.x, halfSize.y));
  vec2 q = abs(p - center) - halfSize + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float edge = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / edge, 0.0, 1.0);
}
)";

// Two rows of the world-to-canvas matrix are enough, since clipping needs no z. Clip::ApplyTo
// fills them in.
constexpr const char* kClipToCanvas = R"(
uniform float uClipAx, uClipAy, uClipAz, uClipAw, uClipBx, uClipBy, uClipBz, uClipBw;
vec2 toCanvas(vec3 world) {
  vec4 p = vec4(world, 1.0);
  return vec2(dot(vec4(uClipAx, uClipAy, uClipAz, uClipAw), p), dot(vec4(uClipBx, uClipBy, uClipBz, uClipBw), p));
}
)";

// The renderer's sprite and mesh shaders, clipped to the nearest mask's rounded rectangle: the vertex stage
// passes each point on in canvas units, the fragment stage fades what lies outside.
std::string clippedVertex(std::string (*source)(const ShaderVariant&)) {
  const std::string declarations = std::string(kClipToCanvas) + "out vec2 vCanvas;\n";
  ShaderVariant v;
  v.vertexOnly = declarations;
  // Relies on the vertex source having its world position in a vec3 named world at that point.
  v.vertexEnd = "  vCanvas = toCanvas(world);\n";
  return source(v);
}

std::string clippedFragment(std::string (*source)(const ShaderVariant&)) {
  // Must match the vertex stage's out declaration in name and type, or the program won't link.
  const std::string declarations = std::string(kClipFunctions) + "in vec2 vCanvas;\n";
  ShaderVariant v;
  v.fragmentOnly = declarations;
  v.coverage = "clipCoverage(vCanvas)";
  return source(v);
}

detail::Resources& resources() {
  static detail::Resources r;
  return r;
}

}  // namespace

detail::Resources& detail::GetResources() {
  Resources& r = resources();
  // clipSprite stands for the whole set: it is empty on first use and again after the quit
  // handler's reset. Building creates programs and a texture, so it needs a live GL context.
  if (!r.clipSprite) {
    r.clipSprite = std::make_shared<Program>("ui_clip_sprite", clippedVertex(&SpriteVertexSource),
                                             clippedFragment(&SpriteFragmentSource));
    r.clipMesh = std::make_shared<Program>("ui_clip_mesh", clippedVertex(&MeshVertexSource),
                                           clippedFragment(&MeshFragmentSource));
    const uint8_t white[4] = {255, 255, 255, 255};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, white);
    sprite->rect = {0, 0, 1, 1};
    sprite->name = "UIWhite";
    r.white = std::move(sprite);
  }
  return r;
}

// glm indexes by column first, so w[0][0], w[1][0], w[2][0], w[3][0] is the matrix's first row,
// with the x translation last. The shader takes its dot product with the world position to get
// canvas x; the B uniforms do the same for y.
void detail::Clip::ApplyTo(Material& m) const {
  const glm::mat4& w = worldToCanvas;
  m.SetFloat("uClipAx", w[0][0]);
  m.SetFloat("uClipAy", w[1][0]);
  m.SetFloat("uClipAz", w[2][0]);
  m.SetFloat("uClipAw", w[3][0]);
  m.SetFloat("uClipBx", w[0][1]);
  m.SetFloat("uClipBy", w[1][1]);
  m.SetFloat("uClipBz", w[2][1]);
  m.SetFloat("uClipBw", w[3][1]);
  m.SetFloat("uClipMinX", rect.x);
  m.SetFloat("uClipMinY", rect.y);
  m.SetFloat("uClipMaxX", rect.x + rect.width);
  m.SetFloat("uClipMaxY", rect.y + rect.height);
  m.SetFloat("uClipRadius", radius);
}

// Draws from what the last Update left in drawOrder, entries and clips; it does no layout or
// culling itself.
void detail::CanvasPass::Submit(Renderer& renderer, FrameSignature& signature) {
  const std::vector<Canvas*>& order = drawOrder();
  if (order.empty()) return;
  Resources& res = GetResources();

  bool overlay = false;
  for (const Canvas* c : order) overlay = overlay || effectiveMode(c->RootCanvas()) == RenderMode::ScreenSpaceOverlay;
  if (overlay) {
    // Looks at the overlay plane only; drawn after every scene camera, over their picture.
    const PixelRect area = screenArea();
    Camera camera;
    // Half the height in pixels makes one world unit one pixel: an area 1080 high gives 540 above
    // and below the centre.
    camera.orthographicSize = float(area.height) * 0.5f;
    camera.clear = CameraClear::DepthOnly;
    camera.depth = 1e9f;
    // The camera stands 1000 units before the overlay plane, so a range of 1 to 2000 has the plane
    // in its middle.
    camera.nearClip = 1.0f;
    camera.farClip = 2000.0f;
    const glm::mat4 world = glm::translate(
        glm::mat4(1.0f), {float(area.x) + float(area.width) * 0.5f, float(area.y) + float(area.height) * 0.5f,
                          kOverlayZ - 1000.0f});
    renderer.AddCamera(camera, world);
    // Lets a moved or resized screen area show in the frame's signature even when no graphic
    // changed.
    signature.Mix(world);
    signature.Mix(camera.orthographicSize);
  }

  for (Canvas* canvas : order) {
    CanvasState& state = State(*canvas);
    // Runs to clipCount, not to the vector's size: slots beyond it are left over from earlier
    // walks.
    for (size_t i = 0; i < state.clipCount; ++i) {
      Clip& clip = state.clips[i];
      clip.sprites.program = res.clipSprite;
      clip.ApplyTo(clip.sprites);
    }
    DrawContext context{renderer, signature};
    context.sortingLayer = canvas->sortingLayer;
    context.sortingOrder = canvas->sortingOrder;
    context.pixelScale = canvas->ScaleFactor();
    for (const DrawEntry& e : state.entries) {
      if (!e.draws || !e.ref) continue;
      context.alpha = e.alpha;
      // The pointer holds for the whole loop, as clips grows only during a walk.
      context.clip = e.clip >= 0 ? &state.clips[size_t(e.clip)] : nullptr;
      e.graphic->Submit(context);
    }
  }
}

// Called from each canvas's Awake; the static flag keeps the handlers from being added twice,
// which would run the pass and submit the graphics twice a frame.
void detail::CanvasPass::EnsureHooks() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  FrameHooks::OnRender().Add([] { Update(); });
  App::OnDraw().Add([](Renderer& renderer, FrameSignature& signature) { Submit(renderer, signature); });
  // The GL pieces go while the context still exists.
  App::OnApplicationQuit().Add([] {
    // Assigning an empty set drops this owner's hold on the programs and the white sprite.
    resources() = Resources{};
    EventSystem::detail::Reset();
  });
}

}  // namespace Kestrune::Engine::UI
