/*
 * Runs Rigidbody2D through real physics steps and compares the outcome with motion worked out by
 * hand. Each test builds its objects, steps the world with Frames or Seconds, where a frame counts
 * as one fixed step of 0.02 seconds, and then reads positions from the transform and velocities
 * from the body. What they check above all is that transforms and bodies follow each other both
 * ways and that every quantity is in the transform's units, whatever the units per meter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Templates.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// Box2D integrates velocity before position, so after n steps from rest a body has fallen g·dt²·n(n+1)/2.
float fallenAfter(int steps, float gravity) { return gravity * 0.02f * 0.02f * float(steps * (steps + 1)) / 2.0f; }

using BodyTest = Physics2DTest;

TEST_F(BodyTest, BallFallsAndComesToRestOnTheFloor) {
  Floor(0.0f);
  GameObject* ball = Ball("Ball", {0.0f, 3.0f});
  auto* body = ball->GetComponent<Rigidbody2D>();

  // 20 steps are 0.4 seconds. The fall is 9.81 * 0.0004 * 210 = 0.824, while the textbook half g t
  // squared gives 0.785, so the step-wise formula is needed at this tolerance.
  Frames(20);
  EXPECT_NEAR(ball->transform().Position().y, 3.0f - fallenAfter(20, 9.81f), 1e-4f);
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.4f, 1e-4f);

  Seconds(3.0f);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.01f) << "resting on the floor, radius 0.5 above it";
  EXPECT_NEAR(ball->transform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-3f);
  EXPECT_FALSE(body->IsAwake()) << "a body at rest falls asleep";
  // The comparison is exact on purpose: after the step the transform holds the body's position
  // itself, not something near it.
  EXPECT_EQ(body->Position(), glm::vec2(ball->transform().Position()));
}

// Each case is the same fall measured in other units: meters, under a scaled parent, in canvas pixels (100
// per meter), and in pixels under a canvas scaled down. With units per meter matching, every case must come
// out as the first one times its unit.
TEST_F(BodyTest, BodiesUnderScaledParentsAndInCanvasUnitsFallAlike) {
  struct Case {
    const char* name;
    float parentScale;
    float unit;  // local units per meter
  };
  const Case cases[] = {{"meters", 1.0f, 1.0f},
                        {"scaled parent", 2.0f, 1.0f},
                        {"canvas pixels", 1.0f, 100.0f},
                        {"scaled canvas", 0.5f, 100.0f}};
  for (const Case& c : cases) {
    // World units per meter for the four cases: 1, 2, 100 and 50. The units setting and gravity
    // both have to use this value; with one of them left behind, the fall would no longer match
    // the first case.
    const float worldUnit = c.unit * c.parentScale;
    Physics2D::SetUnitsPerMeter(worldUnit);
    Physics2D::SetGravity({0.0f, -9.81f * worldUnit});
    GameObject* parent = GameObject::Create(c.name);
    parent->transform().SetLocalScale(glm::vec3(c.parentScale));
    // The offset makes local and world x differ, so a position written back in the wrong space
    // shows up in the check on local x.
    parent->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    GameObject* floor = GameObject::Create("Floor", &parent->transform());
    // The floor is one unit thick, so its centre goes half a unit down to put the top at local 0.
    floor->transform().SetLocalPosition({0.0f, -0.5f * c.unit, 0.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize(glm::vec2(20.0f, 1.0f) * c.unit);
    GameObject* ball = Ball("Ball", glm::vec2(0.0f, 3.0f) * c.unit, 0.5f * c.unit, &parent->transform());

    Frames(20);
    // Dividing by the unit brings each case back to meters, where one expected value fits them
    // all.
    EXPECT_NEAR(ball->transform().LocalPosition().y / c.unit, 3.0f - fallenAfter(20, 9.81f), 1e-3f) << c.name;
    Seconds(3.0f);
    EXPECT_NEAR(ball->transform().LocalPosition().y / c.unit, 0.5f, 0.01f) << c.name;
    EXPECT_NEAR(ball->transform().LocalPosition().x, 0.0f, 1e-3f * c.unit) << c.name;
    EXPECT_NEAR(ball->transform().Position().y, 0.5f * worldUnit, 0.01f * worldUnit) << c.name;
    // The objects go away at once, so that this case's floor and ball are not there when the next
    // case starts.
    DestroyImmediate(parent);
  }
}

TEST_F(BodyTest, MassForcesAndImpulsesReadInTransformUnits) {
  for (const float unit : {1.0f, 100.0f}) {
    Physics2D::SetUnitsPerMeter(unit);
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* ball = Ball("Ball", {0.0f, 0.0f}, 0.5f * unit);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetMass(2.0f);
    EXPECT_NEAR(body->Mass(), 2.0f, 1e-4f) << unit;

    // An impulse of 4 on a mass of 2 gives a speed of 2, scaled by the unit like every other
    // length here.
    body->AddForce(glm::vec2(4.0f * unit, 0.0f), ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 2.0f * unit, 1e-3f * unit) << "an impulse changes the velocity at once";
    body->AddForce(glm::vec2(0.0f, 100.0f * unit));  // for one step: 100 / 2 × 0.02
    Frames(1);
    EXPECT_NEAR(body->Velocity().y, 1.0f * unit, 1e-3f * unit) << unit;
    // Together with the frame above this makes 50 steps, one second.
    Frames(49);
    EXPECT_NEAR(ball->transform().Position().x, 2.0f * unit, 1e-3f * unit) << "one second at 2 units/s";

    body->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_GT(body->AngularVelocity(), 0.0f) << "a positive torque turns counter-clockwise";

    body->SetUseAutoMass(true);
    // With automatic mass, the 2 set earlier gives way to density times area. The area is in
    // transform units: a radius of 0.5 gives about 1.57, a radius of 50 about 15708, which is why
    // the tolerance is relative to the mass.
    ball->GetComponent<CircleCollider2D>()->SetDensity(2.0f);
    Frames(1);
    const float radius = 0.5f * unit;
    EXPECT_NEAR(body->Mass(), 2.0f * 3.14159265f * radius * radius, 1e-3f * body->Mass()) << unit;
    DestroyImmediate(ball);
  }
}

// Moves a kinematic body a step at a time, as a toy's FixedUpdate would.
struct Pusher : Component {
  float speed = 2.0f;  // units per second
  int steps = 0;
  void FixedUpdate() override {
    // The counter is lowered on each call, so exactly as many moves are made as were asked for,
    // and later steps leave the body alone.
    if (steps-- <= 0) return;
    auto* body = GetComponent<Rigidbody2D>();
    // At speed 2 this is 0.04 units per step.
    body->MovePosition(body->Position() + glm::vec2(speed * 0.02f, 0.0f));
  }
};

TEST_F(BodyTest, KinematicMovePositionArrivesEachStepAndPushesWhatIsInTheWay) {
  Physics2D::SetGravity({0.0f, 0.0f});
  GameObject* paddle = GameObject::Create("Paddle");
  paddle->transform().SetPosition({-2.0f, 0.0f, 0.0f});
  auto* body = paddle->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  paddle->AddComponent<BoxCollider2D>();
  auto* pusher = paddle->AddComponent<Pusher>();
  pusher->steps = 75;
  GameObject* ball = Ball("Ball", {0.0f, 0.0f});

  Frames(75);
  // 75 moves of 0.04 are 3 units, so the paddle ends at x = 1, having met the ball at 0 on its
  // way.
  EXPECT_NEAR(paddle->transform().Position().x, -2.0f + 75 * 0.04f, 1e-3f) << "exactly where it was moved";
  EXPECT_NEAR(paddle->transform().Position().y, 0.0f, 1e-5f) << "the ball does not push a kinematic body";
  // The half width of the paddle and the radius of the ball add up to 1. The check asks for 0.95,
  // because the solver lets touching shapes overlap a little.
  EXPECT_GT(ball->transform().Position().x, paddle->transform().Position().x + 0.95f) << "pushed ahead";
  // This step has no move. The velocity that carried the body to its last target must be gone, or
  // the paddle would drift on.
  Frames(1);
  EXPECT_EQ(body->Velocity(), glm::vec2(0.0f)) << "a move lasts one step";
  const float stoppedAt = paddle->transform().Position().x;
  Frames(10);
  EXPECT_EQ(paddle->transform().Position().x, stoppedAt);
}

TEST_F(BodyTest, TransformsMovedByGameCodeCarryBodiesAndShapes) {
  GameObject* floor = Floor(0.0f);
  GameObject* ball = Ball("Ball", {0.0f, 0.5f});
  auto* body = ball->GetComponent<Rigidbody2D>();
  Seconds(1.0f);
  ASSERT_NEAR(ball->transform().Position().y, 0.5f, 0.01f);
  // The ball has to be asleep for the next step to mean anything: a sleeping body is not
  // simulated, so the moved floor must wake it.
  ASSERT_FALSE(body->IsAwake());

  floor->transform().SetPosition({0.0f, 0.5f, 0.0f});  // a static collider moved: its top is now at 1
  Seconds(1.5f);
  EXPECT_NEAR(ball->transform().Position().y, 1.5f, 0.01f) << "woken and lifted";
  ASSERT_FALSE(body->IsAwake());

  ball->transform().SetLocalScale({2.0f, 2.0f, 1.0f});  // radius 1 now
  Seconds(1.0f);
  // The floor's top is at 1 and the radius is now 1, so the centre rests at 2.
  EXPECT_NEAR(ball->transform().Position().y, 2.0f, 0.01f);

  Seconds(1.0f);
  ASSERT_FALSE(body->IsAwake());
  GameObject* wall = GameObject::Create("Wall");  // appears overlapping the sleeping ball's right side
  wall->transform().SetPosition({1.2f, 2.0f, 0.0f});
  wall->AddComponent<BoxCollider2D>();
  Seconds(1.0f);
  // The wall's left edge is at 1.2 - 0.5 = 0.7, and the ball's radius of 1 puts its centre at 0.7
  // - 1 = -0.3.
  EXPECT_NEAR(ball->transform().Position().x, -0.3f, 0.02f) << "woken and pushed out";

  // Without gravity the step after the teleport moves the ball by its velocity alone: 5 + 1 * 0.02
  // = 5.02.
  Physics2D::SetGravity({0.0f, 0.0f});
  body->SetVelocity({1.0f, 0.0f});
  ball->transform().SetPosition({5.0f, 5.0f, 0.0f});  // a teleport keeps the motion
  ball->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  Frames(1);
  EXPECT_NEAR(ball->transform().Position().x, 5.02f, 1e-4f);
  EXPECT_NEAR(ball->transform().Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body->Rotation(), 30.0f, 1e-3f);
}

TEST_F(BodyTest, ConstraintsHoldTheirAxes) {
  struct Case {
    const char* name;
    RigidbodyConstraints2D constraints;
    bool xHeld, yHeld, turnHeld;
  };
  // The first case holds nothing and shows that x, y and the angle do move under this setup;
  // without it, the held axes would prove little.
  const Case cases[] = {
      {"none", RigidbodyConstraints2D::None, false, false, false},
      {"x", RigidbodyConstraints2D::FreezePositionX, true, false, false},
      {"y", RigidbodyConstraints2D::FreezePositionY, false, true, false},
      {"rotation", RigidbodyConstraints2D::FreezeRotation, false, false, true},
      {"all", RigidbodyConstraints2D::FreezeAll, true, true, true},
  };
  for (const Case& c : cases) {
    GameObject* ball = Ball(c.name, {1.0f, 2.0f});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetConstraints(c.constraints);
    body->SetVelocity({3.0f, 0.0f});
    body->SetAngularVelocity(90.0f);
    // In 25 steps, half a second, a free ball moves 1.5 across, falls about 1.28 and turns 45
    // degrees, far beyond the tolerances below.
    Frames(25);
    const glm::vec3 at = ball->transform().Position();
    // Comparing with the flag checks both directions: a frozen axis must stay and a free one must
    // have moved.
    EXPECT_EQ(std::abs(at.x - 1.0f) < 1e-4f, c.xHeld) << c.name << " x " << at.x;
    EXPECT_EQ(std::abs(at.y - 2.0f) < 1e-4f, c.yHeld) << c.name << " y " << at.y;
    EXPECT_EQ(std::abs(body->Rotation()) < 1e-3f, c.turnHeld) << c.name << " angle " << body->Rotation();
    DestroyImmediate(ball);
  }
}

TEST_F(BodyTest, SimulationOffHoldsABodyUntilSwitchedOn) {
  GameObject* knife = Ball("Knife", {0.0f, 0.0f});
  auto* body = knife->GetComponent<Rigidbody2D>();
  // A body that is not simulated neither falls nor shows up in queries, but its object stays as it
  // is.
  body->SetSimulated(false);
  Frames(10);
  EXPECT_EQ(knife->transform().Position().y, 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr) << "nor is it found";

  body->SetSimulated(true);
  body->AddForce({0.0f, 300.0f});
  // A single step is enough: the upward force has to outdo gravity from the moment the body is
  // switched on.
  Frames(1);
  EXPECT_GT(knife->transform().Position().y, 0.0f) << "thrown upward";
}

TEST_F(BodyTest, CopiesOfATemplateGetBodiesOfTheirOwnWithItsSettings) {
  GameObject fruit("Fruit");  // a detached template never simulates
  auto* templateBody = fruit.AddComponent<Rigidbody2D>();
  templateBody->SetMass(3.0f);
  templateBody->SetGravityScale(0.0f);
  templateBody->SetVelocity({1.0f, 0.0f});
  fruit.AddComponent<CircleCollider2D>()->SetRadius(0.25f);

  // The copies take over the template's mass, gravity scale and starting velocity, but each has a
  // body of its own in the world.
  GameObject* a = Instantiate(fruit);
  GameObject* b = Instantiate(fruit);
  // Moved apart, the two circles do not touch and push each other off course.
  b->transform().SetPosition({0.0f, 3.0f, 0.0f});
  // 50 steps at 1 unit per second bring both copies to x = 1.
  Frames(50);
  for (GameObject* copy : {a, b}) {
    auto* body = copy->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
    EXPECT_NEAR(copy->transform().Position().x, 1.0f, 1e-3f);
  }
  EXPECT_NEAR(b->transform().Position().y, 3.0f, 1e-4f) << "no gravity for either copy";
  EXPECT_EQ(fruit.transform().Position(), glm::vec3(0.0f));
  // The query must find the copy's own collider at the place it has moved to.
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 3.0f}), b->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
