// The 2D physics settings and queries. Every loaded scene has its own world (the persistent scene's objects
// live in a world of their own and never touch the active scene's bodies); all of them step once per fixed
// step, after FixedUpdate, with the active scene's settings, and contacts are delivered after the step.
// Loading a scene resets gravity to (0, -9.81) and the scale to one unit per meter.
//
// Units: everything at the API is in the units of the transforms (world units, or canvas units for bodies
// under a canvas), angles in degrees. Box2D is tuned for bodies of 0.1 to 10 meters, so a scene built in
// canvas pixels calls SetUnitsPerMeter(100) in its builder or Start: the simulation then runs on sizes a
// hundred times smaller while positions, velocities, gravity, masses and forces keep reading in canvas units
// (density is mass per unit², a force mass · units / s², a torque mass · units² / s²). Only Box2D's own
// tolerances (contact slop, the speed cap of 2 meters a step) stay in meters, which is the point. Gravity too
// is in units: a canvas scene that wants the usual fall sets (0, -981) along with 100 units per meter.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

namespace Kestrune::Engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // nullptr: nothing was hit
  Rigidbody2D* rigidbody = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;  // from the origin, world units
  float fraction = 0.0f;  // of the cast's length

  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kDefaultGravityY = -9.81f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

glm::vec2 Gravity();
// Wakes the sleeping bodies when it changes, so a tilt reaches bodies at rest.
void SetGravity(glm::vec2 gravity);
float UnitsPerMeter();
// Positive and finite, or logged and ignored. Changing it rebuilds every body of every world.
void SetUnitsPerMeter(float unitsPerMeter);

// The layer-collision matrix, kept across scenes. Layers outside 0…31 are logged and ignored.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Queries see colliders as of the last physics step (plus those added or changed since), triggers included,
// bodies that are not simulated excluded. Results are ordered nearest to the camera first (lower z).
Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = kAllLayers);
Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, uint32_t layerMask = kAllLayers);
// The nearest hit along direction (need not be unit length) within distance. A collider that contains the
// origin is hit at distance 0, with the normal facing back along the ray.
RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                     float distance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers);

}  // namespace Physics2D
}  // namespace Kestrune::Engine
