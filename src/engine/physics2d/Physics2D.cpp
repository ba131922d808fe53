// The registry of 2D worlds (one per loaded scene), the frame hooks that step them, the settings and the
// queries across every world.
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine {

namespace detail {
namespace {

// Created on first use. Components keep raw pointers to their world, so each world sits in its own
// allocation and its address holds while the list grows.
std::vector<std::unique_ptr<PhysicsWorld2D>>& worlds() {
  static std::vector<std::unique_ptr<PhysicsWorld2D>> list;
  return list;
}

void stepWorlds() {
  // A snapshot, because Prepare(true) can hand objects to a scene without a world yet, and WorldOf
  // then adds to the list. Such a new world first steps in the next fixed step. Contacts wait
  // until the last world has stepped, so handlers see finished transforms.
  const std::vector<PhysicsWorld2D*> stepping = Worlds2D();
  for (PhysicsWorld2D* world : stepping) {
    world->Prepare(true);
    world->Step();
  }
  for (PhysicsWorld2D* world : stepping) world->DeliverContacts();
}

void sceneUnloaded() {
  Physics2DSettings& settings = Settings2D();
  settings.gravity = {0.0f, Physics2D::kDefaultGravityY};
  settings.unitsPerMeter = 1.0f;
  // The unloaded scene is still the active one while this runs; its objects are gone.
  Scene* gone = SceneManager::ActiveScene();
  auto& list = worlds();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w->GetScene() == gone; });
  if (it != list.end()) {
    // Off the list before HandOver, which calls WorldOf and may append to the list. The local
    // pointer keeps the old world alive until its objects have moved, then frees it.
    std::unique_ptr<PhysicsWorld2D> world = std::move(*it);
    list.erase(it);
    world->HandOver();
  }
  // A Runtime going away leaves the persistent scene's world empty too; a scene address may be reused.
  std::erase_if(list, [](const auto& w) { return w->Empty(); });
  for (const auto& world : list) world->Prepare(false);
}

void hookIn() {
  // The static runs its initialiser once, so repeated calls add the hooks a single time.
  // SetGravity and SetUnitsPerMeter call this too: their values must be reset on unload even if no
  // world was created yet.
  static const bool hooked = [] {
    FrameHooks::OnFixedStep().Add(&stepWorlds);
    SceneManager::OnSceneUnloaded().Add([](const std::string&) { sceneUnloaded(); });
    return true;
  }();
  (void)hooked;
}

}  // namespace

Physics2DSettings::Physics2DSettings() { std::fill(std::begin(collides), std::end(collides), 0xFFFFFFFFu); }

Physics2DSettings& Settings2D() {
  static Physics2DSettings settings;
  return settings;
}

bool LayersCollide(int a, int b) {
  // The range test comes before the shift and the array access, which need 0 to 31. A layer
  // outside that range collides with everything.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return ((Settings2D().collides[a] >> unsigned(b)) & 1u) != 0;
}

PhysicsWorld2D* WorldOf(Scene* scene) {
  hookIn();
  if (!scene) return nullptr;
  auto& list = worlds();
  for (const auto& world : list)
    if (world->GetScene() == scene) return world.get();
  list.push_back(std::make_unique<PhysicsWorld2D>(scene));
  return list.back().get();
}

std::vector<PhysicsWorld2D*> Worlds2D() {
  std::vector<PhysicsWorld2D*> out;
  Scene* active = SceneManager::ActiveScene();
  for (const auto& world : worlds()) out.push_back(world.get());
  // The active scene's world goes first. The stable sort and the first-wins comparison further on
  // then favour its colliders when depth or ray fraction is equal.
  std::stable_partition(out.begin(), out.end(), [&](const PhysicsWorld2D* w) { return w->GetScene() == active; });
  return out;
}

}  // namespace detail

namespace Physics2D {
namespace {

bool validLayer(int layer) {
  if (layer >= 0 && layer <= 31) return true;
  Log::Error(Format("[Physics2D] Layer {0} is outside 0…31", layer));
  return false;
}

void nearestFirst(std::vector<Collider2D*>& colliders) {
  std::stable_sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->transform().Position().z < b->transform().Position().z;
  });
}

}  // namespace

glm::vec2 Gravity() { return detail::Settings2D().gravity; }

