// Fingers: every finger on the screen as the toys see it, with where it went down, where it was last frame
// and where it is, in screen pixels and (through a camera) in the world. Listeners hear each finger go
// down, move, lift, tap and swipe, and the whole set of held fingers every frame (for pinches and twists).
// Updated once a frame from Input's touches, before the pointer events and the scene's updates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/HookList.h"

namespace Kestrune::Engine {

class CameraComponent;

struct Finger {
  int32_t index = 0;  // Input's finger id, also the pointer id of pointer events
  bool set = false;   // held this frame
  bool lastSet = false;
  float age = 0.0f;   // real seconds since it went down
  glm::vec2 startScreenPosition{0.0f};
  glm::vec2 lastScreenPosition{0.0f};
  glm::vec2 screenPosition{0.0f};
  bool tap = false;    // its release this frame was a tap
  bool swipe = false;  // its release this frame was a swipe

  bool Down() const { return set && !lastSet; }
  bool Up() const { return !set && lastSet; }
  glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  glm::vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }

  // The world point `distance` in front of the camera (the main camera when none is given); nothing without
  // a camera.
  std::optional<glm::vec3> WorldPosition(float distance, const CameraComponent* camera = nullptr) const;
  std::optional<glm::vec3> LastWorldPosition(float distance, const CameraComponent* camera = nullptr) const;
  std::optional<glm::vec3> StartWorldPosition(float distance, const CameraComponent* camera = nullptr) const;
  std::optional<glm::vec3> WorldDelta(float distance, const CameraComponent* camera = nullptr) const;
  // Where the camera's ray through the finger meets a plane (by default the z = 0 plane of the 2D toys);
  // nothing without a camera, or when the ray runs along the plane or away from it.
  std::optional<glm::vec3> WorldOnPlane(glm::vec3 point = glm::vec3(0.0f), glm::vec3 normal = {0.0f, 0.0f, 1.0f},
                                        const CameraComponent* camera = nullptr) const;
  std::optional<glm::vec3> LastWorldOnPlane(glm::vec3 point = glm::vec3(0.0f),
                                            glm::vec3 normal = {0.0f, 0.0f, 1.0f},
                                            const CameraComponent* camera = nullptr) const;
};

// Screen points (pixels, y up) to the world, for the finger helpers and whoever else needs it.
std::optional<glm::vec3> ScreenToWorld(glm::vec2 screen, float distance, const CameraComponent* camera = nullptr);
std::optional<glm::vec3> ScreenToPlane(glm::vec2 screen, glm::vec3 point, glm::vec3 normal,
                                       const CameraComponent* camera = nullptr);

class Fingers {
 public:
  static constexpr int kMaxFingers = 16;
  // A release within this time that moved less than the swipe distance is a tap.
  static constexpr float kTapSeconds = 0.25f;
  // A release within this time that moved at least the swipe distance is a swipe.
  static constexpr float kSwipeSeconds = 0.5f;
  // The swipe distance in pixels of the 1080 x 1920 reference screen, scaled to the real one.
  static constexpr float kSwipeReferencePixels = 100.0f;

  // The held fingers, oldest first (the ones that went down this frame included, those lifted excluded).
  static const std::vector<Finger*>& Held();
  // A finger held or lifted this frame; nullptr otherwise.
  static Finger* Find(int32_t index);
  static float SwipeThresholdPixels();

  static HookList<Finger&>& OnFingerDown();
  static HookList<Finger&>& OnFingerUpdate();  // every frame while held, the down frame included
  static HookList<Finger&>& OnFingerUp();
  static HookList<Finger&>& OnFingerTap();     // after OnFingerUp
  static HookList<Finger&>& OnFingerSwipe();   // after OnFingerUp
  static HookList<const std::vector<Finger*>&>& OnGesture();  // every frame with at least one held

  // Reads Input's touches and tells the listeners; the frame hooks run it once a frame, first thing.
  static void Update();
  // Forgets every finger without telling anyone (a scene change, a test's fresh start).
  static void Reset();
};

// Gestures of several fingers, from their positions this frame and last frame.
namespace Gestures {
glm::vec2 ScreenCenter(std::span<Finger* const> fingers);
glm::vec2 LastScreenCenter(std::span<Finger* const> fingers);
glm::vec2 ScreenDelta(std::span<Finger* const> fingers);  // how far the centre moved
// How much the fingers spread since last frame: 2 when their distance from the centre doubled; 1 with fewer
// than two fingers.
float PinchScale(std::span<Finger* const> fingers);
// How far they turned about their centre since last frame, in degrees, counter-clockwise on screen.
float TwistDegrees(std::span<Finger* const> fingers);
}  // namespace Gestures

}  // namespace Kestrune::Engine
