/*
 * Converts points between world space, viewport space (0 to 1 across the camera's rectangle) and
 * screen pixels, and builds the view and projection matrices. The space is left-handed, with the
 * camera looking along its +z axis. Screen conversions go through PixelRectIn, so a round trip
 * needs the same area, normally the one from PictureArea, in both directions. In the point
 * conversions z is the distance in front of the camera, not a depth buffer value.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"

namespace Kestrune::Engine {
namespace {

struct Axes {
  glm::vec3 right, up, forward, position;
};

// Normalising the columns removes any scale on the camera's object, so a scaled parent does not
// zoom the picture. An axis scaled to zero falls back to the world axis instead of producing NaN.
Axes axesOf(const glm::mat4& world) {
  const auto unit = [](glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : fallback;
  };
  return {unit(glm::vec3(world[0]), {1, 0, 0}), unit(glm::vec3(world[1]), {0, 1, 0}),
          unit(glm::vec3(world[2]), {0, 0, 1}), glm::vec3(world[3])};
}

// Half extents of the view at distance `depth` in front of the camera.
glm::vec2 halfExtents(const Camera& camera, float aspect, float depth) {
  // orthographicSize is half the height, and depth has no effect there. In perspective, a field of
  // view of 90 degrees at depth 10 gives a half height of 10.
  const float halfHeight = camera.projection == CameraProjection::Orthographic
                               ? camera.orthographicSize
                               : depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return {halfHeight * aspect, halfHeight};
}

}  // namespace

PixelRect Letterbox(int drawableWidth, int drawableHeight) {
  // A window without area, such as a minimised one, gets an empty rectangle.
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  // Compare w/h with 9/16 in integers to stay exact.
  if (int64_t(drawableWidth) * kReferenceHeight > int64_t(drawableHeight) * kReferenceWidth) {
    // Too wide: full height with bars left and right. A 1920x1080 window gives a width of 607.5,
    // rounded to 608, starting at x = 656.
    const int width = int(std::lround(double(drawableHeight) * kReferenceWidth / kReferenceHeight));
    return {(drawableWidth - width) / 2, 0, width, drawableHeight};
  }
  const int height = int(std::lround(double(drawableWidth) * kReferenceHeight / kReferenceWidth));
  return {0, (drawableHeight - height) / 2, drawableWidth, height};
}

glm::mat4 ViewMatrix(const glm::mat4& cameraWorld) {
  const Axes a = axesOf(cameraWorld);
  glm::mat4 view(1.0f);
  // glm indexes by column first, so the axes land in the rows. That transposes the rotation, which
  // inverts it, and the dot products below undo the translation. For an unrotated camera at (0, 0,
  // -10) the world origin gets z = 10.
  for (int i = 0; i < 3; ++i) {
    view[i][0] = a.right[i];
    view[i][1] = a.up[i];
    view[i][2] = a.forward[i];
  }
  view[3] = glm::vec4(-glm::dot(a.right, a.position), -glm::dot(a.up, a.position),
                      -glm::dot(a.forward, a.position), 1.0f);
  return view;
}

PixelRect Camera::PictureArea(int drawableWidth, int drawableHeight) const {
  if (target) return {0, 0, target->Width(), target->Height()};
  return Letterbox(drawableWidth, drawableHeight);
}

PixelRect Camera::PixelRectIn(const PixelRect& area) const {
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
  const float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
  const float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
  // Edges are rounded, not widths, so neighbouring viewports meet without a gap or overlap. In an
  // area 101 wide, two halves cover 0 to 51 and 51 to 101; rounding both widths would give 102.
  const int left = int(std::lround(x0 * float(area.width)));
  const int bottom = int(std::lround(y0 * float(area.height)));
  const int right = int(std::lround(x1 * float(area.width)));
  const int top = int(std::lround(y1 * float(area.height)));
  return {area.x + left, area.y + bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

float Camera::Aspect(const PixelRect& area) const {
  const PixelRect rect = PixelRectIn(area);
  // An empty rectangle falls back to the reference aspect, which avoids a division by zero.
  return rect.height > 0 ? float(rect.width) / float(rect.height) : float(kReferenceWidth) / kReferenceHeight;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  if (projection == CameraProjection::Orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    // The LH_NO variants match ViewMatrix, with +z forward, and map depth to -1 to 1 in clip
    // space.
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const {
  const glm::vec3 v = glm::vec3(ViewMatrix(world) * glm::vec4(point, 1.0f));
  float depth = v.z;
  // On the camera's own plane the half extents would be zero, so the depth is nudged off it with
  // its sign kept. The returned z stays the true one; it is negative behind the camera, where x
  // and y come out mirrored.
  if (projection == CameraProjection::Perspective && std::abs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
  const glm::vec2 half = halfExtents(*this, Aspect(area), depth);
  return {v.x / half.x * 0.5f + 0.5f, v.y / half.y * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const {
  const Axes a = axesOf(world);
  const glm::vec2 half = halfExtents(*this, Aspect(area), point.z);
  // Undoes WorldToViewportPoint: with a half width of 10, an x of 5 maps to 0.75 there, and here
  // 0.75 gives 0.5 * 10 = 5.
  const float x = (point.x * 2.0f - 1.0f) * half.x;
  const float y = (point.y * 2.0f - 1.0f) * half.y;
  return a.position + a.right * x + a.up * y + a.forward * point.z;
}

glm::vec3 Camera::ViewportToScreenPoint(const PixelRect& area, glm::vec3 point) const {
  const PixelRect r = PixelRectIn(area);
  return {float(r.x) + point.x * float(r.width), float(r.y) + point.y * float(r.height), point.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const PixelRect& area, glm::vec3 point) const {
  const PixelRect r = PixelRectIn(area);
  // An empty rectangle divides by 1, which keeps the result finite.
  const float w = r.width > 0 ? float(r.width) : 1.0f, h = r.height > 0 ? float(r.height) : 1.0f;
  return {(point.x - float(r.x)) / w, (point.y - float(r.y)) / h, point.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const {
  return ViewportToScreenPoint(area, WorldToViewportPoint(world, area, point));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::mat4& world, const PixelRect& area, glm::vec3 point) const {
  return ViewportToWorldPoint(world, area, ScreenToViewportPoint(area, point));
}

Ray Camera::ScreenPointToRay(const glm::mat4& world, const PixelRect& area, glm::vec2 point) const {
  const glm::vec3 viewportPoint = ScreenToViewportPoint(area, glm::vec3(point, nearClip));
  const glm::vec3 nearPoint = ViewportToWorldPoint(world, area, viewportPoint);
  // Orthographic rays are parallel and differ just in their origin; perspective rays fan out from
  // the camera position.
  if (projection == CameraProjection::Orthographic) return {nearPoint, axesOf(world).forward};
  // Needs a nonzero nearClip, since at 0 the near point is the camera position and there is no
  // direction to normalise.
  return {nearPoint, glm::normalize(nearPoint - axesOf(world).position)};
}

}  // namespace Kestrune::Engine
