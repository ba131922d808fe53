/*
 * Runs 3D rigid bodies through short scenes and compares where they end up with values worked out
 * by hand. A test usually places objects with the kit's builders, gives them a body, steps the
 * world and reads transforms and velocities. The tests go from resting heights and materials
 * through forces, drag, constraints and gravity to kinematic bodies, sleeping, explosions,
 * compound shapes and reshaping. Many switch gravity off, so that a single effect explains the
 * whole movement. Tables of cases destroy their object after each pass to keep the spot free for
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "Physics3DTestKit.h"
#include "engine/render/Mesh.h"

namespace Kestrune::Engine::Testing {
namespace {

// Compares axis by axis, so a failure shows which component is off; the tolerance holds for each
// axis, not for the length of the difference.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, EachShapeComesToRestOnTheFloorAtItsOwnHeight) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    float restingY;  // of the object
  } cases[] = {
      {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(); }, 0.5f},
      {"box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
      {"box scaled 2", [](GameObject& o) {
         o.transform().SetLocalScale(glm::vec3(2.0f));
         o.AddComponent<BoxCollider>();
       }, 1.0f},
      {"flat box scaled unevenly", [](GameObject& o) {
         o.transform().SetLocalScale({3.0f, 0.5f, 2.0f});
         o.AddComponent<BoxCollider>();
       }, 0.25f},
      {"sphere off centre", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetCenter({0, 1, 0}); }, -0.5f},
      {"capsule lying along x", [](GameObject& o) {
         o.AddComponent<CapsuleCollider>()->SetDirection(ColliderAxis::X);
       }, 0.5f},
      {"cylinder standing", [](GameObject& o) { o.AddComponent<CylinderCollider>(); }, 1.0f},
      {"cylinder lying along z", [](GameObject& o) {
         o.AddComponent<CylinderCollider>()->SetDirection(ColliderAxis::Z);
       }, 0.5f},
      {"convex hull of a cube mesh", [](GameObject& o) { o.AddComponent<ConvexMeshCollider>()->SetMesh(Mesh::Cube()); },
       0.5f},
  };
  Floor();
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create(c.name);
    // High enough for each shape to start clear of the floor: the standing cylinder, 1 unit from
    // centre to end, begins with its bottom at 0.5.
    object->transform().SetPosition({0.0f, 1.5f, 0.0f});
    c.build(*object);
    Rigidbody* body = Body(object);
    Seconds(3.0f);
    // The object's own height, not the collider's. The sphere moved up by 1 rests with its centre
    // at 0.5, which puts its object at -0.5, below the floor's surface.
    EXPECT_NEAR(object->transform().Position().y, c.restingY, 0.02f) << c.name;
    EXPECT_TRUE(body->IsSleeping()) << c.name;
    DestroyImmediate(object);
  }
}

TEST_F(BodyTest, TheTwoCollidersShareTheirBouncinessAndFrictionHalfAndHalf) {
  GameObject* floor = Floor();
  // With both values at zero here, each mix is half of what the other object brings: 0.8 becomes
  // 0.4 and 0.6 becomes 0.3.
  floor->GetComponent<Collider>()->SetBounciness(0.0f);
  floor->GetComponent<Collider>()->SetFriction(0.0f);

  GameObject* ball = Ball("Ball", {0.0f, 2.5f, 0.0f});  // its bottom 2 above the floor
  ball->GetComponent<Collider>()->SetBounciness(0.8f);
  Body(ball);
  float highest = 0.0f;
  // The ball starts at its greatest height, so the maximum may be tracked only after the first
  // landing, or it would be the 2 units it was dropped from.
  bool landed = false;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const float bottom = ball->transform().Position().y - 0.5f;
    landed = landed || bottom < 0.05f;
    if (landed) highest = std::max(highest, bottom);
  }
  // Bounciness 0.4 keeps 0.4 of the speed: 0.16 of the height.
  EXPECT_NEAR(highest, 0.16f * 2.0f, 0.06f);

  GameObject* sled = Box("Sled", {5.0f, 0.5f, 0.0f});
  sled->GetComponent<Collider>()->SetFriction(0.6f);
  sled->GetComponent<Collider>()->SetBounciness(0.0f);
  Body(sled)->SetVelocity({4.0f, 0.0f, 0.0f});
  // Braked at 0.3 · 9.81 = 2.94 a second, the sled stops after about 1.36 s, so the distance is
  // final by now.
  Seconds(3.0f);
  // Friction 0.3 brakes at 0.3 g: it slides 4² / (2 · 0.3 · 9.81) before it stops.
  EXPECT_NEAR(sled->transform().Position().x - 5.0f, 16.0f / (2.0f * 0.3f * 9.81f), 0.15f);
}

TEST_F(BodyTest, ForceModesChangeVelocityAsTheirNamesSay) {
  Physics::SetGravity(glm::vec3(0.0f));
  // Mass 2; a ball of radius 0.5 has the moment of inertia 0.4 · 2 · 0.25 = 0.2.
  struct Case {
    // Force depends on mass and step time, Acceleration on step time alone, Impulse on mass alone,
    // VelocityChange on neither. For 10 along x that gives 0.1, 0.2, 5 and 10.
    ForceMode mode;
    float velocity, angularVelocity;  // after one step, from 10 along x
  } cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f, 10.0f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 0.2f},
      {ForceMode::VelocityChange, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    GameObject* ball = Ball("Ball", glm::vec3(0.0f));
    Rigidbody* body = Body(ball, 2.0f);
    // Angular drag would take a part of the turning speed within the very step that is measured.
    body->SetAngularDrag(0.0f);
    body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    // Torque about the centre turns the ball without moving it, so both effects can be checked
    // after the same step.
    body->AddTorque({10.0f, 0.0f, 0.0f}, c.mode);
    Steps(1);
    const std::string mode = "mode " + std::to_string(int(c.mode));
    // The tolerance is a thousandth of the expected value, because the cases range from 0.1 to 50.
    ExpectNear(body->Velocity(), {c.velocity, 0, 0}, 1e-3f * c.velocity, "velocity, " + mode);
    ExpectNear(body->AngularVelocity(), {c.angularVelocity, 0, 0}, 1e-3f * c.angularVelocity, "turning, " + mode);
    DestroyImmediate(ball);
  }
}

TEST_F(BodyTest, DragSlowsABodyByTheSameFactorEveryStep) {
  Physics::SetGravity(glm::vec3(0.0f));
  Rigidbody* body = Body(Ball("Ball", glm::vec3(0.0f)));
  body->SetDrag(1.0f);
  body->SetAngularDrag(2.0f);
  // With both thresholds at zero, falling asleep cannot cut the slowing short.
  body->SetSleepThresholds(0.0f, 0.0f);
  body->SetVelocity({10.0f, 0.0f, 0.0f});
  body->SetAngularVelocity({0.0f, 10.0f, 0.0f});
  // 1.02 to the power of 50 is 2.69, leaving 3.72 of the 10; for the angular drag 1.04 to the
  // power of 50 is 7.11, leaving 1.41.
  Seconds(1.0f);
  // v / (1 + 0.02 · drag) per step, 50 steps.
  EXPECT_NEAR(body->Velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.01f);
  EXPECT_NEAR(body->AngularVelocity().y, 10.0f / std::pow(1.04f, 50.0f), 0.01f);
}

TEST_F(BodyTest, ConstraintsFreezeMovementAndTurningAlongWorldAxes) {
  Physics::SetGravity(glm::vec3(0.0f));
  GameObject* box = Box("Box", {1.0f, 2.0f, 3.0f});
  Rigidbody* body = Body(box);
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  body->AddForce({5.0f, 5.0f, 0.0f}, ForceMode::Impulse);
  body->AddTorque({1.0f, 2.0f, 3.0f}, ForceMode::Impulse);
  // A frozen rotation has to withstand a speed set directly as well as the torque before it.
  body->SetAngularVelocity({1.0f, 1.0f, 1.0f});
  Seconds(0.5f);
  const glm::vec3 at = box->transform().Position();
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  // Only y is both free and pushed: an impulse of 5 on a mass of 1 for half a second moves it by
  // 2.5.
  EXPECT_NEAR(at.y, 2.0f + 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, 3.0f);
  EXPECT_EQ(box->transform().Rotation(), glm::quat(1, 0, 0, 0));

  body->SetConstraints(RigidbodyConstraints::None);
  // The new push has to give exactly 2.5. Had the frozen axis stored the first impulse, the box
  // would go twice as far.
  body->AddForce({5.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  Seconds(0.5f);
  EXPECT_NEAR(box->transform().Position().x, 1.0f + 2.5f, 1e-3f) << "freed again";
}

TEST_F(BodyTest, GravityPullsOnlyBodiesThatUseItAndANewGravityWakesSleepers) {
  Floor();
  Rigidbody* floating = Body(Ball("Floating", {5.0f, 3.0f, 0.0f}));
  floating->SetUseGravity(false);
  GameObject* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
  Rigidbody* resting = Body(ball);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(floating->transform().Position().y, 3.0f);
  ASSERT_TRUE(resting->IsSleeping());

  // Set while the ball is asleep. Sleeping bodies are not moved, so without being woken here it
  // would stay on the tilted table for good.
  Physics::SetGravity({4.0f, -9.81f, 0.0f});  // the table tilts
  EXPECT_FALSE(resting->IsSleeping());
  Seconds(1.0f);
  // A solid ball that rolls without slipping gets 5/7 of the pull, about 2.86, and covers some 1.4
  // units in the second.
  EXPECT_GT(ball->transform().Position().x, 1.0f) << "rolls downhill";
  EXPECT_FLOAT_EQ(floating->transform().Position().y, 3.0f);

  // It has hung motionless for two seconds by now and must start falling from the switch alone.
  // Half a second is worth about 1.23 units, of which 0.2 is allowed to be missing.
  floating->SetUseGravity(true);
  Seconds(0.5f);
  EXPECT_LT(floating->transform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f + 0.2f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndCanBeLetGo) {
  Floor();
  GameObject* stone = Box("Stone", {0.0f, 4.0f, 0.0f});
  Rigidbody* body = Body(stone);
  body->SetIsKinematic(true);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(stone->transform().Position().y, 4.0f) << "hangs where it is put";

  body->SetIsKinematic(false);
  Seconds(2.0f);
  EXPECT_NEAR(stone->transform().Position().y, 0.5f, 0.02f) << "let go, it falls onto the floor";

  // Thrown up at 12 a second, it is still rising after 0.3 s and more than 3 units higher.
  body->AddForce({0.0f, 12.0f, 0.0f}, ForceMode::VelocityChange);
  Seconds(0.3f);
  const float caught = stone->transform().Position().y;
  // Makes sure that it really is in the air, because a stone lying on the floor would pass the
  // check below as well.
  ASSERT_GT(caught, 2.0f);
  body->SetIsKinematic(true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(stone->transform().Position().y, caught) << "caught in the air, it stays";
  // Switching to kinematic must drop the upward speed, not keep it for later.
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
}

TEST_F(BodyTest, AMovingKinematicBodyPushesDynamicOnesAside) {
  Floor();
  GameObject* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
  Rigidbody* pushed = Body(ball);
  GameObject* paddle = Box("Paddle", {-2.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 2.0f});
  Rigidbody* kinematic = Body(paddle);
  kinematic->SetIsKinematic(true);
  Seconds(1.0f);
  // The ball has to be asleep first, so that the paddle's touch is what sets it moving.
  ASSERT_TRUE(pushed->IsSleeping());

  for (int i = 0; i < 40; ++i) {
    // 0.06 in a step of 0.02 s is 3 units a second. The paddle is moved only through its
    // transform; the body has to derive this velocity from it, or it could not pass any on to the
    // ball.
    paddle->transform().SetPosition(paddle->transform().Position() + glm::vec3(0.06f, 0.0f, 0.0f));
    Steps(1);
  }
  ExpectNear(kinematic->Velocity(), {3.0f, 0.0f, 0.0f}, 0.01f, "what its transform did");
  // Half the paddle's width and the ball's radius make 0.75, so more than 0.7 means that the ball
  // was pushed ahead and not run through.
  EXPECT_GT(ball->transform().Position().x, paddle->transform().Position().x + 0.7f);
  EXPECT_GT(pushed->Velocity().x, 2.0f);
}

TEST_F(BodyTest, BodiesSleepAtRestAndWakeWhenAskedPushedOrTouched) {
  Floor();
  GameObject* lower = Box("Lower", {0.0f, 0.5f, 0.0f});
  Rigidbody* body = Body(lower);
  Seconds(1.0f);
  EXPECT_TRUE(body->IsSleeping());
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  Seconds(1.0f);
  EXPECT_TRUE(body->IsSleeping()) << "and sleeps again";

  body->AddForce({0.0f, 0.0f, 1.0f}, ForceMode::Impulse);
  // Checked before any step: the call itself wakes the body.
  EXPECT_FALSE(body->IsSleeping()) << "a push wakes it";

  GameObject* hanging = Box("Hanging", {0.0f, 3.0f, 0.0f});
  Rigidbody* upper = Body(hanging);
  // Sleep also holds a body that has nothing beneath it, since gravity does not act on it until it
  // is woken.
  upper->Sleep();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(hanging->transform().Position().y, 3.0f) << "put to sleep in the air, it waits";
  ASSERT_TRUE(body->IsSleeping());
  upper->WakeUp();
  // Looked at after every step, because the lower box may be asleep again by the end of the loop.
  bool lowerWoke = false;
  // Falling the 1.5 units between the boxes takes about 0.55 s; 50 steps are one second.
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    lowerWoke = lowerWoke || !body->IsSleeping();
  }
  EXPECT_NEAR(hanging->transform().Position().y, 1.5f, 0.02f) << "lands on the box below";
  EXPECT_TRUE(lowerWoke) << "which wakes when it is hit";
  Seconds(2.0f);
  EXPECT_TRUE(body->IsSleeping() && upper->IsSleeping()) << "the stack settles";
}

TEST_F(BodyTest, AnExplosionPushesBodiesAwayWithLinearFalloff) {
  Physics::SetGravity(glm::vec3(0.0f));
  // Boxes of side 1; the distance counts from the explosion to the nearest face.
  struct Case {
    glm::vec3 at;
    // Strength falls in a straight line from full at the centre to nothing at the radius: 1.5 of 3
    // away leaves 10 · (1 - 0.5) = 5. A radius of 0 switches the falloff off. `upwards` changes
    // only the direction, as if the explosion lay that much lower: from (0, -1, 0) to (2, 0, 0) is
    // (2, 1, 0), still at strength 5.
    float radius, upwards;
    ForceMode mode;
    glm::vec3 velocity;
  } cases[] = {
      {{2, 0, 0}, 3, 0, ForceMode::Impulse, {10 * 0.5f, 0, 0}},                // 1.5 of 3 away
      {{-2, 0, 0}, 3, 0, ForceMode::Impulse, {-10 * 0.5f, 0, 0}},
      {{0, 0, -3}, 3, 0, ForceMode::Impulse, {0, 0, -10 * (1 - 2.5f / 3)}},   // 2.5 of 3
      {{0, 4.5f, 0}, 3, 0, ForceMode::Impulse, {0, 0, 0}},                    // 4 away: untouched
      {{0.3f, 0, 0}, 3, 0, ForceMode::Impulse, {10, 0, 0}},                   // around it: full strength
      {{10, 0, 0}, 0, 0, ForceMode::Impulse, {10, 0, 0}},                     // no radius: full anywhere
      {{2, 0, 0}, 3, 1, ForceMode::Impulse, glm::normalize(glm::vec3(2, 1, 0)) * 5.0f},  // lifted
      {{2, 0, 0}, 3, 0, ForceMode::Force, {10 * 0.5f * 0.02f, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* box = Box("Box", c.at);
    Rigidbody* body = Body(box);
    body->AddExplosionForce(10.0f, glm::vec3(0.0f), c.radius, c.upwards, c.mode);
    // One step turns the push into a velocity; with no gravity and a single box in the world
    // nothing else adds to it.
    Steps(1);
    ExpectNear(body->Velocity(), c.velocity, 0.01f,
               "box at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ", " + std::to_string(c.at.z));
    DestroyImmediate(box);
  }
}

TEST_F(BodyTest, SeveralCollidersMakeOneBodyWithItsMassWhereTheirVolumeIs) {
  Floor();
  GameObject* dumbbell = GameObject::Create("Dumbbell");
  dumbbell->transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto* big = dumbbell->AddComponent<BoxCollider>();
  big->SetSize(glm::vec3(2.0f));
  // The big box spans x 1 to 3, the small one -1.5 to -0.5. The centre of mass at 1.67 is
  // therefore above the big box, and the dumbbell does not tip over.
  big->SetCenter({2.0f, 0.0f, 0.0f});
  dumbbell->AddComponent<BoxCollider>()->SetCenter({-1.0f, 0.0f, 0.0f});
  Rigidbody* body = Body(dumbbell);
  // Volumes 8 and 1: the centre of mass is (8 · 2 − 1) / 9 to the right of the object.
  ExpectNear(body->WorldCenterOfMass() - dumbbell->transform().Position(), {15.0f / 9.0f, 0.0f, 0.0f}, 1e-3f);

  Seconds(3.0f);
  EXPECT_TRUE(body->IsSleeping());
  // It rests on the big box, which carries the centre of mass; the small one stays clear of the floor.
  EXPECT_NEAR(dumbbell->transform().Position().y, 1.0f, 0.05f);
}

TEST_F(BodyTest, AColliderOnAChildOfABodyFollowsItWithoutPushingIt) {
  Physics::SetGravity(glm::vec3(0.0f));
  GameObject* cart = Box("Cart", glm::vec3(0.0f));
  Rigidbody* body = Body(cart);
  GameObject* handle = GameObject::Create("Handle", &cart->transform());
  // The handle spans x 0.1 to 1.1, the cart -0.5 to 0.5. Treated as a separate obstacle, it would
  // push the cart away.
  handle->transform().SetLocalPosition({0.6f, 0.0f, 0.0f});  // overlapping the cart
  handle->AddComponent<BoxCollider>();
  Seconds(0.5f);
  // Compared exactly: even a tiny push between the two colliders would show.
  EXPECT_EQ(cart->transform().Position(), glm::vec3(0.0f));

  body->SetVelocity({0.0f, 0.0f, 2.0f});
  Seconds(1.0f);
  // At x 1 the ray passes beside the cart and can meet only the handle, and at z 2 only if the
  // handle has travelled along with the body.
  const std::optional<RaycastHit> hit = Physics::Raycast({{1.0f, 5.0f, 2.0f}, {0.0f, -1.0f, 0.0f}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), handle);
  EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-4f);
}

TEST_F(BodyTest, ChangingASizeOrTheScaleReshapesTheBodyWhileItKeepsMoving) {
  Floor();
  GameObject* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
  Body(ball);
  Seconds(1.0f);
  // The sphere suddenly reaches half a unit into the floor and has to be pushed up until its
  // centre is at 1.
  ball->GetComponent<SphereCollider>()->SetRadius(1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.02f);
  // Scale and radius multiply: 2 · 1 gives a sphere of radius 2.
  ball->transform().SetLocalScale(glm::vec3(2.0f));
  Seconds(1.0f);
  EXPECT_NEAR(ball->transform().Position().y, 2.0f, 0.02f);

  // A scale tweened every step does not stop a falling body.
  Physics::SetGravity(glm::vec3(0.0f));
  GameObject* growing = Box("Growing", {10.0f, 5.0f, 0.0f});
  Rigidbody* body = Body(growing);
  body->SetVelocity({0.0f, -1.0f, 0.0f});
  // 25 steps are half a second, so at 1 unit a second the box has to move from 5 to 4.5. A rebuild
  // that lost the velocity would leave it behind. It ends 1.5 units high, with its bottom at 3.75,
  // far from the floor.
  for (int i = 1; i <= 25; ++i) {
    growing->transform().SetLocalScale(glm::vec3(1.0f + 0.02f * float(i)));
    Steps(1);
  }
  EXPECT_NEAR(growing->transform().Position().y, 4.5f, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
