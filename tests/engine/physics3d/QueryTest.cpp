/*
 * Checks ray queries against 3D colliders, first directly through Physics and then through the
 * pointer system on top of it. The direct tests cover nearest hits, layer masks, triggers,
 * distance limits and colliders that were just added or moved. The pointer tests add an
 * orthographic camera, turn screen positions into rays, and follow a finger from raycaster to
 * event system to the handler on the object that was hit. Since Input is used through static
 * calls, the pointer fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Physics3DTestKit.h"
#include "engine/input/Input.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics3d/PhysicsRaycaster.h"

namespace Kestrune::Engine::Testing {
namespace {

// Runs through the centres of the boxes in BuildRow, so each unit box is met half a unit before
// its centre.
constexpr Ray kForward{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

class QueryTest : public PhysicsTest {
 protected:
  // Three boxes along +z: a plain one, one on layer 3 and a trigger on layer 4.
  void BuildRow() {
    // Keeps the default layer, the one the mask ~1u leaves out.
    near = Box("Near", {0.0f, 0.0f, 5.0f});
    middle = Box("Middle", {0.0f, 0.0f, 10.0f});
    middle->SetLayer(3);
    far = Box("Far", {0.0f, 0.0f, 15.0f});
    far->SetLayer(4);
    far->GetComponent<Collider>()->SetIsTrigger(true);
  }

  // These stay null until BuildRow is called.
  GameObject* near = nullptr;
  GameObject* middle = nullptr;
  GameObject* far = nullptr;
};

TEST_F(QueryTest, ARayHitsTheNearestColliderItsMaskLetsThrough) {
  BuildRow();
  const std::optional<RaycastHit> hit = Physics::Raycast(kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near->GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit->rigidbody, nullptr);

  // A null expected object means the ray should hit nothing. Bit n of the mask stands for layer n,
  // so 1u << 4 lets only Far through, and switching triggers off then leaves nothing.
  struct Case {
    const char* name;
    Ray ray;
    // The "too short" case uses 4, half a unit less than the 4.5 to the front of Near.
    float maxDistance;
    uint32_t mask;
    bool triggers;
    GameObject* expected;
  } cases[] = {
      {"past the default layer", kForward, 100.0f, ~1u, true, middle},
      {"only layer 4", kForward, 100.0f, 1u << 4, true, far},
      {"only layer 4, triggers ignored", kForward, 100.0f, 1u << 4, false, nullptr},
      {"too short", kForward, 4.0f, Physics::kAllLayers, true, nullptr},
      {"long direction", {{0, 0, 0}, {0, 0, 7}}, 100.0f, Physics::kAllLayers, true, near},
      {"starting inside the near box", {{0, 0, 5}, {0, 0, 1}}, 100.0f, Physics::kAllLayers, true, middle},
      {"the other way", {{0, 0, 0}, {0, 0, -1}}, 100.0f, Physics::kAllLayers, true, nullptr},
      {"no direction", {{0, 0, 0}, {0, 0, 0}}, 100.0f, Physics::kAllLayers, true, nullptr},
  };
  // Two rows are easy to misread: a ray that starts inside Near does not report Near but goes on
  // to Middle, and a zero direction is a plain miss.
  for (const Case& c : cases) {
    const std::optional<RaycastHit> found = Physics::Raycast(c.ray, c.maxDistance, c.mask, c.triggers);
    GameObject* object = found ? &found->collider->gameObject() : nullptr;
    EXPECT_EQ(object, c.expected) << c.name;
  }

  // With the default arguments the trigger is included, and the hits are expected in order of
  // distance: 4.5, 9.5 and 14.5.
  const std::vector<RaycastHit> all = Physics::RaycastAll(kForward);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0].collider->gameObject(), near);
  EXPECT_EQ(&all[1].collider->gameObject(), middle);
  EXPECT_EQ(&all[2].collider->gameObject(), far);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, RaysSeeCollidersAsSoonAsTheyAreAddedOrMovedAndNameTheChildThatWasHit) {
  GameObject* target = Box("Target", {0.0f, 0.0f, 5.0f});
  EXPECT_TRUE(Physics::Raycast(kForward)) << "before any step";
  // The box now spans x from 2.5 to 3.5, clear of the ray at x = 0. No step is run in between, so
  // the query itself must notice the move.
  target->transform().SetPosition({3.0f, 0.0f, 5.0f});
  EXPECT_FALSE(Physics::Raycast(kForward)) << "moved out of the way";

  auto* extra = target->AddComponent<BoxCollider>();
  // The centre is relative to the object: (3, 0, 5) + (-3, 0, 1) = (0, 0, 6), which puts the front
  // face at 5.5.
  extra->SetCenter({-3.0f, 0.0f, 1.0f});  // back in front of the ray, one further
  const std::optional<RaycastHit> hit = Physics::Raycast(kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, extra);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

  // A falling body is hit where the last step left it.
  Rigidbody* body = Body(target);
  // Half a second of falling is more than 1.2 m, so the tops of the boxes end up below y = 0 and
  // the original ray passes over them.
  Seconds(0.5f);
  const std::optional<RaycastHit> falling =
      Physics::Raycast({{0.0f, target->transform().Position().y, 0.0f}, {0.0f, 0.0f, 1.0f}});
  ASSERT_TRUE(falling);
  // The collider was added before the body, yet the hit must name the body.
  EXPECT_EQ(falling->rigidbody, body);
  EXPECT_FALSE(Physics::Raycast(kForward)) << "it has fallen out of the ray";
}

// A camera at z = -10 looking along +z, showing 10 units of height on a 1080 × 1920 window.
class PointerQueryTest : public QueryTest {
 protected:
  PointerQueryTest() {
    Input::SetScreenSize(1080, 1920);
    // Drops pointer state left by earlier tests, so each one starts from the same input.
    Input::Reset();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<CameraComponent>();
    camera->camera.projection = CameraProjection::Orthographic;
    // This is half the visible height: 10 units on 1920 pixels, or 192 pixels per unit.
    camera->camera.orthographicSize = 5.0f;
  }
  ~PointerQueryTest() override { Input::Reset(); }

  // Takes y counted from the bottom, as the pointer rays do, and flips it for the event: 1440
  // becomes 480.
  static void MoveMouse(int x, int yUp) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = 1920 - yUp;  // SDL counts from the top
    Input::HandleEvent(e);
  }

  // Notes the pointer events it gets.
  struct Pressable : Component, IPointerHandler {
    std::vector<PointerEventType> got;
    void OnPointerDown(const PointerEvent&) override { got.push_back(PointerEventType::Down); }
    void OnPointerClick(const PointerEvent&) override { got.push_back(PointerEventType::Click); }
  };

  static Touch Finger(TouchPhase phase, glm::vec2 at) { return {0, at, {0.0f, 0.0f}, phase}; }

  CameraComponent* camera = nullptr;
  const glm::vec2 centre{540.0f, 960.0f};
};

TEST_F(PointerQueryTest, TheRayThroughThePointerStartsWhereTheFingerIs) {
  GameObject* high = Box("High", {0.0f, 2.5f, 0.0f});
  // (1440 / 1920 - 0.5) · 10 = 2.5, while x = 540 is the middle of the screen and gives 0.
  MoveMouse(540, 1440);  // three quarters up the screen: y = 2.5
  const Ray ray = Physics::PointerRay(camera->camera, camera->WorldMatrix());
  EXPECT_NEAR(ray.origin.y, 2.5f, 0.01f);
  // In an orthographic view only the origin moves with the pointer; the direction stays that of
  // the camera.
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
  const std::optional<RaycastHit> hit = Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), high);
}

TEST_F(PointerQueryTest, CollidersWithAPointerHandlerReceiveTheFingersEvents) {
  Box("Glass", {0.0f, 0.0f, -2.0f});  // no handler: the finger goes through
  GameObject* front = Box("Front", {0.0f, 0.0f, 0.0f});
  auto* pressed = front->AddComponent<Pressable>();
  GameObject* back = Box("Back", {0.0f, 0.0f, 3.0f});
  back->AddComponent<Pressable>();
  GameObject* knob = Box("Knob", {0.0f, 0.0f, -0.3f}, glm::vec3(0.2f));  // its handler is its parent's
  // Front sits unrotated at the origin, so the knob's local and world positions are the same. It
  // lies inside Front, and both resolve to Front's handler.
  knob->transform().SetParent(&front->transform());

  auto raycaster = std::make_shared<PhysicsRaycaster>();
  PointerEventSystem events;
  events.AddRaycaster(raycaster);
  // The ray meets four colliders: Glass has no handler and is dropped, Knob and Front merge into
  // one hit, and Back follows.
  const std::vector<PointerHit> hits = events.RaycastAll(centre);
  ASSERT_EQ(hits.size(), 2u) << "the glass lets it through, the knob counts as the front box";
  EXPECT_EQ(PointerTargets::Find(hits[0].target), front);
  EXPECT_EQ(PointerTargets::Find(hits[1].target), back);
  EXPECT_FALSE(hits[0].takesDrag);

  // Began yields the Down and Ended at the same point yields the Click. Back gets a hit too, but
  // only Front's handler is checked for events.
  DispatchPointerEvents(events.Process(std::vector<Touch>{Finger(TouchPhase::Began, centre)}));
  DispatchPointerEvents(events.Process(std::vector<Touch>{Finger(TouchPhase::Ended, centre)}));
  EXPECT_EQ(pressed->got, (std::vector<PointerEventType>{PointerEventType::Down, PointerEventType::Click}));

  front->SetLayer(5);
  // The knob has to move as well. Left on the default layer, it would still be seen and would
  // still count as a hit on Front.
  knob->SetLayer(5);
  camera->camera.cullingMask = ~(1u << 5);
  const std::vector<PointerHit> unseen = events.RaycastAll(centre);
  ASSERT_EQ(unseen.size(), 1u) << "the camera does not see layer 5";
  EXPECT_EQ(PointerTargets::Find(unseen[0].target), back);

  // The raycaster was never handed a camera, so it depends on an enabled one in the scene.
  camera->SetEnabled(false);
  EXPECT_TRUE(events.RaycastAll(centre).empty()) << "no camera, no hits";
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
