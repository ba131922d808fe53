/*
 * Checks the pull and push of magnets, first as a bare formula and then on bodies stepped by the
 * physics. The fixture turns gravity off, so what moves was moved by a magnet. MagnetAt places
 * magnets of radius 2 and strength 10, and tests change their fields directly between steps; the
 * steps that follow have to act on the new values.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics2d/Magnet2D.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

class Magnet2DTest : public Physics2DTest {
 protected:
  Magnet2DTest() { Physics2D::SetGravity({0.0f, 0.0f}); }

  static Magnet2D* MagnetAt(glm::vec2 at, bool attract, bool withBody = false) {
    GameObject* object = GameObject::Create("Magnet");
    object->transform().SetPosition({at, 0.0f});
    // Without a body the magnet acts on others but stays put; with one, another magnet can move
    // it.
    if (withBody) {
      object->AddComponent<Rigidbody2D>();
      object->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
    auto* magnet = object->AddComponent<Magnet2D>();
    magnet->attract = attract;
    magnet->radius = 2.0f;
    magnet->strength = 10.0f;
    return magnet;
  }
};

// The offset runs from the magnet to the body, so a pull is negative along it. At 0.5, a quarter
// of the radius, the force is 10 · 0.75² = 5.625. At distance 0 the formula alone would give 10,
// but there is no direction to pull in, so the result is 0.
TEST_F(Magnet2DTest, ForceFallsWithDistanceAndEndsAtTheRadius) {
  struct Case {
    float distance;
    float expected;  // strength · (1 − d / r)², r = 2, strength 10
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.5f, 5.625f}, {1.0f, 2.5f}, {1.5f, 0.625f}, {2.0f, 0.0f}, {5.0f, 0.0f}};
  for (const Case& c : cases) {
    const glm::vec2 pull = Magnet2D::ForceAt({c.distance, 0.0f}, 2.0f, 10.0f, true);
    const glm::vec2 push = Magnet2D::ForceAt({c.distance, 0.0f}, 2.0f, 10.0f, false);
    EXPECT_NEAR(-pull.x, c.expected, 1e-4f) << "pull at " << c.distance;
    EXPECT_NEAR(push.x, c.expected, 1e-4f) << "push at " << c.distance;
    EXPECT_EQ(pull.y, 0.0f);
  }
  EXPECT_EQ(Magnet2D::ForceAt({1.0f, 0.0f}, 0.0f, 10.0f, true), glm::vec2(0.0f)) << "no radius, no force";
}

// The near ball at 0.6 gets 4.9 and the middle one at 1.4 gets 0.9, so a factor of 2 between their
// speeds leaves plenty of room.
TEST_F(Magnet2DTest, EachStepPullsNearBodiesHarderAndLeavesFarOnesAlone) {
  Magnet2D* magnet = MagnetAt({0.0f, 0.0f}, true);
  GameObject* near = Ball("Near", {0.6f, 0.0f}, 0.1f);
  GameObject* middle = Ball("Middle", {0.0f, -1.4f}, 0.1f);
  GameObject* far = Ball("Far", {-2.5f, 0.0f}, 0.1f);

  Frames(1);
  const glm::vec2 vNear = near->GetComponent<Rigidbody2D>()->Velocity();
  const glm::vec2 vMiddle = middle->GetComponent<Rigidbody2D>()->Velocity();
  EXPECT_LT(vNear.x, 0.0f) << "toward the magnet";
  EXPECT_GT(vMiddle.y, 0.0f) << "toward the magnet";
  EXPECT_GT(glm::length(vNear), glm::length(vMiddle) * 2.0f);
  EXPECT_EQ(far->GetComponent<Rigidbody2D>()->Velocity(), glm::vec2(0.0f)) << "past the radius";

  magnet->attract = false;
  // Stopped first, so that the sign of the new velocity comes from the push alone.
  near->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
  Frames(1);
  EXPECT_GT(near->GetComponent<Rigidbody2D>()->Velocity().x, 0.0f) << "flipped, it pushes";
}

// The pair starts 1.2 apart, so a gap under 1.1 means closing in and one over 1.3 parting.
TEST_F(Magnet2DTest, AlikeMagnetsCloseInAndUnlikeOnesPart) {
  for (const bool alike : {true, false}) {
    Magnet2D* left = MagnetAt({-0.6f, 0.0f}, true, true);
    Magnet2D* right = MagnetAt({0.6f, 0.0f}, alike, true);
    left->strength = right->strength = 40.0f;
    Frames(15);
    const float gap = right->transform().Position().x - left->transform().Position().x;
    if (alike)
      EXPECT_LT(gap, 1.1f) << "alike faces pull";
    else
      EXPECT_GT(gap, 1.3f) << "unlike faces push";
    EXPECT_NEAR(left->transform().Position().x, -right->transform().Position().x, 1e-3f) << "equal and opposite";
    DestroyImmediate(&left->gameObject());
    DestroyImmediate(&right->gameObject());
  }
}

// The magnet presses the ball down with 4.9 at each step. That steady force must not count as a
// disturbance, or the ball would never sleep; a change in the magnet must, or a sleeping ball
// would ignore it.
TEST_F(Magnet2DTest, ABodyAtRestInTheFieldSleepsUntilTheMagnetMoves) {
  Magnet2D* magnet = MagnetAt({0.0f, -0.6f}, true);
  Floor(-0.1f);  // the ball rests on it, still pulled down toward the magnet below
  GameObject* ball = Ball("Ball", {0.0f, 0.0f}, 0.1f);
  auto* body = ball->GetComponent<Rigidbody2D>();
  // Drag damps what motion is left, so the ball can settle.
  body->SetDrag(3.0f);

  Seconds(4.0f);
  ASSERT_FALSE(body->IsAwake()) << "a resting body may sleep under a steady pull";
  const glm::vec3 rested = ball->transform().Position();
  Seconds(1.0f);
  EXPECT_EQ(ball->transform().Position(), rested) << "asleep, it stays exactly put";

  // The new place is about 1.17 from the ball, still within the radius of 2.
  magnet->transform().SetPosition({1.0f, -0.6f, 0.0f});
  Frames(2);
  EXPECT_TRUE(body->IsAwake()) << "a moved magnet wakes what it reaches";
  Seconds(0.5f);
  EXPECT_GT(ball->transform().Position().x, rested.x + 0.05f) << "and pulls it along";

  // Put to sleep by hand, so that the flip is what has to wake it.
  body->Sleep();
  magnet->attract = false;
  Frames(2);
  EXPECT_TRUE(body->IsAwake()) << "a flipped magnet does too";
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
