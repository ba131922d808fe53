/*
 * Checks the Animator by stepping frames of 1/64 s and reading the objects it moves. The fixture
 * leaves the egg inactive, so a test first adds its states and then activates the egg, which
 * starts the state added first. Track paths are relative to the egg, with the empty path meaning
 * the egg itself. Named events collect in one shared list, whose contents and order show which
 * states ran and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/FixedStepTestKit.h"

namespace Kestrune::Engine {
namespace {

using Testing::ColorNear;
using Testing::kStep;

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);

// An egg with a shell: the animator sits on the egg and animates both.
class AnimatorTest : public Testing::FixedStepTest {
 protected:
  AnimatorTest() {
    egg = GameObject::Create("Egg");
    shell = GameObject::Create("Shell", &egg->transform());
    shell->AddComponent<SpriteRenderer>();
    // If the egg were active, adding the animator would enable it before a test had given it a
    // state to play.
    egg->SetActive(false);  // set up as a scene would, before it wakes
    animator = egg->AddComponent<Animator>();
    // Only events with a name arrive here; those given as a function are called directly and leave
    // the list alone.
    animator->OnEvent().Add([this](const std::string& name) { heard.push_back(name); });
  }

  float ShellX() const { return shell->transform().LocalPosition().x; }

  GameObject* egg;
  GameObject* shell;
  Animator* animator;
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, EnablingPlaysTheDefaultStateWhichFiresItsEventOnce) {
  int called = 0;
  animator->AddState("hatch")
      .PositionTrack("Shell", {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}})
      .AddEvent(0.5f, "Hatch")
      .AddEvent(0.5f, [&] { ++called; });
  egg->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "hatch");

  // 31 frames are 31/64 s, one short of the events at 0.5 s, and the 32nd lands on 0.5 exactly.
  // This works only if activation itself doesn't advance the clock.
  Frames(31);
  EXPECT_FLOAT_EQ(ShellX(), 2.0f * 31.0f / 64.0f);
  EXPECT_TRUE(heard.empty());
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"Hatch"});
  EXPECT_EQ(called, 1);
  // Now 96 frames, or 1.5 s, into a state one second long: time is clamped to its end, so the
  // events are not passed again.
  Frames(64);  // past its end: it holds the last pose
  EXPECT_FLOAT_EQ(ShellX(), 2.0f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(called, 1);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndFiresItsEventsEveryLoop) {
  animator->AddState("idle");
  animator->AddState("spin")
      .SetLoop(true)
      .PositionTrack("Shell", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}})
      .AddEvent(0.0f, "start")
      .AddEvent(0.5f, "half");
  egg->SetActive(true);
  // Needed because activation starts "idle", the state added first.
  animator->Play("spin");
  Frames(144);  // 2.25 s
  // In 2.25 s the loop passes time 0 at 0, 1 and 2 s, and its middle at 0.5 and 1.5 s. Normalized
  // time keeps counting whole loops, while the pose uses just the fraction, 0.25.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "start"), 3);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "half"), 2);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.25f);
  EXPECT_FLOAT_EQ(ShellX(), 0.25f);

  animator->speed = 2.0f;
  // 16 frames at double speed add 0.5 s, taking the state from 2.25 to 2.75.
  Frames(16);  // a quarter second at double speed
  EXPECT_FLOAT_EQ(ShellX(), 0.75f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPoseIntoTheNewOne) {
  animator->AddState("idle")
      .PositionTrack("", {{0.0f, {0, 0, 0}}})
      .RotationTrack("Shell", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}})
      .ColorTrack("Shell", {{0.0f, kRed}});
  animator->AddState("lit")
      .PositionTrack("", {{0.0f, {4, 0, 0}}})
      .ColorTrack("Shell", {{0.0f, kBlue}})
      .ScaleTrack("Shell", {{0.0f, {3, 3, 3}}});
  egg->SetActive(true);
  Frames(1);
  animator->CrossFade("lit", 0.5f);
  // The target counts as the playing state as soon as the fade is asked for.
  EXPECT_TRUE(animator->IsPlaying("lit"));

  // 16 frames are 0.25 s of the 0.5 s fade, a weight of one half: x goes from 0 toward 4 and reads
  // 2, and red and blue mix evenly.
  Frames(16);  // halfway
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(egg->transform().LocalPosition().x, 2.0f);
  EXPECT_TRUE(ColorNear(shell->GetComponent<SpriteRenderer>()->color, Color(0.5f, 0, 0.5f, 1)));
  EXPECT_FLOAT_EQ(shell->transform().LocalScale().x, 2.0f);  // from where it was, 1, toward 3
  // The old state's own motion goes on while it fades out.
  EXPECT_NEAR(shell->transform().LocalEulerAngles().z, 90.0f * 17.0f / 64.0f, 1e-3f);

  animator->CrossFade("lit", 0.5f);  // asked again mid-fade: nothing restarts
  // These frames complete the first fade's 0.5 s. Had the second request restarted it, the
  // transition would still be going on.
  Frames(16);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(egg->transform().LocalPosition().x, 4.0f);
  EXPECT_FLOAT_EQ(shell->transform().LocalScale().x, 3.0f);
  const float turned = shell->transform().LocalEulerAngles().z;
  // If "idle" still drove the rotation, these frames would turn the shell another 22.5 degrees.
  Frames(16);
  EXPECT_FLOAT_EQ(shell->transform().LocalEulerAngles().z, turned);  // the old state let go of it
}

TEST_F(AnimatorTest, TracksInterpolateAsTheyAreToldAndHoldBeyondTheirKeys) {
  struct Case {
    Interpolation interpolation;
    std::vector<float> keys;  // values at times 0, 1, 2
    float time;
    float expected;
  };
  // The first smooth segment of {0, 1, 0} is flat at both ends: 3t² - 2t³ at 0.25 gives 0.15625.
  // For {0, 1, 2} the middle key has slope 1, which takes 0.125 off the midpoint's 0.5 and leaves
  // 0.375. A step changes exactly at its key, so time 1 already has the new value.
  const Case cases[] = {
      {Interpolation::Linear, {0, 1, 0}, 0.25f, 0.25f},
      {Interpolation::Linear, {0, 1, 0}, -1.0f, 0.0f},
      {Interpolation::Linear, {0, 1, 0}, 5.0f, 0.0f},
      {Interpolation::Step, {0, 1, 0}, 0.99f, 0.0f},
      {Interpolation::Step, {0, 1, 0}, 1.0f, 1.0f},
      {Interpolation::Smooth, {0, 1, 0}, 0.25f, 0.15625f},  // eases out of the first key
      {Interpolation::Smooth, {0, 1, 0}, 1.5f, 0.5f},
      {Interpolation::Smooth, {0, 1, 2}, 0.5f, 0.375f},     // keeps its speed through the middle key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interpolation " << int(c.interpolation) << " at " << c.time);
    AnimatorState state("s");
    state.PositionTrack("", {{0.0f, {c.keys[0], 0, 0}}, {1.0f, {c.keys[1], 0, 0}}, {2.0f, {c.keys[2], 0, 0}}},
                        c.interpolation);
    EXPECT_FLOAT_EQ(state.Tracks()[0].Evaluate(c.time).x, c.expected);
  }
}

TEST_F(AnimatorTest, SpriteAndActiveTracksSwitchAtTheirKeys) {
  auto open = std::make_shared<Sprite>(), closed = std::make_shared<Sprite>();
  GameObject* glow = GameObject::Create("Glow", &egg->transform());
  animator->AddState("blink").SpriteTrack("Shell", {{0.0f, open}, {0.5f, closed}}).ActiveTrack("Glow", {{0.0f, true}, {0.75f, false}});
  egg->SetActive(true);
  // The checks fall at 1/64, 33/64 and 49/64 s, just past the keys at 0, 0.5 and 0.75.
  Frames(1);
  EXPECT_EQ(shell->GetComponent<SpriteRenderer>()->sprite, open);
  EXPECT_TRUE(glow->ActiveSelf());
  Frames(32);
  EXPECT_EQ(shell->GetComponent<SpriteRenderer>()->sprite, closed);
  EXPECT_TRUE(glow->ActiveSelf());
  Frames(16);
  EXPECT_FALSE(glow->ActiveSelf());
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateEndsTheEventsOfTheOldOne) {
  // "after" shares the time of the event that calls Play and was added later, so it is next in
  // line when the state changes, and must be dropped.
  animator->AddState("a").AddEvent(0.25f, [&] { animator->Play("b"); }).AddEvent(0.25f, "after").AddEvent(1.0f, "end");
  animator->AddState("b").AddEvent(0.0f, "b-start");
  egg->SetActive(true);
  Frames(20);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  EXPECT_EQ(heard, std::vector<std::string>{"b-start"});
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnObjectsAndAnUnknownStateIsLogged) {
  animator->AddState("rise").PositionTrack("Shell", {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}});
  egg->SetActive(true);
  Frames(4);  // the original has found its shell
  GameObject* copy = Instantiate(*egg);
  ASSERT_NE(copy, nullptr);
  // With the original stopped and its shell parked at (9, 9, 9), any movement of that shell would
  // come from the copy using an object reference it took over.
  animator->SetEnabled(false);
  shell->transform().SetLocalPosition({9, 9, 9});
  Frames(32);
  EXPECT_EQ(shell->transform().LocalPosition(), glm::vec3(9, 9, 9));
  // The copy starts its state from the beginning: carrying on from the original's 4 frames would
  // give 0.5625, outside the one-frame tolerance.
  EXPECT_NEAR(copy->transform().Find("Shell")->LocalPosition().y, 0.5f, kStep);

  Log::Capture log;
  Animator* copied = copy->GetComponent<Animator>();
  copied->Play("fall");
  EXPECT_TRUE(log.Contains("[Animator] Egg: no state 'fall'"));
  // A failed Play leaves the current state in place.
  EXPECT_EQ(copied->CurrentStateName(), "rise");
}

}  // namespace
}  // namespace Kestrune::Engine
