/*
 * Turns the touches reported by Input into Finger records that live from touch down to the frame
 * after lifting, and announces their changes through hooks. Once a frame Update drops the fingers
 * lifted last time, saves the previous positions, merges the new touches, rebuilds the held list
 * and only then runs the hooks, so handlers see a settled state. All of it shares one State
 * object. The projection helpers and the Gestures functions only read finger positions, comparing
 * the current frame with the last one.
 */
#include "engine/gestures/Fingers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {
namespace {

// Fingers live in a fixed array, so the pointers in order and held stay valid while those lists
// change. A slot is reused after its finger is gone, so a Finger pointer kept for longer may come
// to describe another touch; keep the index and call Find instead.
struct State {
  std::array<Finger, Fingers::kMaxFingers> slots{};
  std::array<bool, Fingers::kMaxFingers> used{};
  std::vector<Finger*> order;  // in the order they went down
  std::vector<Finger*> held;
  HookList<Finger&> down, update, up, tap, swipe;
  HookList<const std::vector<Finger*>&> gesture;

  State() {
    order.reserve(Fingers::kMaxFingers);
    held.reserve(Fingers::kMaxFingers);
  }
};

State& state() {
  // Built on the first call, so hooks can be added during static initialization of other files,
  // whatever order that runs in.
  static State s;
  return s;
}

// Fingers are read before anything else of the frame, so pointer handlers and updates see them current;
// a scene change lets go of them (a finger still down then counts again only once it is lifted).
const bool hooked = [] {
  FrameHooks::OnModuleUpdate().Add([] { Fingers::Update(); });
  SceneManager::OnSceneUnloaded().Add([](const std::string&) { Fingers::Reset(); });
  return true;
}();

Finger* takeSlot() {
  State& s = state();
  for (size_t i = 0; i < s.slots.size(); ++i) {
    if (s.used[i]) continue;
    s.used[i] = true;
    return &s.slots[i];
  }
  // With every slot taken the caller skips the touch, and as it has then passed its Began phase it
  // stays ignored until lifted.
  return nullptr;
}

// The slot number is the pointer's distance from the start of the array, so f must point into
// slots.
void freeSlot(Finger* f) { state().used[size_t(f - state().slots.data())] = false; }

}  // namespace

// ---- [Finger] ----

std::optional<glm::vec3> ScreenToWorld(glm::vec2 screen, float distance, const CameraComponent* camera) {
  if (!camera) camera = CameraComponent::Main();
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint(glm::vec3(screen, distance));
}

std::optional<glm::vec3> ScreenToPlane(glm::vec2 screen, glm::vec3 point, glm::vec3 normal,
                                       const CameraComponent* camera) {
  if (!camera) camera = CameraComponent::Main();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screen);
  const float along = glm::dot(normal, ray.direction);
  if (std::abs(along) < 1e-9f) return std::nullopt;
  // For a ray from z = -10 along +z and the plane z = 0 with normal (0, 0, 1), along is 1 and t is
  // 10. Flipping the normal changes both signs and leaves t the same, so either side of the plane
  // may be given. A negative t means the plane lies behind the ray's origin.
  const float t = glm::dot(point - ray.origin, normal) / along;
  if (t < 0.0f) return std::nullopt;
  return ray.origin + ray.direction * t;
}

std::optional<glm::vec3> Finger::WorldPosition(float distance, const CameraComponent* camera) const {
  return ScreenToWorld(screenPosition, distance, camera);
}

std::optional<glm::vec3> Finger::LastWorldPosition(float distance, const CameraComponent* camera) const {
  return ScreenToWorld(lastScreenPosition, distance, camera);
}

std::optional<glm::vec3> Finger::StartWorldPosition(float distance, const CameraComponent* camera) const {
  return ScreenToWorld(startScreenPosition, distance, camera);
}

