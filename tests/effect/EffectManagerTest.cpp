/*
 * Plays effects through the effect manager and checks where each copy lands, when it goes back to
 * the pool and whether it asks for full-rate rendering. Each test plays copies of a template,
 * either the fixture's own or one looked up by name, then steps game time and looks at the
 * returned object. Pointer equality is the main evidence of pooling: a later play must hand back
 * the very object that was despawned or preloaded. Waits are checked a few frames before and after
 * their end, so frame rounding can't decide a result.
 */
#include <functional>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "effect/AutoDespawn.h"
#include "effect/BezierAnim.h"
#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace Kestrune::Effect::Testing {
namespace {

TEST_F(EffectTest, PlacesTheCopyAtALocalOffsetOrAWorldPositionUnderAMovedParent) {
  // The template's own 45 degrees must not reach the copy, whose local rotation is expected to be
  // zero below.
  spark.transform().SetLocalRotation(Engine::Euler({0.0f, 0.0f, 45.0f}));
  Transform& parent = NewObject("Board", {10.0f, 20.0f, 0.0f});
  parent.SetLocalRotation(Engine::Euler({0.0f, 0.0f, 90.0f}));
  // With the parent at (10, 20) turned 90 degrees, the local offset (1, 2) becomes (-2, 1) and
  // lands at world (8, 21); as a world position it stays (1, 2).
  const glm::vec3 pos(1.0f, 2.0f, 0.0f);

  for (bool isLocal : {true, false}) {
    SCOPED_TRACE(isLocal ? "local" : "world");
    GameObject* go = manager->PlayEffect(spark, pos, &parent, isLocal);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().Parent(), &parent);
    EXPECT_TRUE(Near(go->transform().Position(), isLocal ? parent.TransformPoint(pos) : pos));
    if (isLocal) {
      EXPECT_TRUE(Near(go->transform().LocalPosition(), pos));
    }
    EXPECT_TRUE(Near(go->transform().LocalEulerAngles(), glm::vec3(0.0f)));
    // The next pass can receive this same copy, so its placement also has to replace what this
    // pass left on it.
    manager->DeSpawn(*go);
  }
}

TEST_F(EffectTest, NamedTemplateIsCachedAndItsCopyReusedAfterDeSpawn) {
  GameObject* first = manager->PlayEffect("Effect/Eff_Coin", {1.0f, 1.0f, 0.0f});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager->effectTemplates.count("Effect/Eff_Coin"), 1u);
  manager->DeSpawn(*first);
  EXPECT_FALSE(first->ActiveSelf());

  GameObject* again = manager->PlayEffect("Effect/Eff_Coin", {5.0f, 6.0f, 0.0f});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_TRUE(Near(again->transform().Position(), {5.0f, 6.0f, 0.0f}));
}

TEST_F(EffectTest, UnknownEffectNameGivesNothingAndIsNotCached) {
  Engine::Log::Capture log;
  // The capture above has to exist before this call, or the logged name would be missed.
  EXPECT_EQ(manager->PlayEffect("Effect/Nope", glm::vec3(0.0f)), nullptr);
  EXPECT_EQ(manager->effectTemplates.count("Effect/Nope"), 0u);
  EXPECT_TRUE(log.Contains("Effect/Nope"));
}

TEST_F(EffectTest, PreLoadLeavesAnIdleCopyForTheFirstPlay) {
  manager->PreLoadEffects = {"Effect/Eff_Star"};
  manager->PreLoad();
  // The idle copy hangs under the manager itself, and the assertion guards the GetChild(0) that
  // follows.
  ASSERT_EQ(manager->transform().ChildCount(), 1);
  GameObject& idle = manager->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(idle.ActiveSelf());
  EXPECT_EQ(manager->PlayEffect("Effect/Eff_Star", glm::vec3(0.0f)), &idle);
}

// ---- [AutoDespawn] ----

class AutoDespawnTest : public EffectTest {
 protected:
  // Set on the template before a test plays it, so the copies start out with a one second wait.
  AutoDespawnTest() { spark.AddComponent<AutoDespawn>()->destroyTime = 1.0f; }
};

TEST_F(AutoDespawnTest, CopyGoesBackToThePoolAfterItsTimeOfGameTime) {
  GameObject* go = manager->PlayEffect(spark, glm::vec3(0.0f));
  Run(0.95f);
  EXPECT_TRUE(go->ActiveSelf());
  Run(0.1f);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(manager->PlayEffect(spark, glm::vec3(0.0f)), go);  // idle in the pool, not destroyed
}

