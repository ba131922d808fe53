// A camera as plain data, with the projections and the screen/viewport/world conversions game code needs.
// The scene's camera component owns the transform and hands its world matrix in. A camera looks along the
// +Z axis of its world matrix, with +Y up and +X to the right on screen (a toy camera at z = -10 sees
// sprites at z = 0). Screen points are drawable pixels, y up from the bottom, as the input layer reports.
// The picture is letterboxed to the 1080 x 1920 reference aspect inside the window.
#pragma once

#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

class RenderTarget;

inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;

enum class CameraProjection { Orthographic, Perspective };
// Nothing keeps the colour and depth earlier frames left, so a picture accumulates (a render target starts
// cleared, the window is cleared once a frame before its cameras).
enum class CameraClear { SolidColor, DepthOnly, Nothing };

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The largest 9:16 rectangle centred in the drawable; the rest are black bars.
PixelRect Letterbox(int drawableWidth, int drawableHeight);
// World-to-view matrix of a camera; scale in the world matrix is ignored.
glm::mat4 ViewMatrix(const glm::mat4& cameraWorld);

struct Camera {
  CameraProjection projection = CameraProjection::Orthographic;
  float orthographicSize = 5.0f;  // half the view height, world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  CameraClear clear = CameraClear::SolidColor;
  Color backgroundColor{0.96f, 0.94f, 0.98f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects on layer n
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised, of the picture
  float depth = 0.0f;                     // lower depth draws first
  RenderTarget* target = nullptr;         // null: the window

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

  // The picture this camera draws into: its target's full size, else the letterboxed part of the drawable.
  PixelRect PictureArea(int drawableWidth, int drawableHeight) const;
  // The viewport rect in pixels of `area` (a picture area).
  PixelRect PixelRectIn(const PixelRect& area) const;
  float Aspect(const PixelRect& area) const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // Viewport points run 0..1 over the camera's rect, z is the distance in front of the camera in world units.
  // Screen points are pixels of the drawable (or of the target) with the same z. `area` as PictureArea gives.
  glm::vec3 WorldToViewportPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const;
  glm::vec3 ViewportToWorldPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const;
  glm::vec3 ViewportToScreenPoint(const PixelRect& area, glm::vec3 point) const;
  glm::vec3 ScreenToViewportPoint(const PixelRect& area, glm::vec3 point) const;
  glm::vec3 WorldToScreenPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const;
  glm::vec3 ScreenToWorldPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const;
  // From the near plane through the screen point, for picking and raycasts.
  Ray ScreenPointToRay(const glm::mat4& world, const PixelRect& area, glm::vec2 point) const;
};

}  // namespace Kestrune::Engine
