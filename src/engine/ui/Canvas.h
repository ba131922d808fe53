// Canvas: the root of a UI tree and how it reaches the screen: an overlay over the whole picture, drawn
// after the scene; the view of a camera at planeDistance, drawn by that camera among its sprites (a toy's
// own UI); or a plane in the world. Screen canvases scale from the 1080 x 1920 reference. After the late
// updates each frame the canvases lay out what changed and list their graphics in hierarchy order, which
// is what they draw (by sorting layer and order) and what pointer raycasts meet, before the world's.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/SortingLayers.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

namespace detail {
struct CanvasState;
struct CanvasPass;
}  // namespace detail

class Canvas : public Copyable<Canvas> {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Camera mode: the camera that draws it (none: drawn as an overlay). World space: the camera pointer
  // events are seen through (none: the main camera).
  Ref<CameraComponent> worldCamera;
  float planeDistance = 100.0f;
  int sortingLayer = SortingLayers::kDefault;  // a rank of SortingLayers
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas drawn on its own, in its own order

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0: the width decides the scale, 1: the height
  float constantScaleFactor = 1.0f;

  void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::Rank(name); }

  RectTransform& rectTransform() const;
  bool IsRootCanvas() const;
  // The outermost canvas this one belongs to (itself at the root).
  const Canvas& RootCanvas() const;
  // Screen pixels per canvas unit of the root canvas (1 in world space).
  float ScaleFactor() const;
  // The camera pointer events meet it through; nullptr for an overlay.
  CameraComponent* EventCamera() const;
  // Graphics drawn, and left out because a mask hid them, in the last frame.
  int DrawnGraphics() const;
  int CulledGraphics() const;

  // Lays out and places every canvas now, as the frame would after its late updates.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapClonedRefs(const CloneMap& map) override;

 private:
  friend struct detail::CanvasPass;
  Ref<RectTransform> rect_;
  std::unique_ptr<detail::CanvasState> state_;
};

// The canvas an element is drawn on: the nearest one above it (itself included); nullptr outside any.
Canvas* CanvasOf(const Transform& transform);

// Screen pixels (y up, as pointer events carry them) to a point in `rect`'s local units on its plane,
// seen as its canvas is seen. nullopt where the screen does not show that plane (outside its camera's
// picture, or edge-on).
std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
// Where on a drag handle a finger took it, from the handle's centre in its local units; nullopt when the
// point is not on the handle. Sliders and scrollbars keep that offset so the handle does not jump.
std::optional<glm::vec2> GrabOffsetOnHandle(const RectTransform& handle, glm::vec2 screenPoint);
// Where a world point of a canvas shows on screen, in pixels.
glm::vec2 WorldToScreenPoint(const Canvas& canvas, glm::vec3 world);
// The screen rectangle (pixels, y up) around the element's corners: where native views go over it.
Rect ScreenRectOf(const RectTransform& rect);

}  // namespace Kestrune::Engine::UI
