/*
 * Attaches joints to balls, runs the physics for a set time and checks where the bodies end up. A
 * ball is placed before its joint is added, because a joint takes its starting target or pin from
 * where the body is. Expected values come from plain mechanics, with small tolerances for the
 * solver. Tests that need their own gravity or units set them before building bodies.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Joint2D.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using JointTest = Physics2DTest;

TEST_F(JointTest, TargetJointPullsTheBodyTowardItsTargetWithLimitedForce) {
  struct Case {
    const char* name;
    float unit;         // units per meter
    float gravity;      // meters / s²
    float maxForce;     // mass · meters / s²
    bool reaches;
  };
  const Case cases[] = {{"weightless", 1.0f, 0.0f, 1000.0f, true},
                        {"in canvas pixels", 100.0f, 0.0f, 1000.0f, true},
                        {"holding against gravity", 1.0f, -9.81f, 1000.0f, true},
                        {"too weak to lift", 1.0f, -9.81f, 5.0f, false}};
  // Lengths, gravity and force are multiplied by the units per meter and the result is divided by
  // them, so the case at 100 pixels per meter must come out like the one at 1.
  for (const Case& c : cases) {
    Physics2D::SetUnitsPerMeter(c.unit);
    Physics2D::SetGravity({0.0f, c.gravity * c.unit});
    GameObject* ball = Ball(c.name, {0.0f, 0.0f}, 0.5f * c.unit);
    auto* joint = ball->AddComponent<TargetJoint2D>();
    EXPECT_EQ(joint->Target(), glm::vec2(0.0f)) << "starts where its anchor is";
    joint->SetMaxForce(c.maxForce * c.unit);
    joint->SetTarget(glm::vec2(3.0f, 2.0f) * c.unit);
    Seconds(2.0f);
    const glm::vec2 at = glm::vec2(ball->transform().Position()) / c.unit;
    if (c.reaches) {
      EXPECT_NEAR(at.x, 3.0f, 0.05f) << c.name;
      EXPECT_NEAR(at.y, 2.0f, 0.05f) << c.name;
    } else {
      // A force capped at 5 cannot carry the ball's weight, so it sinks below its starting height
      // of 0.
      EXPECT_LT(at.y, 0.0f) << c.name;
    }
    DestroyImmediate(ball);
  }
}

// With no connected body the hinge pins the wheel to its place in the world. At 90° a second it
// makes 90° in the time given; with limits it is stopped at 30° after about a third of that.
TEST_F(JointTest, HingeMotorTurnsAtItsSpeedUntilItsLimit) {
  Physics2D::SetGravity({0.0f, 0.0f});
  for (const bool limited : {false, true}) {
    GameObject* wheel = Ball("Wheel", {1.0f, 1.0f});
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->SetMotor({90.0f, 1000.0f});
    hinge->SetUseMotor(true);
    hinge->SetLimits({30.0f, 0.0f});  // reversed: taken as 0…30
    // The limits are set in both passes, so the first one also shows that they do nothing until
    // switched on.
    hinge->SetUseLimits(limited);
    Seconds(1.0f);
    auto* body = wheel->GetComponent<Rigidbody2D>();
    if (limited) {
      EXPECT_NEAR(hinge->JointAngle(), 30.0f, 1.0f);
      EXPECT_NEAR(body->Rotation(), 30.0f, 1.0f);
    } else {
      EXPECT_NEAR(hinge->JointSpeed(), 90.0f, 0.5f);
      EXPECT_NEAR(body->Rotation(), 90.0f, 2.0f);
    }
    EXPECT_NEAR(glm::length(body->Position() - glm::vec2(1.0f)), 0.0f, 1e-3f) << "pinned where it was built";
    DestroyImmediate(wheel);
  }
}

// A bob right of a pivot, let go under gravity: every joint keeps it two units from the pivot, and all but the
// fixed one let it swing down.
TEST_F(JointTest, JointsKeepTheirBodiesAtTheirDistance) {
  struct Case {
    const char* name;
    std::function<void(GameObject& bob, Rigidbody2D* pivot)> join;
    float start;  // the bob's distance when let go
    bool swings;
  };
  const Case cases[] = {
      {"distance",
       [](GameObject& bob, Rigidbody2D* pivot) { bob.AddComponent<DistanceJoint2D>()->SetConnectedBody(pivot); },
       2.0f, true},
      {"hinge",
       [](GameObject& bob, Rigidbody2D* pivot) {
         auto* hinge = bob.AddComponent<HingeJoint2D>();
         // The anchor is in the bob's own space: 2 to the left of a bob at x 2 is the pivot at the
         // origin.
         hinge->SetAnchor({-2.0f, 0.0f});
         hinge->SetConnectedBody(pivot);
       },
       2.0f, true},
      {"stiff spring",
       [](GameObject& bob, Rigidbody2D* pivot) {
         auto* spring = bob.AddComponent<SpringJoint2D>();
         // Zero frequency takes the give out of the spring, so it has to meet the same 0.02
         // tolerance as the rigid joints.
         spring->SetFrequency(0.0f);
         spring->SetConnectedBody(pivot);
       },
       2.0f, true},
      {"rope",
       [](GameObject& bob, Rigidbody2D* pivot) {
         auto* rope = bob.AddComponent<DistanceJoint2D>();
         // Only the upper limit holds. Let go at distance 1, the bob falls freely until y is −√3,
         // about −1.73, after some 0.6 s, and is held at 2 from then on.
         rope->SetMaxDistanceOnly(true);
         rope->SetDistance(2.0f);
         rope->SetConnectedBody(pivot);
       },
       1.0f, true},
      {"fixed",
       [](GameObject& bob, Rigidbody2D* pivot) { bob.AddComponent<FixedJoint2D>()->SetConnectedBody(pivot); },
       2.0f, false},
  };
  for (const Case& c : cases) {
    GameObject* pivotObject = GameObject::Create("Pivot");
    auto* pivot = pivotObject->AddComponent<Rigidbody2D>();
    pivot->SetBodyType(RigidbodyType2D::Static);
    GameObject* bob = Ball("Bob", {c.start, 0.0f}, 0.2f);
    c.join(*bob, pivot);
    Seconds(0.7f);  // a quarter swing of a two-unit pendulum
    const glm::vec2 at = glm::vec2(bob->transform().Position());
    EXPECT_NEAR(glm::length(at), 2.0f, 0.02f) << c.name;
    EXPECT_EQ(at.y < -1.5f, c.swings) << c.name << " y " << at.y;
    // The bob and its joint go first, while the pivot they are tied to still exists.
    DestroyImmediate(bob);
    DestroyImmediate(pivotObject);
  }
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
