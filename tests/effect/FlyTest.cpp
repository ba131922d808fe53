/*
 * Covers the effects that fly pieces to a target, the two ways of moving along a curve and the
 * rolling number. The tests start an effect, step the headless app in 0.01 s frames and sample
 * positions, scales or text on the way, then check the final state. Pieces end inactive rather
 * than destroyed, so they can still be inspected after the flight. Short-lived values, such as the
 * pulse of the target, are caught by keeping the largest one seen over many frames.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace Kestrune::Effect::Testing {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(EffectTest, StarCollectStartsItsPiecesFiftyMillisecondsApart) {
  Transform& parent = NewObject("Canvas");
  Transform& target = NewObject("StarCounter", {500.0f, 800.0f, 0.0f});
  const glm::vec3 start(0.0f, 0.0f, 5.0f);  // the pieces scatter to z = 0, so each one's start shows in z
  manager->StarCollect(3, start, target, &parent, 0.5f, true, 0.3f, 100.0f, 100.0f);

  // Taken while the pieces are in the air, because the manager's own list is empty once they have
  // landed.
  std::vector<Engine::Ref<GameObject>> stars = manager->FlyingObjects();
  ASSERT_EQ(stars.size(), 3u);
  for (const auto& star : stars) EXPECT_EQ(star->transform().Parent(), &parent);
  const auto moved = [&] {
    std::vector<bool> m;
    for (const auto& star : stars) m.push_back(star->transform().Position().z < start.z);
    return m;
  };
  // The checks fall at 0.03, 0.07 and 0.12 s, between and after the starts at 0, 0.05 and 0.10 s,
  // so one more piece must have moved each time.
  Run(0.03f);
  EXPECT_EQ(moved(), (std::vector<bool>{true, false, false}));
  Run(0.04f);
  EXPECT_EQ(moved(), (std::vector<bool>{true, true, false}));
  Run(0.05f);
  EXPECT_EQ(moved(), (std::vector<bool>{true, true, true}));

  float largestPulse = 1.0f;
  // The pulse is over by the end, when the scale must be 1 again, so its peak has to be picked up
  // frame by frame.
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    largestPulse = std::max(largestPulse, target.LocalScale().x);
  }
  EXPECT_TRUE(manager->FlyingObjects().empty());
  for (const auto& star : stars) EXPECT_FALSE(star->ActiveSelf());
  EXPECT_GT(largestPulse, 1.3f);
  EXPECT_TRUE(Near(target.LocalScale(), glm::vec3(1.0f)));
}

// Coins report each arrival, hearts only the last; both fly on real time, so a paused game does not stop them.
TEST_F(EffectTest, CollectFliesCallBackPerCoinAndOncePerHeartsEvenWhilePaused) {
  struct Case {
    std::string name;
    int expectedCalls;
    std::function<void(EffectManager&, Transform&, std::function<void()>)> launch;
  };
  const std::vector<Case> cases{
      {"coins", 3,
       [](EffectManager& m, Transform& target, std::function<void()> cb) {
         m.CoinCollect(3, glm::vec3(0.0f), target, nullptr, 0.4f, std::move(cb), 0.2f, 50.0f, 50.0f);
       }},
      {"hearts", 1,
       [](EffectManager& m, Transform& target, std::function<void()> cb) {
         m.HeartCollect(3, glm::vec3(0.0f), target, 0.4f, std::move(cb), 0.2f, 50.0f, 50.0f);
       }},
  };
  Transform& target = NewObject("Counter", {300.0f, 600.0f, 0.0f});
  Engine::Time::SetTimeScale(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    // Starts at a count that cannot occur with three pieces, so the check for 0 also fails if the
    // callback never runs. Each call overwrites it and the last one counts: by then the final
    // piece must already be off the list.
    size_t stillFlyingAtLastCall = 99;
    c.launch(*manager, target, [&] {
      ++calls;
      stillFlyingAtLastCall = manager->FlyingObjects().size();
    });
    const std::vector<Engine::Ref<GameObject>> pieces = manager->FlyingObjects();
    ASSERT_EQ(pieces.size(), 3u);
    Run(1.0f);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(stillFlyingAtLastCall, 0u);
    for (const auto& piece : pieces) {
      EXPECT_FALSE(piece->ActiveSelf());
      EXPECT_TRUE(Near(piece->transform().Position(), target.Position()));
    }
  }
}

TEST_F(EffectTest, CoinDisperseFlyEndsOnItsTargetAndPulsesIt) {
  struct Case {
    std::string name;
    glm::vec3 target;
  };
  const glm::vec3 creat(2.0f, 3.0f, 0.0f);
  // Ranges of one value: the burst point is exactly creat + (3, 1, 0).
  const glm::vec3 burst = creat + glm::vec3(3.0f, 1.0f, 0.0f);
  for (const Case& c : {Case{"target elsewhere", {2.0f, 13.0f, 0.0f}}, Case{"target on the start", creat}}) {
    SCOPED_TRACE(c.name);
    Transform& target = NewObject("Counter", c.target);
    manager->CoinDisperseFly(1, creat, target, true, -3.0f, 3.0f, -1.0f, 1.0f);
    // The copy of the first pass stays under the manager, inactive, so the search takes an active
    // child and not simply the first.
    GameObject* star = nullptr;
    for (int i = 0; i < manager->transform().ChildCount(); ++i)
      if (GameObject& child = manager->transform().GetChild(i)->gameObject(); child.ActiveSelf()) star = &child;
    ASSERT_NE(star, nullptr);

    bool straight = true;  // with no way to the target, the curves have nothing to bend toward
    float farthest = 0.0f;
    for (int frame = 0; frame < 160 && star->ActiveSelf(); ++frame) {
      Frames(1);
      const glm::vec3 p = star->transform().Position();
      // With the target on the start the way between them has length zero, and a direction made
      // from it by division would turn the position into NaN.
      ASSERT_TRUE(Finite(p));
      // The cross product is zero when p lies on the line through creat and the burst point,
      // whichever way along it the star is flying.
      if (glm::length(glm::cross(p - creat, burst - creat)) > 1e-3f) straight = false;
      farthest = std::max(farthest, glm::distance(p, creat));
    }
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_TRUE(Near(star->transform().Position(), c.target));
    if (c.target == creat) {  // out to the burst point and straight back
      EXPECT_TRUE(straight);
      // The burst point is sqrt(10), about 3.16, away. Positions are seen only once per frame, so
      // the sampled maximum may miss the turning point by a little.
      EXPECT_NEAR(farthest, glm::distance(burst, creat), 0.15f);
    }

    float largestPulse = 1.0f;
    for (int frame = 0; frame < 50; ++frame) {
      Frames(1);
      largestPulse = std::max(largestPulse, target.LocalScale().x);
    }
    EXPECT_GT(largestPulse, 1.3f);
  }
}

TEST_F(EffectTest, CurveMovesEndOnTheirEndPoint) {
  struct Case {
    std::string name;
    std::function<void(EffectManager&, std::array<glm::vec3, 2>, Transform&, std::function<void()>)> move;
  };
  const std::vector<Case> cases{
      {"path move",
       [](EffectManager& m, std::array<glm::vec3, 2> ends, Transform& mover, std::function<void()> cb) {
         m.Bezier_PathMove(ends, {2.0f, 6.0f, 0.0f}, mover, 0.6f, std::move(cb));
       }},
      {"routine",
       [](EffectManager& m, std::array<glm::vec3, 2> ends, Transform& mover, std::function<void()> cb) {
         Engine::StartRoutine(&m, m.Bezier_Move(ends, {2.0f, 6.0f, 0.0f}, mover, 0.6f, std::move(cb)));
       }},
  };
  const std::array<glm::vec3, 2> ends{glm::vec3(0.0f), glm::vec3(4.0f, 2.0f, 0.0f)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* mover = manager->PlayEffect(spark, ends[0]);
    int calls = 0;
    // Starts off the curve's end point, so a callback that never ran cannot pass. The position is
    // stored inside the callback because it must already be exact at that moment, not just when
    // the run is over.
    glm::vec3 atCall(-1.0f);
    c.move(*manager, ends, mover->transform(), [&] {
      ++calls;
      atCall = mover->transform().Position();
    });
    Run(0.3f);
    EXPECT_GT(glm::length(mover->transform().Position() - ends[0]), 0.5f);
    Run(0.9f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(atCall, ends[1], 1e-4f));
    EXPECT_FALSE(mover->ActiveSelf());
  }
}

TEST_F(EffectTest, NumberRollUpEndsShowingTheTargetOverAThousand) {
  struct Case {
    int64_t from, to;
    std::string shown;
  };
  // 16777217 has no float: a count run in floats would stop one short.
  const std::vector<Case> cases{{0, 500, "500/1000"}, {750, 120, "120/1000"}, {0, 16777217, "16777217/1000"}};
  auto* text = NewObject("Count").gameObject().AddComponent<Engine::UI::Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    manager->NumberRollUp(c.from, c.to, *text);
    Run(0.5f);
    const std::string midway = text->GetText();
    ASSERT_NE(midway.find("/1000"), std::string::npos);
    // atoll stops at the slash, so "250/1000" reads as 250.
    const int64_t shown = std::atoll(midway.c_str());
    // The second case counts down from 750 to 120, so the bounds are ordered here instead of
    // taking from as the lower one.
    EXPECT_GE(shown, std::min(c.from, c.to));
    EXPECT_LE(shown, std::max(c.from, c.to));
    Run(0.7f);
    EXPECT_EQ(text->GetText(), c.shown);
  }
}

}  // namespace
}  // namespace Kestrune::Effect::Testing
