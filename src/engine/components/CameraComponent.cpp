/*
 * Keeps track of the enabled cameras and converts points between the world and the picture a
 * camera draws. Enabling and disabling a component adds it to and removes it from one shared list,
 * which Main searches and AllCameras exposes. The conversions pass the object's world matrix and
 * PictureArea to the Camera settings, so they follow the object and the current target or window
 * size.
 */
#include "engine/components/CameraComponent.h"

#include "engine/input/Input.h"

namespace Kestrune::Engine {

CameraComponent* CameraComponent::Main() {
  CameraComponent* firstToWindow = nullptr;
  for (CameraComponent* c : AllCameras()) {
    // The tag wins even for a camera that draws into a texture; only the fallback has to draw to
    // the window.
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    if (!firstToWindow && !c->Target()) firstToWindow = c;
  }
  return firstToWindow;
}

const std::vector<CameraComponent*>& CameraComponent::AllCameras() { return detail::Cameras().Items(); }

Camera CameraComponent::Resolved() const {
  // Works on a copy, so the component's own camera.target is kept and counts again once
  // targetTexture is cleared.
  Camera resolved = camera;
  resolved.target = Target();
  return resolved;
}

PixelRect CameraComponent::PictureArea() const {
  if (RenderTarget* target = Target()) return {0, 0, target->Width(), target->Height()};
  return Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
}

glm::vec3 CameraComponent::WorldToScreenPoint(glm::vec3 world) const {
  return camera.WorldToScreenPoint(WorldMatrix(), PictureArea(), world);
}

glm::vec3 CameraComponent::ScreenToWorldPoint(glm::vec3 screen) const {
  return camera.ScreenToWorldPoint(WorldMatrix(), PictureArea(), screen);
}

glm::vec3 CameraComponent::WorldToViewportPoint(glm::vec3 world) const {
  return camera.WorldToViewportPoint(WorldMatrix(), PictureArea(), world);
}

glm::vec3 CameraComponent::ViewportToWorldPoint(glm::vec3 viewport) const {
  return camera.ViewportToWorldPoint(WorldMatrix(), PictureArea(), viewport);
}

Ray CameraComponent::ScreenPointToRay(glm::vec2 screen) const {
  return camera.ScreenPointToRay(WorldMatrix(), PictureArea(), screen);
}

CameraComponent::~CameraComponent() {
  // Only a tree freed without being destroyed gets here while still listed.
  if (slot_.index >= 0) detail::Cameras().Remove(this);
}

void CameraComponent::OnEnable() { detail::Cameras().Add(this); }
void CameraComponent::OnDisable() { detail::Cameras().Remove(this); }

std::shared_ptr<const Sprite> RenderTargetSprite(const RenderTarget& target, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = target.ColorTexture();
  sprite->rect = {0, 0, target.Width(), target.Height()};
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->name = "RenderTarget";
  return sprite;
}

}  // namespace Kestrune::Engine
