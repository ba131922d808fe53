// CameraComponent: a scene camera. Every enabled one hands itself to the renderer each frame with its
// object's world matrix and culling mask (the object looks along its +Z). Cameras with a target texture
// draw first, into that texture, which a sprite (RenderTargetSprite) or a mesh material can then show;
// the others draw to the window in depth order. Screen points are drawable pixels, y up, as Input has them.
#pragma once

#include <memory>
#include <vector>

#include "engine/components/RenderList.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class CameraComponent : public Copyable<CameraComponent> {
 public:
  ~CameraComponent() override;
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera camera;  // its settings; camera.target is taken from targetTexture when that is set
  std::shared_ptr<RenderTarget> targetTexture;

  // The enabled camera tagged "MainCamera", else the first enabled camera drawing to the window.
  static CameraComponent* Main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<CameraComponent*>& AllCameras();

  // The camera as the renderer gets it, target included.
  Camera Resolved() const;
  RenderTarget* Target() const { return targetTexture ? targetTexture.get() : camera.target; }
  const glm::mat4& WorldMatrix() const { return transform().LocalToWorldMatrix(); }
  // The picture it draws into: its target, else the letterboxed window.
  PixelRect PictureArea() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;  // z: distance in front of the camera
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderList<CameraComponent>;
  detail::ListSlot slot_;
};

// A sprite showing the whole picture of a render target, pivot in the middle.
std::shared_ptr<const Sprite> RenderTargetSprite(const RenderTarget& target, float pixelsPerUnit = 100.0f);

}  // namespace Kestrune::Engine