std::optional<glm::vec3> Finger::WorldDelta(float distance, const CameraComponent* camera) const {
  // Both positions are projected through the camera as it stands now, so the camera's own movement
  // since last frame is not part of the delta.
  const auto now = WorldPosition(distance, camera);
  const auto last = LastWorldPosition(distance, camera);
  if (!now || !last) return std::nullopt;
  return *now - *last;
}

std::optional<glm::vec3> Finger::WorldOnPlane(glm::vec3 point, glm::vec3 normal, const CameraComponent* camera) const {
  return ScreenToPlane(screenPosition, point, normal, camera);
}

std::optional<glm::vec3> Finger::LastWorldOnPlane(glm::vec3 point, glm::vec3 normal,
                                                  const CameraComponent* camera) const {
  return ScreenToPlane(lastScreenPosition, point, normal, camera);
}

// ---- [Fingers] ----

const std::vector<Finger*>& Fingers::Held() { return state().held; }

// Searches order rather than held, so a finger lifted this frame is still found, with set false,
// until the next Update.
Finger* Fingers::Find(int32_t index) {
  for (Finger* f : state().order)
    if (f->index == index) return f;
  return nullptr;
}

float Fingers::SwipeThresholdPixels() {
  const PixelRect screen = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  // Scales with the letterboxed height: at half of kReferenceHeight a swipe needs half of
  // kSwipeReferencePixels, the same share of the picture.
  return kSwipeReferencePixels * float(screen.height) / float(kReferenceHeight);
}

HookList<Finger&>& Fingers::OnFingerDown() { return state().down; }
HookList<Finger&>& Fingers::OnFingerUpdate() { return state().update; }
HookList<Finger&>& Fingers::OnFingerUp() { return state().up; }
HookList<Finger&>& Fingers::OnFingerTap() { return state().tap; }
HookList<Finger&>& Fingers::OnFingerSwipe() { return state().swipe; }
HookList<const std::vector<Finger*>&>& Fingers::OnGesture() { return state().gesture; }

// Runs no up, tap or swipe hooks; code that tracks a finger learns of it when Find returns
// nullptr.
void Fingers::Reset() {
  State& s = state();
  s.order.clear();
  s.held.clear();
  s.used.fill(false);
}

void Fingers::Update() {
  (void)hooked;
  State& s = state();
  // Unscaled time keeps the tap and swipe time limits the same when the game is slowed or paused.
  const float dt = Time::UnscaledDeltaTime();

  // Fingers lifted last frame are gone; the others remember where they were.
  std::erase_if(s.order, [](Finger* f) {
    if (f->set) return false;
    freeSlot(f);
    return true;
  });
  // Must come before the touches are read, since that overwrites screenPosition and set.
  for (Finger* f : s.order) {
    f->lastSet = f->set;
    f->lastScreenPosition = f->screenPosition;
    f->tap = f->swipe = false;
  }

  std::array<bool, kMaxFingers> seen{};
  std::array<bool, kMaxFingers> canceled{};
  for (const Touch& touch : Input::Touches()) {
    Finger* f = Find(touch.fingerId);
    if (!f) {
      // Only a finger that starts now counts: one held through a scene change is ignored until lifted.
      if (touch.phase != TouchPhase::Began) continue;
      f = takeSlot();
      if (!f) continue;
      *f = Finger{.index = touch.fingerId,
                  .set = true,
                  .startScreenPosition = touch.position,
                  .lastScreenPosition = touch.position,
                  .screenPosition = touch.position};
      s.order.push_back(f);
      seen[size_t(f - s.slots.data())] = true;
      continue;
    }
    const size_t slot = size_t(f - s.slots.data());
    seen[slot] = true;
    f->screenPosition = touch.position;
    f->age += dt;
    // An ended finger stays in order for the rest of this frame, so the up hooks below still reach
    // it.
    f->set = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    canceled[slot] = touch.phase == TouchPhase::Canceled;
  }
  for (Finger* f : s.order) {
    const size_t slot = size_t(f - s.slots.data());
    if (seen[slot] || !f->set) continue;
    // Gone from Input without an end (multi-touch switched off, a reset): let go without a tap or swipe.
    f->set = false;
    f->age += dt;
    canceled[slot] = true;
  }

  s.held.clear();
  for (Finger* f : s.order)
    if (f->set) s.held.push_back(f);

  const float swipeDistance = SwipeThresholdPixels();
  // Hooks run in rounds: all downs, then all updates, then the lifted fingers, each round in the
  // order the fingers went down.
  for (Finger* f : s.order)
    if (f->Down()) s.down.Run(*f);
  for (Finger* f : s.order)
    if (f->set) s.update.Run(*f);
  for (Finger* f : s.order) {
    if (!f->Up()) continue;
    const bool counts = !canceled[size_t(f - s.slots.data())];
    const float moved = glm::length(f->SwipeScreenDelta());
    // Tap and swipe split at the same distance, so a finger is never both: with a threshold of 100
    // and both time limits met, 99 pixels is a tap and 100 a swipe. A finger that exceeds the time
    // limit for its distance is neither. Both flags are set before the up hook, which can
    // therefore read them.
    f->tap = counts && f->age <= kTapSeconds && moved < swipeDistance;
    f->swipe = counts && f->age <= kSwipeSeconds && moved >= swipeDistance;
    s.up.Run(*f);
    if (f->tap) s.tap.Run(*f);
    if (f->swipe) s.swipe.Run(*f);
  }
  if (!s.held.empty()) s.gesture.Run(s.held);
}

