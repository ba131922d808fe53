/*
 * Checks what contact callbacks report when 3D bodies land, meet, pass through triggers or vanish
 * in the middle of a callback. Each test builds a small scene with the shared kit, attaches
 * recorders through Listen, steps the runtime, and then reads a recorder's own list or the
 * fixture's journal. Expected landing speeds come from free fall, v = sqrt(2 · g · drop). The
 * relative velocity a listener should see is its own velocity minus the other side's, and the
 * normal points from the other side toward the listener. Recorders must be attached before the
 * steps whose contacts they should hear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Physics3DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

class ContactTest : public PhysicsTest {
 protected:
  // Every contact heard by any recorder, as "Ball: CollisionEnter Floor".
  ContactRecorder* Listen(GameObject* object) {
    auto* recorder = object->AddComponent<ContactRecorder>();
    const std::string name = object->Name();
    // The name is copied into the callback, so writing a line does not need the object again.
    recorder->onHeard = [this, name](const std::string& what) { journal.push_back(name + ": " + what); };
    return recorder;
  }
  // Matches whole lines only, so the text must have the exact "Name: Kind Other" form that Listen
  // writes.
  int Heard(const std::string& line) const { return int(std::count(journal.begin(), journal.end(), line)); }

  // Shared by all recorders of a test, so the lines outlive an object that is destroyed along with
  // its own recorder.
  std::vector<std::string> journal;
};

TEST_F(ContactTest, ALandingBallIsReportedToBothSidesWithTheImpactVelocity) {
  GameObject* floor = Floor();
  floor->GetComponent<Collider>()->SetBounciness(0.0f);
  ContactRecorder* floorHeard = Listen(floor);
  GameObject* ball = Ball("Ball", {0.0f, 5.5f, 0.0f});  // its bottom falls 5 m
  ball->GetComponent<Collider>()->SetBounciness(0.0f);
  Rigidbody* body = Body(ball);
  ContactRecorder* ballHeard = Listen(ball);
  ContactRecorder* switchedOff = ball->AddComponent<ContactRecorder>();
  switchedOff->SetEnabled(false);

  // The fall takes sqrt(2 · 5 / 9.81) ≈ 1.01 s; the remaining two seconds let the ball settle and
  // fall asleep, which the checks on stays below depend on.
  Seconds(3.0f);
  ASSERT_EQ(ballHeard->Count("CollisionEnter Floor"), 1);
  ASSERT_EQ(floorHeard->Count("CollisionEnter Ball"), 1);
  const float impact = std::sqrt(2.0f * 9.81f * 5.0f);

  const Collision& onBall = ballHeard->First("CollisionEnter Floor")->collision;
  EXPECT_EQ(onBall.collider, floor->GetComponent<Collider>());
  EXPECT_EQ(onBall.rigidbody, nullptr) << "the floor is static";
  // The impact is sqrt(98.1) ≈ 9.9 m/s. The ball sees its own velocity minus the floor's, -9.9 -
  // 0. The tolerance of 0.3 covers one step of gravity, 9.81 · 0.02 ≈ 0.2 m/s.
  EXPECT_NEAR(onBall.relativeVelocity.y, -impact, 0.3f);
  EXPECT_NEAR(onBall.relativeVelocity.x, 0.0f, 1e-3f);
  ASSERT_FALSE(onBall.contacts.empty());
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
  EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);

  const Collision& onFloor = floorHeard->First("CollisionEnter Ball")->collision;
  EXPECT_EQ(onFloor.rigidbody, body);
  EXPECT_EQ(onFloor.gameObject, ball);
  // The same landing with the roles swapped: 0 - (-9.9) = +9.9, and the normal turns round as
  // well.
  EXPECT_NEAR(onFloor.relativeVelocity.y, impact, 0.3f);
  EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);

  // Stays come while the ball settles, and stop once it sleeps.
  const int stays = ballHeard->Count("CollisionStay Floor");
  EXPECT_GT(stays, 0);
  // Must hold before the next second is stepped, otherwise further stays would be legitimate and
  // the comparison below would mean nothing.
  ASSERT_TRUE(body->IsSleeping());
  Seconds(1.0f);
  EXPECT_EQ(ballHeard->Count("CollisionStay Floor"), stays);
  EXPECT_EQ(floorHeard->Count("CollisionStay Ball"), ballHeard->Count("CollisionStay Floor"));

  ball->transform().SetPosition({0.0f, 3.0f, 0.0f});  // picked up
  // One step is enough for both sides to hear the exit, although the ball was moved through its
  // transform and not by the solver.
  Steps(1);
  EXPECT_EQ(ballHeard->Count("CollisionExit Floor"), 1);
  EXPECT_EQ(floorHeard->Count("CollisionExit Ball"), 1);
  EXPECT_TRUE(switchedOff->heard.empty()) << "a disabled handler hears nothing";
}

TEST_F(ContactTest, GentleLandingsReportTheSpeedTheyLandedWith) {
  // Around the speeds toys tell knocks from touches by; the solver may stop a slow body a step before it
  // overlaps, and that step must count as the landing.
  Floor();
  // The drops give landing speeds from about 0.77 m/s (0.03 m) to 2.97 m/s (0.45 m). The tolerance
  // of 0.2 is about what gravity adds in one step.
  for (float drop : {0.03f, 0.05f, 0.08f, 0.12f, 0.2f, 0.3f, 0.45f}) {
    GameObject* ball = Ball("Ball", {0.0f, 0.5f + drop, 0.0f});
    ball->GetComponent<Collider>()->SetBounciness(0.0f);
    Body(ball);
    ContactRecorder* heard = Listen(ball);
    Seconds(1.0f);
    // First returns null when nothing was heard, so this has to stop the test before the pointer
    // is used.
    ASSERT_TRUE(heard->First("CollisionEnter Floor")) << drop;
    const float speed = std::sqrt(2.0f * 9.81f * drop);
    EXPECT_NEAR(glm::length(heard->First("CollisionEnter Floor")->collision.relativeVelocity), speed, 0.2f)
        << "dropped " << drop;
    // Clears the spot above the floor, since the next ball is created at the same x and z.
    DestroyImmediate(ball);
  }
}

TEST_F(ContactTest, BodiesMeetingHeadOnSeeTheirClosingSpeedFromEachSide) {
  Physics::SetGravity(glm::vec3(0.0f));
  GameObject* left = Ball("Left", {-2.0f, 0.0f, 0.0f});
  GameObject* right = Ball("Right", {2.0f, 0.0f, 0.0f});
  Body(left)->SetVelocity({3.0f, 0.0f, 0.0f});
  Body(right)->SetVelocity({-3.0f, 0.0f, 0.0f});
  ContactRecorder* leftHeard = Listen(left);
  ContactRecorder* rightHeard = Listen(right);
  // The surfaces start 3 m apart and close at 6 m/s, so they meet after 0.5 s and have another 0.5
  // s to separate.
  Seconds(1.0f);

  ASSERT_EQ(leftHeard->Count("CollisionEnter Right"), 1);
  const Collision& onLeft = leftHeard->First("CollisionEnter Right")->collision;
  // Own velocity minus the other's: 3 - (-3) = 6 for the left ball, -3 - 3 = -6 for the right one.
  EXPECT_NEAR(onLeft.relativeVelocity.x, 6.0f, 1e-3f);
  EXPECT_NEAR(onLeft.contacts[0].normal.x, -1.0f, 1e-3f);
  const Collision& onRight = rightHeard->First("CollisionEnter Left")->collision;
  EXPECT_NEAR(onRight.relativeVelocity.x, -6.0f, 1e-3f);
  EXPECT_NEAR(onRight.contacts[0].normal.x, 1.0f, 1e-3f);
  EXPECT_EQ(leftHeard->Count("CollisionExit Right"), 1) << "they bounce apart";
}

TEST_F(ContactTest, AContactNamesTheColliderThatWasHitOnACompoundObject) {
  GameObject* shelf = GameObject::Create("Shelf");
  auto* leftBoard = shelf->AddComponent<BoxCollider>();
  leftBoard->SetSize({2.0f, 1.0f, 2.0f});
  // Centres are relative to the shelf at the origin. Both boards have their top at y = 0; this one
  // spans x from -4 to -2, the other from 2 to 4, so a can at x = 3 can only land on the right
  // one.
  leftBoard->SetCenter({-3.0f, -0.5f, 0.0f});
  auto* rightBoard = shelf->AddComponent<BoxCollider>();
  rightBoard->SetSize({2.0f, 1.0f, 2.0f});
  rightBoard->SetCenter({3.0f, -0.5f, 0.0f});
  // Kinematic, so the shelf stays in place instead of falling with the can.
  Body(shelf)->SetIsKinematic(true);
  GameObject* can = Ball("Can", {3.0f, 2.0f, 0.0f});
  Body(can);
  ContactRecorder* heard = Listen(can);
  Seconds(1.0f);
  ASSERT_EQ(heard->Count("CollisionEnter Shelf"), 1);
  EXPECT_EQ(heard->First("CollisionEnter Shelf")->collision.collider, rightBoard);
}

TEST_F(ContactTest, TriggersReportWhatPassesThroughAndStopNothing) {
  Floor();
  // The zone spans y from 2.5 to 3.5. The ball's bottom enters it after a fall of 2 m (about 0.64
  // s) and its top leaves after 4 m (about 0.90 s).
  GameObject* zone = Box("Zone", {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  ContactRecorder* zoneHeard = Listen(zone);
  GameObject* ball = Ball("Ball", {0.0f, 6.0f, 0.0f});
  Body(ball);
  ContactRecorder* ballHeard = Listen(ball);

  // Falling freely, its bottom reaches the floor after sqrt(2 · 5.5 / 9.81) s.
  const int fallSteps = int(std::sqrt(2.0f * 5.5f / 9.81f) / 0.02f);
  // The fall takes about 1.06 s, which truncates to 52 steps. Stopping at 50 is after the zone has
  // been left and still before the floor is touched.
  Steps(fallSteps - 2);
  const std::vector<std::string> whats = zoneHeard->Whats();
  // An enter, at least one stay and an exit; front and back below also need a list that is not
  // empty.
  ASSERT_GE(whats.size(), 3u);
  EXPECT_EQ(whats.front(), "TriggerEnter Ball");
  EXPECT_EQ(whats.back(), "TriggerExit Ball");
  EXPECT_EQ(zoneHeard->Count("TriggerStay Ball"), int(whats.size()) - 2) << "stays in between";
  EXPECT_EQ(ballHeard->Count("TriggerEnter Zone"), 1);
  EXPECT_EQ(ballHeard->Count("TriggerExit Zone"), 1);
  EXPECT_EQ(ballHeard->Count("CollisionEnter Floor"), 0) << "the zone did not slow it";
  // Reaches step 54, just past the expected landing at about step 53. A ball slowed by the zone
  // would arrive late.
  Steps(4);
  EXPECT_EQ(ballHeard->Count("CollisionEnter Floor"), 1);
}

TEST_F(ContactTest, ATriggerOnAKinematicBodyMeetsStaticScenery) {
  // The nail has a collider but no Rigidbody; its top is at y = 0.5. The hammer's lower face
  // starts at 1.5, clear of it.
  GameObject* nail = Box("Nail", {0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.2f});
  ContactRecorder* nailHeard = Listen(nail);
  GameObject* hammer = Box("Hammer", {0.0f, 2.0f, 0.0f});
  hammer->GetComponent<Collider>()->SetIsTrigger(true);
  Body(hammer)->SetIsKinematic(true);
  ContactRecorder* hammerHeard = Listen(hammer);
  Steps(2);
  EXPECT_TRUE(hammerHeard->heard.empty());

  // The lower face is now at 0.8 - 0.5 = 0.3, so the hammer overlaps the nail by 0.2.
  hammer->transform().SetPosition({0.0f, 0.8f, 0.0f});  // head down on the nail
  Steps(2);
  EXPECT_EQ(hammerHeard->Count("TriggerEnter Nail"), 1);
  EXPECT_EQ(nailHeard->Count("TriggerEnter Hammer"), 1);
  hammer->transform().SetPosition({0.0f, 2.0f, 0.0f});
  Steps(2);
  EXPECT_EQ(hammerHeard->Count("TriggerExit Nail"), 1);
}

// Each case lets the floor's callback remove or disable one side during the landing, then checks
// whether the ball, which hears second, is still told. A deferred Destroy leaves the ball's
// callback intact; the three immediate actions suppress it.
TEST_F(ContactTest, HandlersMayDestroyOrSwitchOffEitherSideInsideTheCallback) {
  enum class Act { DestroyBall, DestroyBallAtOnce, SwitchBallOff, DestroyFloorAtOnce };
  struct Case {
    const char* name;
    Act act;
    bool ballHearsTheLanding;
  } cases[] = {
      {"Destroy(ball)", Act::DestroyBall, true},  // gone at the end of the frame
      {"DestroyImmediate(ball)", Act::DestroyBallAtOnce, false},
      {"ball.SetActive(false)", Act::SwitchBallOff, false},
      {"DestroyImmediate(floor)", Act::DestroyFloorAtOnce, false},
  };
  for (const Case& c : cases) {
    // Heard counts over the whole journal, so lines from the previous case would spoil the counts.
    journal.clear();
    GameObject* floor = Floor();
    GameObject* ball = Ball("Ball", {0.0f, 1.0f, 0.0f});
    Body(ball);
    // These tell whether an object still exists, which the raw pointers cannot do once it has been
    // destroyed.
    Ref<GameObject> ballRef(ball), floorRef(floor);
    // The floor is older, so it hears first.
    Listen(floor)->onHeard = [&, this](const std::string& what) {
      // Assigning onHeard replaces the callback Listen installed, so this one writes the journal
      // line itself, in the same format.
      journal.push_back("Floor: " + what);
      if (what != "CollisionEnter Ball") return;
      switch (c.act) {
        case Act::DestroyBall: Destroy(ballRef.get()); break;
        case Act::DestroyBallAtOnce: DestroyImmediate(ballRef.get()); break;
        case Act::SwitchBallOff: ballRef->SetActive(false); break;
        case Act::DestroyFloorAtOnce: DestroyImmediate(floorRef.get()); break;
      }
    };
    Listen(ball);
    // The ball lands after about 0.32 s. With the floor gone it has about 0.68 s left, enough to
    // drop more than 2 m even from rest.
    Seconds(1.0f);

    EXPECT_EQ(Heard("Floor: CollisionEnter Ball"), 1) << c.name;
    EXPECT_EQ(Heard("Ball: CollisionEnter Floor"), c.ballHearsTheLanding ? 1 : 0) << c.name;
    EXPECT_EQ(Heard("Floor: CollisionExit Ball") + Heard("Ball: CollisionExit Floor"), 0)
        << c.name << ": what is gone stops touching without a word";
    // Only in this case does the ball surely stay alive and active, so only here is its raw
    // pointer used. Of the other three, switching off is the one that leaves the object existing.
    if (c.act == Act::DestroyFloorAtOnce) {
      EXPECT_LT(ball->transform().Position().y, -1.0f) << "with the floor gone, the ball falls";
    } else {
      EXPECT_EQ(bool(ballRef), c.act == Act::SwitchBallOff) << c.name;
    }
    // The next case builds a floor and a ball with the same names and places, so nothing of this
    // one may remain.
    DestroyImmediate(floorRef.get());
    DestroyImmediate(ballRef.get());
  }
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
