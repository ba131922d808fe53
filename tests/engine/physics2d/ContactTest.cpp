/*
 * Drops balls onto floors and through a trigger zone, then checks which contact messages both
 * sides heard, how often and with what data. Each test builds its objects, hangs a ContactLog on
 * those it listens to, advances the fixture's runtime and reads the log afterwards; messages
 * arrive during the steps, so nothing can be checked before a step has run. The later tests change
 * the world while contacts exist, destroying objects from inside a handler, moving a collider to
 * an ignored layer or reshaping it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using ContactTest = Physics2DTest;

TEST_F(ContactTest, CollisionEnterReportsTheImpactSpeedToBothSides) {
  // The ball's radius is 0.5, so its bottom starts exactly `drop` above the floor. Zero means it
  // begins already touching, which still has to report one enter, with hardly any speed.
  for (const float drop : {0.0f, 0.5f, 2.0f, 5.0f}) {
    GameObject* floor = Floor(0.0f);
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0.0f, 0.5f + drop});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(1.5f);

    // Asserted, not expected: front() below is undefined on an empty log.
    ASSERT_EQ(ballLog->Count("enter"), 1) << drop;
    ASSERT_EQ(floorLog->Count("enter"), 1) << drop;
    const Heard& seenByBall = ballLog->heard.front();
    const Heard& seenByFloor = floorLog->heard.front();
    const float expected = std::sqrt(2.0f * 9.81f * drop);
    const float speed = glm::length(seenByBall.relativeVelocity);
    // A drop of 0.5 should land at sqrt(2 · 9.81 · 0.5) = 3.13, give or take 0.41. The fixed 0.25
    // covers the drop of zero, where a purely relative tolerance would allow nothing.
    EXPECT_NEAR(speed, expected, 0.05f * expected + 0.25f) << "drop " << drop;
    // Guards a threshold a game might use to tell an impact from a touch: the expected speeds are
    // 0, 3.13, 6.26 and 9.90, so only the resting start may stay at 2 or below.
    EXPECT_EQ(speed > 2.0f, expected > 2.5f) << "drop " << drop;
    if (drop > 0.0f) {
      EXPECT_LT(seenByBall.relativeVelocity.y, 0.0f) << "the ball's velocity minus the floor's";
    }
    EXPECT_EQ(seenByFloor.relativeVelocity, -seenByBall.relativeVelocity);

    EXPECT_EQ(seenByBall.other, "Floor");
    EXPECT_EQ(seenByFloor.other, "Ball");
    EXPECT_FALSE(seenByBall.otherHasBody) << "the floor is static";
    EXPECT_TRUE(seenByFloor.otherHasBody);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f) << "from the floor toward the ball";
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);
    // Both go before the next pass, which builds a new floor in the same place and counts enters
    // from zero.
    DestroyImmediate(floor);
    DestroyImmediate(ball);
  }
}

TEST_F(ContactTest, ContactLastsFromEnterThroughStaysToExit) {
  Floor(0.0f);
  GameObject* ball = Ball("Ball", {0.0f, 0.5f});
  auto* log = ball->AddComponent<ContactLog>();
  Frames(10);
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("stay"), 9) << "every step after the one it began in";
  EXPECT_EQ(log->Count("exit"), 0);

  Seconds(2.0f);
  const int stays = log->Count("stay");
  Frames(10);
  EXPECT_EQ(log->Count("stay"), stays) << "asleep on the floor: no more stays";

  // Moving the transform lifts the ball's bottom 2.5 above the floor. The next step has to notice
  // the lost contact, although the body was asleep.
  ball->transform().SetPosition({0.0f, 3.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_TRUE(log->heard.back().contacts.empty());
  // Falling 2.5 takes about 0.71 s, so one second is enough for the second landing.
  Seconds(1.0f);
  EXPECT_EQ(log->Count("enter"), 2) << "and lands again";
}

TEST_F(ContactTest, TriggersReportEnterStayAndExitWithoutStoppingTheBody) {
  Floor(-5.0f);
  GameObject* zone = GameObject::Create("Zone");
  // The unit box spans y 1 to 2, so the ball touches it while its centre falls from 2.5 to 0.5,
  // then goes on to the floor at -5.
  zone->transform().SetPosition({0.0f, 1.5f, 0.0f});
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Ball("Ball", {0.0f, 4.0f});
  auto* ballLog = ball->AddComponent<ContactLog>();

  Seconds(3.0f);
  EXPECT_EQ(zoneLog->Count("trigger enter"), 1);
  EXPECT_GT(zoneLog->Count("trigger stay"), 0);
  EXPECT_EQ(zoneLog->Count("trigger exit"), 1);
  EXPECT_EQ(zoneLog->Count("enter"), 0) << "a trigger never collides";
  EXPECT_EQ(ballLog->Count("trigger enter"), 1);
  EXPECT_EQ(ballLog->Count("trigger exit"), 1);
  EXPECT_EQ(ballLog->Count("enter"), 1) << "the floor";
  EXPECT_NEAR(ball->transform().Position().y, -4.5f, 0.01f);
  // Looks at the order as well as the counts: no stay may follow the exit. Without an exit the
  // range would be empty and the check would pass, which is why the exit is counted first.
  const auto exit = std::find_if(zoneLog->heard.begin(), zoneLog->heard.end(),
                                 [](const Heard& h) { return h.what == "trigger exit"; });
  EXPECT_EQ(std::count_if(exit, zoneLog->heard.end(), [](const Heard& h) { return h.what == "trigger stay"; }), 0);
}

// The floor's handler destroys or switches off things while the same step's reports are still being handed
// out; three balls land in the same step, so more reports wait behind the first.
TEST_F(ContactTest, DestroyingAnythingInsideAContactHandlerIsSafe) {
  struct Case {
    const char* name;
    std::function<void(const Collision2D&)> act;
    bool ballsKept;  // still there afterwards
    int lateEnters;  // what a ball dropped afterwards hears; -1: depends on which side hears first
  };
  // The handler sits on the floor, so c.gameObject() and c.rigidbody belong to the ball, while
  // c.otherCollider is the floor's own. The last two cases leave no floor to land on, hence 0
  // enters for the late ball.
  const Case cases[] = {
      {"destroy the other at once", [](const Collision2D& c) { DestroyImmediate(&c.gameObject()); }, false, -1},
      {"destroy the other at the end of the frame", [](const Collision2D& c) { Destroy(&c.gameObject()); }, false,
       -1},
      {"destroy the other's body at once", [](const Collision2D& c) { DestroyImmediate(c.rigidbody); }, true, 1},
      {"switch the other off", [](const Collision2D& c) { c.gameObject().SetActive(false); }, true, -1},
      {"destroy its own collider", [](const Collision2D& c) { DestroyImmediate(c.otherCollider); }, true, 0},
      {"destroy itself", [](const Collision2D& c) { DestroyImmediate(&c.otherCollider->gameObject()); }, true, 0},
  };
  for (const Case& c : cases) {
    // Ref instead of a raw pointer, because the handler may destroy the floor or the balls; a Ref
    // to a destroyed object tests false.
    Ref<GameObject> floor = Floor(0.0f);
    floor->AddComponent<ContactLog>()->onEnter = c.act;
    std::vector<Ref<GameObject>> balls;
    // Two units apart with a radius of 0.5, the balls touch only the floor and never each other.
    for (float x : {-2.0f, 0.0f, 2.0f}) {
      balls.emplace_back(Ball("Ball", {x, 1.0f}));
      balls.back()->AddComponent<ContactLog>();
    }
    Seconds(1.0f);
    for (const Ref<GameObject>& ball : balls) EXPECT_EQ(bool(ball), c.ballsKept) << c.name;

    // The world carries on: a new ball lands on whatever is left.
    Ref<GameObject> late = Ball("Late", {5.0f, 1.0f});
    Ref<ContactLog> lateLog = late->AddComponent<ContactLog>();
    Seconds(1.0f);
    // The handler is still in place if the floor is, so the late ball meets the same fate as the
    // first three; if the floor is gone, it just falls and survives.
    EXPECT_EQ(bool(late), c.ballsKept) << c.name;
    if (lateLog && c.lateEnters >= 0) {
      EXPECT_EQ(lateLog->Count("enter"), c.lateEnters) << c.name;
    }
    DestroyImmediate(late.get());
    for (const Ref<GameObject>& ball : balls) DestroyImmediate(ball.get());
    DestroyImmediate(floor.get());
    Frames(1);
  }
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
  GameObject* floor = Floor(0.0f);
  floor->SetLayer(6);
  GameObject* ghost = Ball("Ghost", {-2.0f, 1.0f});
  ghost->SetLayer(5);
  GameObject* solid = Ball("Solid", {2.0f, 1.0f});
  auto* solidLog = solid->AddComponent<ContactLog>();

  Physics2D::IgnoreLayerCollision(5, 6);
  // Asked in the opposite order to the call above: the pair is symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(6, 5));
  Seconds(1.0f);
  EXPECT_LT(ghost->transform().Position().y, -1.0f) << "fell through the floor";
  EXPECT_NEAR(solid->transform().Position().y, 0.5f, 0.01f);

  solid->SetLayer(5);  // now ignored as well: it drops out of the contact
  Seconds(1.0f);
  EXPECT_EQ(solidLog->Count("exit"), 1);
  EXPECT_LT(solid->transform().Position().y, -1.0f);

  Physics2D::IgnoreLayerCollision(5, 6, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 6));
  Log::Capture capture;
  // Layer masks are 32 bits wide, one bit a layer, so 31 is the last valid layer. A bad index has
  // to be logged.
  Physics2D::IgnoreLayerCollision(5, 32);
  EXPECT_TRUE(capture.Contains("Layer 32 is outside"));
}

TEST_F(ContactTest, ReshapingKeepsAContactUnlessTheColliderTurnsIntoATrigger) {
  Floor(0.0f);
  GameObject* fruit = Ball("Fruit", {0.0f, 0.5f});
  auto* log = fruit->AddComponent<ContactLog>();
  Frames(5);
  ASSERT_EQ(log->Count("enter"), 1);

  // Growing as a merged fruit does, a little every step: the shape is rebuilt each time.
  for (int i = 1; i <= 10; ++i) {
    // The radius grows by 0.015 a step, from 0.5 to 0.65. Rebuilding the shape must not look like
    // leaving and touching again, or the counts below would rise.
    fruit->transform().SetLocalScale(glm::vec3(1.0f + 0.03f * float(i)));
    Frames(1);
  }
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 0);
  Frames(10);
  EXPECT_NEAR(fruit->transform().Position().y, 0.65f, 0.01f) << "pushed up by its own growth";

  // The overlap itself goes on, but its kind changes: within one step the collision has to end and
  // the trigger contact begin.
  fruit->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Frames(1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_EQ(log->Count("trigger enter"), 1);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