// ---- [Gestures] ----

namespace Gestures {

glm::vec2 ScreenCenter(std::span<Finger* const> fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const Finger* f : fingers) sum += f->screenPosition;
  return sum / float(fingers.size());
}

glm::vec2 LastScreenCenter(std::span<Finger* const> fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const Finger* f : fingers) sum += f->lastScreenPosition;
  return sum / float(fingers.size());
}

// Equals the average movement of the fingers, so two fingers moving apart by equal amounts give
// zero.
glm::vec2 ScreenDelta(std::span<Finger* const> fingers) { return ScreenCenter(fingers) - LastScreenCenter(fingers); }

// Compares the summed distances from the center now and last frame. Fingers at x = 0 and 100 have
// a spread of 50 + 50 = 100; when the second moves to 150 the center shifts to 75 and the spread
// is 150, giving 1.5.
float PinchScale(std::span<Finger* const> fingers) {
  if (fingers.size() < 2) return 1.0f;
  const glm::vec2 center = ScreenCenter(fingers), lastCenter = LastScreenCenter(fingers);
  float spread = 0.0f, lastSpread = 0.0f;
  for (const Finger* f : fingers) {
    spread += glm::length(f->screenPosition - center);
    lastSpread += glm::length(f->lastScreenPosition - lastCenter);
  }
  // A zero spread in either frame gives the neutral 1, so a scale multiplied up over frames never
  // becomes zero or infinite.
  if (!(lastSpread > 0.0f) || !(spread > 0.0f)) return 1.0f;
  return spread / lastSpread;
}

float TwistDegrees(std::span<Finger* const> fingers) {
  if (fingers.size() < 2) return 0.0f;
  const glm::vec2 center = ScreenCenter(fingers), lastCenter = LastScreenCenter(fingers);
  float sum = 0.0f;
  int counted = 0;
  for (const Finger* f : fingers) {
    const glm::vec2 a = f->lastScreenPosition - lastCenter, b = f->screenPosition - center;
    // A finger exactly on the center has no direction, so it is left out of the average instead of
    // counting as zero.
    if (glm::length(a) <= 0.0f || glm::length(b) <= 0.0f) continue;
    // Signed angle from cross and dot product: from (1, 0) to (0, 1) they are 1 and 0, which makes
    // +90 degrees, counterclockwise where y points up.
    sum += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    ++counted;
  }
  return counted ? sum / float(counted) * (180.0f / std::numbers::pi_v<float>) : 0.0f;
}

}  // namespace Gestures
}  // namespace Kestrune::Engine
