/*
 * Drops, slides and reshapes simple bodies and checks which contact reports their handlers hear,
 * how many and in what order. Floor and Ball build the scene, a ContactLog on an object records
 * its callbacks in a list, and Frames or Seconds runs the physics that fills it; tests then count
 * entries by kind or read the first and last. Collisions and trigger overlaps are separate kinds
 * of report, and a pair with a trigger in it yields only the latter. Gravity and ignored layer
 * pairs are global, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using ContactTest = Physics2DTest;

// A fall from height h ends at √(2gh): about 3.13 for 0.5, 6.26 for 2 and 9.90 for 5. Stepping
// cuts the fall into pieces, hence the tolerance of 5 % plus 0.25. The longest drop takes about 1
// s of the 1.5 s allowed.
TEST_F(ContactTest, CollisionEnterReportsTheImpactSpeedToBothSides) {
  for (const float drop : {0.0f, 0.5f, 2.0f, 5.0f}) {
    GameObject* floor = Floor(0.0f);
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0.0f, 0.5f + drop});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(1.5f);

    ASSERT_EQ(ballLog->Count("enter"), 1) << drop;
    ASSERT_EQ(floorLog->Count("enter"), 1) << drop;
    const Heard& seenByBall = ballLog->heard.front();
    const Heard& seenByFloor = floorLog->heard.front();
    const float expected = std::sqrt(2.0f * 9.81f * drop);
    const float speed = glm::length(seenByBall.relativeVelocity);
    EXPECT_NEAR(speed, expected, 0.05f * expected + 0.25f) << "drop " << drop;
    // One cut at speed 2 has to tell a ball merely set down, near 0, from the shortest real drop
    // at 3.13.
    EXPECT_EQ(speed > 2.0f, expected > 2.5f) << "drop " << drop;
    if (drop > 0.0f) {
      EXPECT_LT(seenByBall.relativeVelocity.y, 0.0f) << "the ball's velocity minus the floor's";
    }
    // Both sides hear the same impact with the sign flipped, so this is compared without
    // tolerance.
    EXPECT_EQ(seenByFloor.relativeVelocity, -seenByBall.relativeVelocity);

    EXPECT_EQ(seenByBall.other, "Floor");
    EXPECT_EQ(seenByFloor.other, "Ball");
    EXPECT_FALSE(seenByBall.otherHasBody) << "the floor is static";
    EXPECT_TRUE(seenByFloor.otherHasBody);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f) << "from the floor toward the ball";
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);
    DestroyImmediate(floor);
    DestroyImmediate(ball);
  }
}

// The ball starts exactly one radius above the floor and touches in the first step, so ten steps
// give one enter and nine stays.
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

  // Setting the transform takes a sleeping ball off the floor. The next step has to notice and
  // report the exit, which carries no contact points because nothing touches any more.
  ball->transform().SetPosition({0.0f, 3.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_TRUE(log->heard.back().contacts.empty());
  Seconds(1.0f);
  EXPECT_EQ(log->Count("enter"), 2) << "and lands again";
}

// The ball falls from 4 through the zone to the floor at −5. Coming to rest one radius above it,
// at −4.5, shows that the trigger did not hold it up.
TEST_F(ContactTest, TriggersReportEnterStayAndExitWithoutStoppingTheBody) {
  Floor(-5.0f);
  GameObject* zone = GameObject::Create("Zone");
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
  // Counts alone would miss a wrong order, so this looks from the exit to the end of the log for a
  // stay that came too late.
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
  // The acts see the collision from the floor's side: gameObject and rigidbody belong to the ball,
  // otherCollider to the floor itself. The first four therefore strike the ball and the last two
  // the floor.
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
    // A Ref turns false once its object is destroyed. Plain pointers would dangle here, as the
    // handlers delete these objects midway.
    Ref<GameObject> floor = Floor(0.0f);
    floor->AddComponent<ContactLog>()->onEnter = c.act;
    std::vector<Ref<GameObject>> balls;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
      balls.emplace_back(Ball("Ball", {x, 1.0f}));
      balls.back()->AddComponent<ContactLog>();
    }
    Seconds(1.0f);
    for (const Ref<GameObject>& ball : balls) EXPECT_EQ(bool(ball), c.ballsKept) << c.name;

    // The world carries on: a new ball lands on whatever is left.
    Ref<GameObject> late = Ball("Late", {5.0f, 1.0f});
    // The floor's act still applies to this ball if the floor is left, so it can be destroyed or
    // switched off in turn. Losing only its body, it still hears its one enter; with the floor's
    // collider gone it falls past and hears none.
    Ref<ContactLog> lateLog = late->AddComponent<ContactLog>();
    Seconds(1.0f);
    EXPECT_EQ(bool(late), c.ballsKept) << c.name;
    // The log dies with its ball, so it is tested before it is read.
    if (lateLog && c.lateEnters >= 0) {
      EXPECT_EQ(lateLog->Count("enter"), c.lateEnters) << c.name;
    }
    DestroyImmediate(late.get());
    for (const Ref<GameObject>& ball : balls) DestroyImmediate(ball.get());
    DestroyImmediate(floor.get());
    Frames(1);
  }
}

// An ignored pair holds in either order: set as 5 and 6, it is read back as 6 and 5. The ghost
// falls nearly 5 units in the second, while the solid ball, on another layer, stops at 0.5.
TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
  GameObject* floor = Floor(0.0f);
  floor->SetLayer(6);
  GameObject* ghost = Ball("Ghost", {-2.0f, 1.0f});
  ghost->SetLayer(5);
  GameObject* solid = Ball("Solid", {2.0f, 1.0f});
  auto* solidLog = solid->AddComponent<ContactLog>();

  Physics2D::IgnoreLayerCollision(5, 6);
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
  Physics2D::IgnoreLayerCollision(5, 32);
  EXPECT_TRUE(capture.Contains("Layer 32 is outside"));
}

// A rebuilt shape that lost its contact would be heard as an exit and a new enter at each step.
// Ten steps of 0.03 end at scale 1.3, so the radius grows from 0.5 to 0.65 and the resting centre
// rises to the same height.
TEST_F(ContactTest, ReshapingKeepsAContactUnlessTheColliderTurnsIntoATrigger) {
  Floor(0.0f);
  GameObject* fruit = Ball("Fruit", {0.0f, 0.5f});
  auto* log = fruit->AddComponent<ContactLog>();
  Frames(5);
  ASSERT_EQ(log->Count("enter"), 1);

  // Growing as a merged fruit does, a little every step: the shape is rebuilt each time.
  for (int i = 1; i <= 10; ++i) {
    fruit->transform().SetLocalScale(glm::vec3(1.0f + 0.03f * float(i)));
    Frames(1);
  }
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 0);
  Frames(10);
  EXPECT_NEAR(fruit->transform().Position().y, 0.65f, 0.01f) << "pushed up by its own growth";

  // A collision cannot carry on as a trigger overlap, so one step has to close the first and open
  // the second.
  fruit->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Frames(1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_EQ(log->Count("trigger enter"), 1);
}

// A hand-moved trigger (a hammer head, a saw, a reticle) slid across another collider, for every pairing of
// body kinds on either side: each crossing is one enter, stays while they overlap, and one exit.
TEST_F(ContactTest, TriggersMovedByTheirTransformReportWhateverTheBodiesAre) {
  // Without gravity the dynamic bodies stay where they are put and only the slide moves anything.
  // The old value is kept for the end of the test.
  const glm::vec2 gravity = Physics2D::Gravity();
  Physics2D::SetGravity({0.0f, 0.0f});
  struct Kind {
    const char* name;
    // Empty means a collider without a Rigidbody2D.
    std::optional<RigidbodyType2D> body;
  };
  const Kind kinds[] = {{"no body", std::nullopt},
                        {"kinematic", RigidbodyType2D::Kinematic},
                        {"static", RigidbodyType2D::Static},
                        {"dynamic", RigidbodyType2D::Dynamic}};
  auto make = [](const char* name, const Kind& kind, bool trigger, float x) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition({x, 0.0f, 0.0f});
    if (kind.body) object->AddComponent<Rigidbody2D>()->SetBodyType(*kind.body);
    object->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
    return object;
  };
  // Four kinds of mover over four kinds of other, the latter once solid and once a trigger, make
  // 32 pairings.
  for (const Kind& moverKind : kinds)
    for (const Kind& otherKind : kinds)
      for (const bool otherIsTrigger : {false, true}) {
        SCOPED_TRACE(std::string(moverKind.name) + " trigger over " + otherKind.name +
                     (otherIsTrigger ? " trigger" : " collider"));
        GameObject* mover = make("Mover", moverKind, true, -3.0f);
        GameObject* other = make("Other", otherKind, otherIsTrigger, 0.0f);
        auto* moverLog = mover->AddComponent<ContactLog>();
        auto* otherLog = other->AddComponent<ContactLog>();
        // Moves 0.2 units a frame and runs a step at each place, so the overlap lasts several
        // steps and cannot be jumped over.
        auto slide = [&](float from, float to) {
          for (int i = 0; i <= 30; ++i) {
            mover->transform().SetPosition({from + (to - from) * float(i) / 30.0f, 0.0f, 0.0f});
            Frames(1);
          }
        };
        slide(-3.0f, 3.0f);
        for (ContactLog* log : {moverLog, otherLog}) {
          EXPECT_EQ(log->Count("trigger enter"), 1);
          EXPECT_EQ(log->Count("trigger exit"), 1);
          EXPECT_GE(log->Count("trigger stay"), 5);
          EXPECT_EQ(log->Count("enter"), 0) << "a trigger never collides";
          ASSERT_FALSE(log->heard.empty());
          // No stay and no second enter may trail behind the exit.
          EXPECT_EQ(log->heard.back().what, "trigger exit");
        }
        EXPECT_EQ(moverLog->heard.front().other, "Other");
        EXPECT_EQ(otherLog->heard.front().other, "Mover");
        EXPECT_NEAR(other->transform().Position().x, 0.0f, 1e-4f) << "a trigger pushes nothing";

        // Back in, then switched off while inside: the second entry ends there.
        slide(3.0f, 0.0f);
        // Nothing moves from here on, so the exit has to come from switching the collider off. The
        // counts below cover both crossings, hence 2.
        mover->GetComponent<BoxCollider2D>()->SetEnabled(false);
        Frames(2);
        EXPECT_EQ(otherLog->Count("trigger enter"), 2);
        EXPECT_EQ(otherLog->Count("trigger exit"), 2);
        ASSERT_FALSE(otherLog->heard.empty());
        EXPECT_EQ(otherLog->heard.back().what, "trigger exit");
        DestroyImmediate(mover);
        DestroyImmediate(other);
        Frames(1);
      }
  Physics2D::SetGravity(gravity);
}

// Colliders on one object do not report each other, but a parent and its child are separate
// objects and do. The zone's circle meets the nail's solid box and its trigger box, which makes
// two pairs, heard on both sides. Nothing here has a body or moves.
TEST_F(ContactTest, StillTriggersKeepToTheirLayersAndLeaveTheirOwnObjectAlone) {
  GameObject* nail = GameObject::Create("Nail");
  nail->AddComponent<BoxCollider2D>();
  GameObject* zone = GameObject::Create("Zone", &nail->transform());
  zone->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  nail->AddComponent<BoxCollider2D>()->SetIsTrigger(true);  // a second, on the same object
  auto* nailLog = nail->AddComponent<ContactLog>();
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Frames(3);
  EXPECT_EQ(nailLog->Count("trigger enter"), 2) << "the child's trigger, once with each of the nail's colliders";
  EXPECT_EQ(zoneLog->Count("trigger enter"), 2);

  GameObject* hammer = GameObject::Create("Hammer");
  hammer->transform().SetPosition({0.2f, 0.0f, 0.0f});
  hammer->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  // Layers and the ignored pair are set before the hammer's first step, so no enter can slip in
  // ahead of them.
  hammer->SetLayer(5);
  nail->SetLayer(6);
  zone->SetLayer(6);
  Physics2D::IgnoreLayerCollision(5, 6);
  auto* hammerLog = hammer->AddComponent<ContactLog>();
  Frames(3);
  EXPECT_TRUE(hammerLog->heard.empty()) << "ignored layers";
  // Lifting the rule has to reach triggers that already overlap and stand still: the hammer now
  // meets both of the nail's colliders and the zone, 3 in all.
  Physics2D::IgnoreLayerCollision(5, 6, false);
  Frames(3);
  EXPECT_EQ(hammerLog->Count("trigger enter"), 3);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