TEST_F(AutoDespawnTest, CopyStaysWhileTheGameIsPaused) {
  GameObject* go = manager->PlayEffect(spark, glm::vec3(0.0f));
  // A wait counted in real or unscaled time would run out during these 300 frames; the full second
  // must still be ahead once the scale is back at 1.
  Engine::Time::SetTimeScale(0.0f);
  Run(3.0f);
  EXPECT_TRUE(go->ActiveSelf());
  Engine::Time::SetTimeScale(1.0f);
  Run(1.05f);
  EXPECT_FALSE(go->ActiveSelf());
}

// The wait of an earlier play must neither take back an idle copy (the pool would destroy a copy it
// did not hand out) nor cut the next play short.
TEST_F(AutoDespawnTest, AnEarlyReturnForgetsItsWait) {
  GameObject* go = manager->PlayEffect(spark, glm::vec3(0.0f));
  Run(0.5f);
  manager->DeSpawn(*go);
  Run(0.7f);  // past the first play's second
  ASSERT_EQ(manager->PlayEffect(spark, glm::vec3(0.0f)), go);
  // A wait that had only been suspended while the copy was idle would have half a second left and
  // would end this play before the check.
  Run(0.95f);
  EXPECT_TRUE(go->ActiveSelf());
  Run(0.1f);
  EXPECT_FALSE(go->ActiveSelf());
}

// ---- [Render on demand] ----

TEST_F(EffectTest, EveryEffectAsksForFullRateRendering) {
  Transform& target = NewObject("Counter", {3.0f, 4.0f, 0.0f});
  Transform& mover = manager->PlayEffect(spark, glm::vec3(0.0f))->transform();
  auto* text = NewObject("Text").gameObject().AddComponent<Engine::UI::Text>();
  const std::array<glm::vec3, 2> ends{glm::vec3(0.0f), glm::vec3(1.0f)};

  const std::vector<std::pair<std::string, std::function<void()>>> effects{
      {"PlayEffect", [&] { manager->PlayEffect(spark, glm::vec3(0.0f)); }},
      {"PlayEffect by name", [&] { manager->PlayEffect("Effect/Eff_Star", glm::vec3(0.0f)); }},
      {"StartEffect", [&] { manager->StartEffect(glm::vec3(0.0f), target, nullptr, 0.5f); }},
      {"Bezier_PathMove", [&] { manager->Bezier_PathMove(ends, glm::vec3(2.0f), mover, 0.5f); }},
      {"Bezier_Move",
       [&] { Engine::StartRoutine(manager, manager->Bezier_Move(ends, glm::vec3(2.0f), mover, 0.5f)); }},
      {"StarCollect", [&] { manager->StarCollect(2, glm::vec3(0.0f), target, nullptr, 0.5f, true, 0.2f, 1, 1); }},
      {"CoinCollect", [&] { manager->CoinCollect(2, glm::vec3(0.0f), target, nullptr, 0.5f, {}, 0.2f, 1, 1); }},
      {"HeartCollect", [&] { manager->HeartCollect(2, glm::vec3(0.0f), target, 0.5f, {}, 0.2f, 1, 1); }},
      {"CoinDisperseFly", [&] { manager->CoinDisperseFly(2, glm::vec3(0.0f), target, true, 1, 1, 1, 1); }},
      {"NumberRollUp", [&] { manager->NumberRollUp(0, 10, *text); }},
      {"DoBezierAnim",
       [&] { BezierAnim::DoBezierAnim(mover, glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(2.0f), 0.5f,
                                      Engine::Ease::Linear); }},
  };
  for (const auto& [name, play] : effects) {
    SCOPED_TRACE(name);
    // Puts the interval back to 3 before each entry, since the request of the entry before would
    // otherwise leave it at 1 and hide one that asks for nothing.
    system.HoldDemandRendering(3);
    ASSERT_EQ(system.RenderFrameInterval(), 3);
    play();
    // Read without stepping a frame, so the request has to be made within the call itself.
    EXPECT_EQ(system.RenderFrameInterval(), 1);
  }

  Engine::DestroyImmediate(clientObject);  // toys and tests play effects without a client too
  EXPECT_NE(manager->PlayEffect(spark, glm::vec3(0.0f)), nullptr);
}

}  // namespace
}  // namespace Kestrune::Effect::Testing
