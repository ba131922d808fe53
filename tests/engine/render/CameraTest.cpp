/*
 * Checks the camera's coordinate conversions against numbers worked out by hand: letterbox and
 * viewport rectangles, orthographic and perspective mapping, and rays. Later tests turn the
 * camera, first checking that conversions undo each other and then that they agree with the
 * projection matrix. Everything is compared as plain numbers; nothing is drawn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraTest, LetterboxKeepsTheReferenceAspectCentredInTheDrawable) {
  struct Case {
    int width, height;
    PixelRect expected;
  };
  // The tighter side sets the picture. At 1000 x 960 the height does: 960 * 9 / 16 = 540 wide,
  // leaving (1000 - 540) / 2 = 230 on each side. At 540 x 1200 the width does: 960 high, with bars
  // of 120.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},        // exactly 9:16
      {1000, 960, {230, 0, 540, 960}},     // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},     // tall: bars above and below
      {1081, 1920, {0, 0, 1080, 1920}},    // one pixel too wide rounds to the reference width
      {0, 960, {0, 0, 0, 0}},              // minimised window
  };
  for (const Case& c : cases) EXPECT_EQ(Letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(CameraTest, ViewportRectIsAPartOfThePicture) {
  Camera camera;
  camera.viewport = {0.5f, 0.0f, 0.5f, 0.25f};
  // The fractions count from the picture, not the drawable: x = 230 + 0.5 * 540 = 500, width 270
  // and height 0.25 * 960 = 240.
  EXPECT_EQ(camera.PixelRectIn({230, 0, 540, 960}), (PixelRect{500, 0, 270, 240}));
  camera.viewport = {-1.0f, 0.5f, 3.0f, 2.0f};  // clamped to the picture
  // The edges are clamped rather than the size: x from -1 to 2 becomes 0 to 1, and y from 0.5 to
  // 2.5 becomes 0.5 to 1, half of 960.
  EXPECT_EQ(camera.PixelRectIn({0, 0, 540, 960}), (PixelRect{0, 480, 540, 480}));
}

TEST(CameraTest, OrthographicCameraMapsItsViewToTheViewport) {
  Camera camera;
  camera.orthographicSize = 5.0f;
  const glm::mat4 world = At({1.0f, 2.0f, -10.0f});
  const PixelRect area{0, 0, 90, 160};
  // Aspect 9:16: the view is 10 units high and 5.625 wide, centred on the camera.
  ExpectNear(camera.ViewportToWorldPoint(world, area, {1.0f, 1.0f, 10.0f}), {1.0f + 2.8125f, 7.0f, 0.0f});
  // The third component is the distance in front of the camera in world units, here from z = -10
  // to 0.
  ExpectNear(camera.WorldToViewportPoint(world, area, {1.0f, 2.0f, 0.0f}), {0.5f, 0.5f, 10.0f});
  // Five units below the centre is the bottom edge and gives 0, so screen y grows upward.
  ExpectNear(camera.WorldToScreenPoint(world, area, {1.0f, 2.0f - 5.0f, 0.0f}), {45.0f, 0.0f, 10.0f});
  // This is the top left corner of the area; the ray starts on the near plane, not at the camera.
  const Ray ray = camera.ScreenPointToRay(world, area, {0.0f, 160.0f});
  ExpectNear(ray.direction, {0.0f, 0.0f, 1.0f});
  ExpectNear(ray.origin, {1.0f - 2.8125f, 7.0f, -10.0f + camera.nearClip});
}

TEST(CameraTest, PerspectiveViewWidensWithDistance) {
  Camera camera;
  camera.projection = CameraProjection::Perspective;
  camera.fieldOfView = 90.0f;  // half height = distance
  const glm::mat4 world = At({0.0f, 0.0f, -10.0f});
  const PixelRect area{0, 0, 90, 160};
  // The top edge at distance 4 is 4 units up, and z = -10 + 4 = -6.
  ExpectNear(camera.ViewportToWorldPoint(world, area, {0.5f, 1.0f, 4.0f}), {0.0f, 4.0f, -6.0f});
  ExpectNear(camera.ViewportToWorldPoint(world, area, {0.5f, 1.0f, 8.0f}), {0.0f, 8.0f, -2.0f});
  const Ray ray = camera.ScreenPointToRay(world, area, {45.0f, 160.0f});
  ExpectNear(ray.direction, glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f)));
}

TEST(CameraTest, ConversionsRoundTripForTurnedCamerasAndLetterboxedScreens) {
  const glm::mat4 turned = glm::rotate(At({3.0f, -1.0f, -8.0f}), glm::radians(35.0f), glm::vec3(0.2f, 1.0f, 0.1f));
  // This area starts at x = 230 and the viewport below covers only part of it, so both offsets
  // enter each conversion.
  const PixelRect area = Letterbox(1000, 960);
  for (const CameraProjection projection : {CameraProjection::Orthographic, CameraProjection::Perspective}) {
    Camera camera;
    camera.projection = projection;
    camera.viewport = {0.1f, 0.2f, 0.6f, 0.5f};
    for (const glm::vec3 p : {glm::vec3(0.0f), glm::vec3(2.0f, 3.0f, 1.0f), glm::vec3(-4.0f, 0.5f, 6.0f)}) {
      const glm::vec3 screen = camera.WorldToScreenPoint(turned, area, p);
      ExpectNear(camera.ScreenToWorldPoint(turned, area, screen), p);
      const glm::vec3 viewport = camera.WorldToViewportPoint(turned, area, p);
      ExpectNear(camera.ViewportToScreenPoint(area, viewport), screen);
      ExpectNear(camera.ScreenToViewportPoint(area, screen), viewport);
    }
  }
}

TEST(CameraTest, ProjectionPutsWhatTheViewportConversionSeesOnScreen) {
  // The GL projection and the conversions must agree, or touches miss what is drawn.
  const glm::mat4 world = glm::rotate(At({0.5f, 1.0f, -6.0f}), glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const PixelRect area{0, 0, 90, 160};
  for (const CameraProjection projection : {CameraProjection::Orthographic, CameraProjection::Perspective}) {
    Camera camera;
    camera.projection = projection;
    const glm::vec3 p(1.0f, -0.5f, 2.0f);
    const glm::vec4 clip = camera.ProjectionMatrix(camera.Aspect(area)) * ViewMatrix(world) * glm::vec4(p, 1.0f);
    const glm::vec3 viewport = camera.WorldToViewportPoint(world, area, p);
    // After the divide by w, clip coordinates run from -1 to 1; halving and adding 0.5 brings them
    // to the viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
    EXPECT_GT(viewport.z, camera.nearClip);
  }
}

}  // namespace
}  // namespace Kestrune::Engine
