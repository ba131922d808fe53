// PaintSurface: a finger-painting picture in the scene (a chalkboard's chalk, a colouring page). It shows
// a PaintCanvas as a sprite `worldSize` across on its object and paints under a finger that goes down on
// it until that finger lifts. Queued stamps are drawn when the frame is drawn, and every change to the
// picture goes into the frame signature, so a painted frame is never skipped as unchanged.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/components/Picking.h"
#include "engine/components/SceneRendering.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class CameraComponent;
class SpriteRenderer;

class PaintSurface : public Component, public IPointerHandler {
 public:
  // `pixels` of the picture over `worldSize` local units, centred on the object.
  PaintSurface(glm::ivec2 pixels, glm::vec2 worldSize);
  ~PaintSurface() override;

  Ref<CameraComponent> camera;  // through which fingers are seen; none: the main camera
  // A finger went down on the picture, at this world point (before its first stamp).
  std::function<void(glm::vec3 world)> onPress;

  // Null when GL refused the picture (logged); painting then does nothing.
  PaintCanvas* Canvas() const { return canvas_.get(); }
  SpriteRenderer* Display() const { return renderer_; }
  glm::vec2 WorldSize() const { return worldSize_; }
  bool Painting() const { return finger_ >= 0; }

  // The picture's pixel under a world point (on the object's plane), y up from its bottom edge.
  glm::vec2 PixelOf(glm::vec3 world) const;
  // Strokes by code, in world points (the picture's plane faces the camera along z).
  void BeginStroke(glm::vec3 world);
  void StrokeTo(glm::vec3 world);
  void EndStroke();
  void Clear();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool worldOf(glm::vec2 screen, glm::vec3& out) const;

  glm::ivec2 pixels_;
  glm::vec2 worldSize_;
  std::unique_ptr<PaintCanvas> canvas_;
  SpriteRenderer* renderer_ = nullptr;
  HookList<Engine::Renderer&, FrameSignature&>::Handle drawHook_ = 0;  // flushes the stamps as a frame is drawn
  int32_t finger_ = -1;
};

}  // namespace Kestrune::Engine
