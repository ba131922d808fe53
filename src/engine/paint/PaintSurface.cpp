/*
 * Turns finger positions into strokes on an owned PaintCanvas and shows that canvas's texture
 * through a SpriteRenderer on the same object. OnPointerDown starts a stroke and remembers the
 * finger, Update polls that finger to extend the stroke, and a lift, a lost finger or OnDisable
 * ends it. Strokes only queue stamps; the draw hook added in Awake flushes them.
 */
#include "engine/paint/PaintSurface.h"

#include <exception>

#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gestures/Fingers.h"
#include "engine/scene/Transform.h"

namespace Kestrune::Engine {

// The picture is made at once, so a scene's builder can set its brush before the object wakes.
PaintSurface::PaintSurface(glm::ivec2 pixels, glm::vec2 worldSize)
    : pixels_(glm::max(pixels, glm::ivec2(1))), worldSize_(worldSize) {
  try {
    canvas_ = std::make_unique<PaintCanvas>(pixels_.x, pixels_.y);
  } catch (const std::exception& e) {
    Log::Error(Format("[Paint] No picture to paint on: {0}", e.what()));
  }
}

PaintSurface::~PaintSurface() {
  if (drawHook_) App::OnDraw().Remove(drawHook_);
}

void PaintSurface::Awake() {
  if (!canvas_) return;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = canvas_->ColorTexture();
  sprite->rect = {0, 0, pixels_.x, pixels_.y};
  // Makes the sprite as wide as worldSize: 1024 pixels over 8 units give 128 pixels per unit. A
  // width of zero or less falls back to 1 instead of dividing by it.
  sprite->pixelsPerUnit = worldSize_.x > 0.0f ? float(pixels_.x) / worldSize_.x : 1.0f;
  sprite->name = "Paint";
  renderer_ = gameObject().GetComponent<SpriteRenderer>();
  if (!renderer_) renderer_ = gameObject().AddComponent<SpriteRenderer>();
  renderer_->sprite = std::move(sprite);
  renderer_->drawMode = SpriteDrawMode::Sliced;  // stretched to worldSize even if the aspect differs a little
  renderer_->size = worldSize_;

  Ref<PaintSurface> self(this);
  drawHook_ = App::OnDraw().Add([self](Engine::Renderer&, FrameSignature& signature) {
    if (!self || !self->canvas_) return;
    self->canvas_->Flush();
    // Mixed in on every draw, flushed or not, so the signature stays the same while the picture
    // does.
    signature.Mix(uint64_t(self->canvas_->Generation()));
  });
}

void PaintSurface::OnDestroy() {
  if (drawHook_) App::OnDraw().Remove(drawHook_);
  // Zeroed so that the destructor, which also removes a remaining hook, does not remove it twice.
  drawHook_ = 0;
}

glm::vec2 PaintSurface::PixelOf(glm::vec3 world) const {
  const glm::vec3 local = transform().InverseTransformPoint(world);
  // Local 0 is the middle: with 8 units over 1024 pixels, local x 2 gives (0.25 + 0.5) * 1024 =
  // 768. Nothing is clamped, so points off the picture land outside its pixel range.
  return (glm::vec2(local) / worldSize_ + 0.5f) * glm::vec2(pixels_);
}

void PaintSurface::BeginStroke(glm::vec3 world) {
  if (canvas_) canvas_->BeginStroke(PixelOf(world));
}

void PaintSurface::StrokeTo(glm::vec3 world) {
  if (canvas_) canvas_->StrokeTo(PixelOf(world));
}

void PaintSurface::EndStroke() {
  finger_ = -1;
  if (canvas_) canvas_->EndStroke();
}

void PaintSurface::Clear() {
  if (canvas_) canvas_->Clear();
}

bool PaintSurface::worldOf(glm::vec2 screen, glm::vec3& out) const {
  const auto hit = ScreenToPlane(screen, transform().Position(), glm::vec3(0.0f, 0.0f, 1.0f),
                                 camera ? camera.get() : nullptr);
  if (!hit) return false;
  out = *hit;
  return true;
}

void PaintSurface::OnPointerDown(const PointerEvent& event) {
  glm::vec3 world;
  if (!worldOf(event.position, world)) return;
  if (onPress) onPress(world);
  // A second finger takes the stroke over; the first one's lift then no longer matches finger_ and
  // is ignored.
  finger_ = event.pointerId;
  BeginStroke(world);
}

void PaintSurface::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == finger_) EndStroke();
}

void PaintSurface::Update() {
  if (finger_ < 0) return;
  const Finger* finger = Fingers::Find(finger_);
  glm::vec3 world;
  if (finger && worldOf(finger->screenPosition, world)) StrokeTo(world);
  // Off the picture the stroke goes on (and is clipped), as a finger sliding over the frame would.
  if (!finger || !finger->set) EndStroke();
}

void PaintSurface::OnDisable() { EndStroke(); }

}  // namespace Kestrune::Engine
