// Inside the UI: what a canvas keeps between its frame pass and its drawing (the hierarchy-ordered list of
// its graphics with their alpha, mask and bounds), what a graphic gets when it draws, and the shared GL
// pieces (the clipping programs and a white sprite). Not for game code.
//
// Masks clip in the fragment shader: a mask's rectangle (rounded when it asks) is handed to a program that
// takes every fragment's canvas position and fades it out past the edge, so clipped sprites, texts and
// meshes still batch by mask and a turned mask clips to its bounding rectangle on the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/components/SceneRendering.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Engine::UI {

class Graphic;

namespace detail {

// Overlay canvases live on a plane of their own far behind the world, in screen pixels, so that no world
// camera ever sees them; the UI camera looks at nothing else.
inline constexpr float kOverlayZ = -100000.0f;

struct Clip {
  Rect rect;  // on the canvas
  float radius = 0.0f;
  glm::mat4 worldToCanvas{1.0f};
  Material sprites;  // for sprites and texts under this mask
  // Sets the clip parameters of `material` (any of the UI's clipping programs).
  void ApplyTo(Material& material) const;
};

struct DrawEntry {
  Ref<Graphic> ref;
  Graphic* graphic = nullptr;
  float alpha = 1.0f;
  int clip = -1;  // index into the canvas's clips, -1: unclipped
  bool draws = true;
  Rect bounds;  // on the canvas
};

struct CanvasState {
  std::vector<DrawEntry> entries;
  std::vector<Clip> clips;  // kept between frames (their materials are reused), `clipCount` in use
  size_t clipCount = 0;
  glm::mat4 worldToCanvas{1.0f};
  uint64_t structure = 0;  // hash of what the walk met: a change means laying out again
  float scale = 1.0f;      // screen pixels per canvas unit (root canvases)
  int drawn = 0;
  int culled = 0;
};

struct DrawContext {
  Renderer& renderer;
  FrameSignature& signature;
  float alpha = 1.0f;
  const Clip* clip = nullptr;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float pixelScale = 1.0f;  // screen pixels per canvas unit
};

// The GL pieces the UI draws with, made on first use and dropped when the program quits.
struct Resources {
  std::shared_ptr<Program> clipSprite;  // sprite and text attributes
  std::shared_ptr<Program> clipMesh;    // mesh attributes, unlit
  std::shared_ptr<const Sprite> white;
};
Resources& GetResources();

// The ray a canvas is seen along from a screen point (false outside its camera's picture), and where it
// meets the z = 0 plane of `model` in its local units (false when it runs along the plane or away).
bool ScreenRay(const Canvas& canvas, glm::vec2 screenPoint, Ray& ray);
bool RayToLocal(const Ray& ray, const glm::mat4& model, glm::vec2& local);

// The frame's work, registered with the frame hooks when the first canvas wakes.
struct CanvasPass {
  static void EnsureHooks();
  static void Update();                                          // after the late updates
  static void Submit(Renderer& renderer, FrameSignature& signature);  // in the App's draw
  static const std::vector<Canvas*>& DrawOrder();               // bottom first
  static CanvasState& State(Canvas& canvas) { return *canvas.state_; }
  static const CanvasState& State(const Canvas& canvas) { return *canvas.state_; }
  static void SetPixelScale(Graphic& graphic, float scale);
};

}  // namespace detail
}  // namespace Kestrune::Engine::UI
