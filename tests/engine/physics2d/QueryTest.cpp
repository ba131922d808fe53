/*
 * Asks the 2D world what lies at a point, in a circle or along a ray, and follows the same lookup
 * up to pointer events. The fixture places three objects that differ in layer, depth and kind, and
 * the expected numbers come from their edges. Overlap results are ordered by depth, rays by
 * distance along the ray, and both are filtered by a mask with one bit a layer. The pointer test
 * adds a camera and turns screen points into world points before asking.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// A crate on the default layer, a coin on layer 5 above it and nearer the camera, a trigger gate on layer 6
// to the right and farther; nothing moves.
class QueryTest : public Physics2DTest {
 protected:
  QueryTest() {
    Physics2D::SetGravity({0.0f, 0.0f});
    crate = Place("Crate", {0.0f, 0.0f, 0.0f}, 0);
    crate->AddComponent<BoxCollider2D>();
    // The circle covers y -0.25 to 0.75 and the crate -0.5 to 0.5, so most of the crate lies
    // behind the coin, but a strip at its bottom is free.
    coin = Place("Coin", {0.0f, 0.25f, -1.0f}, 5);
    coin->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // The only body among the three, needed to switch simulation off and to check the rigidbody a
    // ray reports.
    coin->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    gate = Place("Gate", {5.0f, 0.0f, 1.0f}, 6);
    gate->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  }

  static GameObject* Place(const char* name, glm::vec3 at, int layer) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(at);
    object->SetLayer(layer);
    return object;
  }

  static std::vector<std::string> NamesOf(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (const Collider2D* c : colliders) names.push_back(c->gameObject().Name());
    return names;
  }

  static constexpr uint32_t kLayer5 = 1u << 5, kLayer6 = 1u << 6;
  GameObject* crate;
  GameObject* coin;
  GameObject* gate;
};

TEST_F(QueryTest, OverlapsFindCollidersUnderTheMaskNearestFirst) {
  using Names = std::vector<std::string>;
  // The point is 0.18 from the coin's centre and also inside the crate. The coin comes first
  // because its z is -1 against the crate's 0.
  EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0.1f, 0.1f})), (Names{"Coin", "Crate"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), coin->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, 1u), crate->GetComponent<Collider2D>()) << "the default layer";
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, -0.4f}), crate->GetComponent<Collider2D>()) << "below the coin";
  EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}), gate->GetComponent<Collider2D>()) << "triggers count";

  // The circle reaches x 0.4 to 4.6. Crate and gate are 2.0 from its centre and the coin about
  // 2.01, so a radius of 2.1 touches the three and 1.9 touches none.
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({2.5f, 0.0f}, 2.1f)), (Names{"Coin", "Crate", "Gate"}));
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({2.5f, 0.0f}, 2.1f, kLayer6)), (Names{"Gate"}));
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({2.5f, 0.0f}, 1.9f)), (Names{}));
  EXPECT_EQ(Physics2D::OverlapCircle({2.5f, 0.0f}, 2.1f, kLayer5 | kLayer6), coin->GetComponent<Collider2D>());

  coin->GetComponent<Rigidbody2D>()->SetSimulated(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), crate->GetComponent<Collider2D>()) << "not simulated: not found";
  // Moved while it is out of the simulation, then switched on again: the coin returns to the
  // queries at its old place, and only the next step carries the new one over.
  coin->transform().SetPosition({0.0f, 9.0f, 0.0f});
  coin->GetComponent<Rigidbody2D>()->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.25f}), coin->GetComponent<Collider2D>())
      << "queries see the places of the last step";
  Frames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 9.0f}), coin->GetComponent<Collider2D>());
}

TEST_F(QueryTest, RaycastsHitTheNearestColliderUnderTheMask) {
  struct Case {
    const char* name;
    glm::vec2 origin, direction;
    float distance;
    uint32_t mask;
    const char* hit;  // nullptr: nothing
    float hitDistance;
    glm::vec2 normal;
  };
  // The crate's left side is at x -0.5, 4.5 from the origin of the ray; at y 0 the coin begins
  // only at x -0.43, so the crate is hit first. The first direction has length 2, yet the distance
  // stays 4.5 in world units. A ray starting inside a collider reports distance 0 and a normal
  // against its direction.
  const Case cases[] = {
      {"first in line", {-5.0f, 0.0f}, {2.0f, 0.0f}, 100.0f, Physics2D::kAllLayers, "Crate", 4.5f, {-1.0f, 0.0f}},
      {"endless", {-5.0f, 0.0f}, {1.0f, 0.0f}, INFINITY, Physics2D::kAllLayers, "Crate", 4.5f, {-1.0f, 0.0f}},
      {"masked past the crate", {-5.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, kLayer6, "Gate", 9.5f, {-1.0f, 0.0f}},
      {"from above", {0.0f, 5.0f}, {0.0f, -1.0f}, 100.0f, Physics2D::kAllLayers, "Coin", 4.25f, {0.0f, 1.0f}},
      {"too short", {-5.0f, 0.0f}, {1.0f, 0.0f}, 4.0f, Physics2D::kAllLayers, nullptr, 0.0f, {}},
      {"masked out", {-5.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, 1u << 7, nullptr, 0.0f, {}},
      {"starting inside", {0.0f, -0.4f}, {1.0f, 0.0f}, 100.0f, Physics2D::kAllLayers, "Crate", 0.0f, {-1.0f, 0.0f}},
      {"no direction", {-5.0f, 0.0f}, {0.0f, 0.0f}, 100.0f, Physics2D::kAllLayers, nullptr, 0.0f, {}},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.name;
      // Also keeps the case without a direction away from glm::normalize below, which would divide
      // by zero.
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit) << c.name;
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.hitDistance)), 0.0f, 1e-3f)
        << c.name;
  }
  // Left out, distance and mask still let the ray reach the coin on layer 5, 4.25 away.
  EXPECT_EQ(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}).rigidbody, coin->GetComponent<Rigidbody2D>());
}

TEST_F(QueryTest, PointerEventsReachCollidersThroughTheRaycaster) {
  Input::SetScreenSize(1080, 1920);
  Camera camera;  // orthographic, 5 units up from the centre, looking along +z from z = -10
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -10.0f));
  // Holds the camera and its matrix by reference, and the raycaster below is given this lambda, so
  // both locals have to outlive it.
  const auto toWorld = [&](glm::vec2 screen) { return ScreenPointToWorld2D(camera, cameraWorld, screen); };
  ASSERT_TRUE(toWorld({540.0f, 960.0f}));
  EXPECT_NEAR(glm::length(*toWorld({540.0f, 960.0f})), 0.0f, 1e-4f);
  // The view is 10 units high on 1920 pixels, 192 pixels to the unit. Half the width is 5 · 1080 /
  // 1920 = 2.81 units.
  EXPECT_NEAR(toWorld({1080.0f, 1920.0f})->x, 5.0f * 1080.0f / 1920.0f, 1e-3f);
  EXPECT_NEAR(toWorld({1080.0f, 1920.0f})->y, 5.0f, 1e-3f);

  auto raycaster = std::make_shared<Physics2DRaycaster>(toWorld);
  PointerEventSystem events;
  events.AddRaycaster(raycaster);
  const float pixelsPerUnit = 1920.0f / 10.0f;
  // 0.25 · 192 = 48 pixels above the middle, world (0, 0.25): the coin's centre, with the crate
  // behind it.
  const glm::vec2 overCoin = glm::vec2(540.0f, 960.0f + 0.25f * pixelsPerUnit);
  const std::vector<PointerHit> hits = events.RaycastAll(overCoin);
  // Asserted because both entries are indexed below.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(Physics2DRaycaster::ObjectOf(hits[0].target), coin) << "nearer the camera first";
  EXPECT_EQ(Physics2DRaycaster::ObjectOf(hits[1].target), crate);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_TRUE(events.RaycastAll({100.0f, 100.0f}).empty());

  // A touch that begins may yield more than one event; the last of them has to be aimed at the
  // front object.
  const std::vector<PointerEvent> down = events.Process(std::vector<Touch>{{0, overCoin, {}, TouchPhase::Began}});
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(Physics2DRaycaster::ObjectOf(down.back().target), coin);

  // The id is kept, not the object: after the destruction it must resolve to null instead of to a
  // dead pointer.
  const PointerTargetId coinId = hits[0].target;
  DestroyImmediate(coin);
  EXPECT_EQ(Physics2DRaycaster::ObjectOf(coinId), nullptr);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