void SetGravity(glm::vec2 gravity) {
  detail::hookIn();
  // Stored without touching the worlds; each compares it with its own copy in Prepare(true), then
  // applies it and wakes its dynamic bodies.
  detail::Settings2D().gravity = gravity;
}

float UnitsPerMeter() { return detail::Settings2D().unitsPerMeter; }

void SetUnitsPerMeter(float unitsPerMeter) {
  detail::hookIn();
  // Written as a negated comparison so that NaN is refused as well; infinity passes it and is
  // caught by isfinite.
  if (!(unitsPerMeter > 0.0f) || !std::isfinite(unitsPerMeter)) {
    Log::Error(Format("[Physics2D] Units per meter must be positive, not {0}", unitsPerMeter));
    return;
  }
  detail::Settings2D().unitsPerMeter = unitsPerMeter;
  // At once, so that forces and velocities given from now on convert with the new scale.
  for (detail::PhysicsWorld2D* world : detail::Worlds2D()) world->Prepare(false);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!validLayer(layerA) || !validLayer(layerB)) return;
  uint32_t* collides = detail::Settings2D().collides;
  // Both rows change, so the matrix stays symmetric and LayersCollide gives the same answer in
  // either order. For layers 3 and 5, row 3 loses or gains bit 5 (value 32) and row 5 bit 3 (value
  // 8).
  const uint32_t bitA = 1u << unsigned(layerA), bitB = 1u << unsigned(layerB);
  if (ignore) {
    collides[layerA] &= ~bitB;
    collides[layerB] &= ~bitA;
  } else {
    collides[layerA] |= bitB;
    collides[layerB] |= bitA;
  }
  for (detail::PhysicsWorld2D* world : detail::Worlds2D()) world->RefilterAll();
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!validLayer(layerA) || !validLayer(layerB)) return false;
  return !detail::LayersCollide(layerA, layerB);
}

std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  for (detail::PhysicsWorld2D* world : detail::Worlds2D()) {
    // Builds what was added or marked since the step and applies a changed scale, so it must come
    // before UnitsPerMeter is read. At 100 units per meter the point (250, 100) is asked for as
    // (2.5, 1).
    world->Prepare(false);
    world->OverlapPoint(detail::ToB2(point / world->UnitsPerMeter()), layerMask, found);
  }
  nearestFirst(found);
  return found;
}

Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask) {
  const auto found = OverlapPointAll(point, layerMask);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  if (!(radius >= 0.0f)) return found;
  for (detail::PhysicsWorld2D* world : detail::Worlds2D()) {
    world->Prepare(false);
    const float k = world->UnitsPerMeter();
    world->OverlapCircle(detail::ToB2(center / k), radius / k, layerMask, found);
  }
  nearestFirst(found);
  return found;
}

Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask) {
  const auto found = OverlapCircleAll(center, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
  // Box2D needs an end point: an endless ray stops this far out.
  constexpr float kLongest = 1e6f;
  RaycastHit2D hit;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f)) return hit;
  const glm::vec2 unit = direction / length;
  distance = std::min(distance, kLongest);

  // Box2D does not report a solid shape that the ray starts inside, so the origin is tested on its
  // own. Distance and fraction keep their 0. This call also prepares the worlds, which the loop
  // below relies on.
  if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
    hit.collider = inside;
    hit.rigidbody = inside->AttachedRigidbody();
    hit.point = origin;
    hit.normal = -unit;
    return hit;
  }
  if (distance == 0.0f) return hit;
  for (detail::PhysicsWorld2D* world : detail::Worlds2D()) {
    const float k = world->UnitsPerMeter();
    const auto found = world->Raycast(detail::ToB2(origin / k), detail::ToB2((origin + unit * distance) / k),
                                      layerMask);
    // Fractions compare across worlds because each cast covers the same length in units; on a tie
    // the earlier world's hit stays. With a distance of 50, a fraction of 0.4 gives hit.distance
    // 20.
    if (!found.collider || (hit.collider && found.fraction >= hit.fraction)) continue;
    hit.collider = found.collider;
    hit.rigidbody = found.collider->AttachedRigidbody();
    hit.point = detail::ToGlm(found.point) * k;
    hit.normal = detail::ToGlm(found.normal);
    hit.fraction = found.fraction;
    hit.distance = found.fraction * distance;
  }
  return hit;
}

}  // namespace Physics2D
}  // namespace Kestrune::Engine
