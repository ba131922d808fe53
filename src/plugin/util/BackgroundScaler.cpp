/*
 * Scales a backdrop until it covers the camera's view. Start fills in the missing references,
 * takes the picture's size from the sprite or else the mesh, works out how much the camera sees at
 * the backdrop, and applies one cover scale to both axes before the per-axis adjustments. Without
 * a camera, renderer, mesh or usable size it logs an error and leaves the transform alone.
 */
#include "plugin/util/BackgroundScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Plugin::Util {

using namespace Engine;

void BackgroundScaler::RemapClonedRefs(const CloneMap& map) {
  map.Remap(targetCamera);
  map.Remap(spriteRenderer);
  map.Remap(meshRenderer);
}

void BackgroundScaler::Start() {
  const std::string& name = gameObject().Name();
  if (!targetCamera) targetCamera = CameraComponent::Main();
  if (!targetCamera) {
    Log::Error("Target Camera is null on " + name);
    return;
  }
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();

  glm::vec2 size(0.0f);
  if (spriteRenderer) {
    if (spriteRenderer->sprite) size = spriteRenderer->sprite->Size();
  } else if (meshRenderer) {
    const Mesh* mesh = meshRenderer->GetMesh();
    if (!mesh) {
      Log::Error("MeshFilter or Mesh is null on " + name);
      return;
    }
    size = glm::vec2(mesh->LocalBounds().Size());
  } else {
    Log::Error("Neither SpriteRenderer nor MeshRenderer found on " + name);
    return;
  }
  // No picture (or a flat one) has nothing to scale: the cover scale would be infinite.
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    Log::Error("Background has no size on " + name);
    return;
  }

  const Camera& camera = targetCamera->camera;
  float visibleHeight = 2.0f * camera.orthographicSize;
  if (camera.projection == CameraProjection::Perspective) {
    const Transform& eye = targetCamera->transform();
    // Depth along the viewing direction, not straight-line distance, because the visible height of
    // a perspective view grows with depth.
    const float distance = glm::dot(transform().Position() - eye.Position(), eye.Forward());
    visibleHeight = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspectAdjust = adjustAspect.y != 0.0f ? adjustAspect.x / adjustAspect.y : adjustAspect.x;
    if (aspectAdjust > 0.0f) size.x *= aspectAdjust;
  }
  const float visibleWidth = visibleHeight * camera.Aspect(targetCamera->PictureArea());

  // The larger ratio covers both axes: a 10 x 10 picture in a 16 x 9 view needs max(1.6, 0.9) =
  // 1.6, and the extra height runs off the screen. The smaller ratio would leave gaps at the
  // sides.
  const float scale = std::max(visibleWidth / size.x, visibleHeight / size.y);
  transform().SetLocalScale({scale * adjustScale.x, scale * adjustScale.y, 1.0f});
  transform().SetLocalPosition(transform().LocalPosition() + adjustPos);
}

}  // namespace Kestrune::Plugin::Util
