/*
 * Drives tweens through hand-counted frames and compares the values they write, the state of their
 * handles and the order of their callbacks with results worked out by hand. A typical test starts
 * tweens on a transform or a Box, advances them with Frames (0.1 s per frame on both clocks unless
 * told otherwise), then reads the target back. Wherever a value is checked partway, the ease is
 * linear, so progress equals elapsed time divided by duration. Callbacks report through the
 * fixture's log or local counters, so a test that clears the log does so to ignore what came
 * earlier. All tests share one manager instance, which the fixture resets before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "TweenTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// In each case frames * dt equals the duration on paper, but repeated float steps need not sum to
// it exactly. The tween must still be playing one frame before the end and finished on the last
// one, so a rounding error may neither end it early nor cost an extra frame.
TEST_F(TweenTest, MoveEndsExactlyOnItsLastFrameWithoutOvershooting) {
  struct Case {
    float duration;
    float dt;
    int frames;
  };
  const Case cases[] = {{1.0f, 0.1f, 10}, {1.0f, 1.0f / 60.0f, 60}, {0.7f, 0.1f, 7}, {2.5f, 0.02f, 125},
                        {0.3f, 0.1f, 3}};
  // The axes differ in direction and distance: x and z rise while y falls, so the checks below
  // cannot assume that the end is the larger value.
  const glm::vec3 start(0.1f, 3.0f, -2.0f);
  const glm::vec3 end(0.3f, -7.7f, 1.0f / 3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    Transform& t = NewTransform();
    t.SetLocalPosition(start);
    int completions = 0;
    Tween move = DOLocalMove(t, end, c.duration).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    glm::vec3 previous = start;
    for (int frame = 1; frame < c.frames; ++frame) {
      Frames(1, c.dt);
      const glm::vec3 p = t.LocalPosition();
      // The first check compares the remaining distance with that of the previous frame, with 1e-6
      // of slack for rounding. The other two keep the value inside the range spanned by start and
      // end, whichever is larger.
      for (int axis = 0; axis < 3; ++axis) {
        // Monotone toward the end and never past it.
        EXPECT_LE(std::fabs(end[axis] - p[axis]), std::fabs(end[axis] - previous[axis]) + 1e-6f);
        EXPECT_GE(std::min(p[axis], end[axis]), std::min(start[axis], end[axis]));
        EXPECT_LE(std::max(p[axis], end[axis]) - 0.0f, std::max(start[axis], end[axis]));
      }
      previous = p;
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(move.IsPlaying());
    Frames(1, c.dt);
    // Compared exactly, not nearly: the last frame has to land on the end value itself, without
    // interpolation error.
    EXPECT_EQ(t.LocalPosition(), end);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheDelayEnds) {
  Transform& t = NewTransform();
  // The callback records the clock in tenths of a second. Frame advances the clock before it
  // updates the manager, so the fifth frame is logged as 5.
  Tween move = DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    log.push_back("start at " + std::to_string(int(std::lround(clock * 10))));
  });
  Frames(3);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  t.SetLocalPosition({6.0f, 0.0f, 0.0f});  // moved by someone else while the tween waits
  Frames(2);
  EXPECT_EQ(log, std::vector<std::string>{"start at 5"});
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 6.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 8.0f);  // halfway from 6, not from 0
  // Elapsed leaves out the delay: 1.0 s has passed since creation, 0.5 s of it in the tween
  // proper.
  EXPECT_FLOAT_EQ(move.Elapsed(), 0.5f);
  Frames(5);
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
  EXPECT_FALSE(move.IsActive());
}

// Each loop lasts 1 s and is sampled every 0.5 s, so every second sample falls on a loop boundary.
// Incremental starts each loop where the last one ended, giving 10, 20 and 30. Restart shows 0 at
// the inner boundary but stays on 10 at the final one, because no loop follows.
TEST_F(TweenTest, LoopsRestartYoyoOrIncrement) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // after every 0.5 s
  };
  const Case cases[] = {
      {LoopType::Restart, 2, {5, 0, 5, 10}},  // the boundary frame shows the new loop's start
      {LoopType::Yoyo, 2, {5, 10, 5, 0}},
      {LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Box box;
    int steps = 0;
    int completions = 0;
    Tween tween = box.To(10.0f, 1.0f)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(tween.Duration(), float(c.loops));
    for (float expected : c.expected) {
      Frames(5);
      EXPECT_NEAR(box.value, expected, 1e-4f);
    }
    EXPECT_EQ(box.value, c.expected.back());
    // The last loop counts as a step as well, so two loops give two step callbacks and one
    // completion.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAndCompleteEndsTheLoopInProgress) {
  Box box;
  int steps = 0;
  Tween tween = box.To(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  EXPECT_TRUE(std::isinf(tween.Duration()));
  Frames(105);  // 10.5 s
  EXPECT_TRUE(tween.IsPlaying());
  // 10.5 s covers ten whole loops, numbered 0 to 9, and leaves loop 10 half done at 5.
  // Even-numbered yoyo loops run forwards.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(tween.CompletedLoops(), 10);
  EXPECT_NEAR(box.value, 5.0f, 1e-3f);
  tween.Complete();  // loop 10 runs forwards, so it ends on the end value
  EXPECT_EQ(box.value, 10.0f);
  EXPECT_EQ(steps, 11);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesWait) {
  Box scaled, unscaled;
  bool scaledStarted = false;
  bool called = false;
  scaled.To(1.0f, 1.0f).OnStart([&] { scaledStarted = true; });
  // SetUpdate(true) puts the tween on the unscaled clock, as the last argument of DelayedCall does
  // below. The five frames then give it 0.5 s while the scaled clock stands still.
  unscaled.To(1.0f, 1.0f).SetUpdate(true);
  DelayedCall(0.5f, [&] { called = true; }, true);
  for (int i = 0; i < 5; ++i) Frame(0.0f, 0.1f);
  EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
  EXPECT_TRUE(called);
  EXPECT_EQ(scaled.value, 0.0f);
  // A frame with no scaled time must not even start a scaled tween, so its OnStart is still
  // pending here.
  EXPECT_FALSE(scaledStarted);
  Frame(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(scaled.value, 0.1f);
}

TEST_F(TweenTest, OwnTimeScaleSpeedsHoldsOrSlowsOneTweenAndItsLoopsMidRun) {
  Box fast, held, plain;
  int loops = 0;
  Tween looping = fast.To(1.0f, 1.0f).SetLoops(-1).SetTimeScale(2.0f).OnStepComplete([&] { ++loops; });
  Tween stopped = held.To(1.0f, 1.0f).SetTimeScale(0.0f);
  plain.To(1.0f, 1.0f);
  Frames(4);  // 0.4 s of game time
  EXPECT_NEAR(fast.value, 0.8f, 1e-4f);
  EXPECT_EQ(held.value, 0.0f);
  EXPECT_NEAR(plain.value, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(looping.TimeScale(), 2.0f);

  // Changed mid-run, it takes effect from the next frame on, without a jump.
  looping.SetTimeScale(0.5f);
  stopped.SetTimeScale(-3.0f);  // a negative scale holds rather than running it backwards
  Frames(2);
  // 0.2 s at half speed adds 0.1 to the 0.8 already reached. Applying the new scale to the whole
  // 0.6 s would give 0.3 instead, which is the jump being ruled out.
  EXPECT_NEAR(fast.value, 0.9f, 1e-4f);
  EXPECT_EQ(held.value, 0.0f);
  Frames(4);  // 0.2 more of its time: past the end of the first loop
  EXPECT_EQ(loops, 1);
  EXPECT_NEAR(fast.value, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(Tween().TimeScale(), 1.0f);  // an empty handle answers the neutral scale
}

// Both variants are killed at 0.3 s. A plain kill leaves the box at 3 and runs only OnKill; a
// completing kill first writes the end value and runs OnComplete, then OnKill. The ten frames
// afterwards show that nothing more is written or called.
TEST_F(TweenTest, KillRunsOnKillAndOnlyWithCompleteTheEndAndOnComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    log.clear();
    Box box;
    Tween tween = box.To(10.0f, 1.0f)
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    Frames(3);
    tween.Kill(complete);
    EXPECT_FALSE(tween.IsActive());
    Frames(10);
    if (complete) {
      EXPECT_EQ(box.value, 10.0f);
      EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    } else {
      EXPECT_FLOAT_EQ(box.value, 3.0f);
      EXPECT_EQ(log, std::vector<std::string>{"kill"});
    }
  }
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutTouchingItOrRunningCallbacks) {
  GameObject* doomed = GameObject::Create("Doomed");
  Transform& kept = NewTransform("Kept");
  Tween move = DOMove(doomed->transform(), {10, 0, 0}, 1.0f)
                   .OnUpdate([&] { log.push_back("update"); })
                   .OnComplete([&] { log.push_back("complete"); })
                   .OnKill([&] { log.push_back("kill"); });
  Box box;
  // The box outlives the object, so only SetTarget ties this tween to it. The write counter then
  // shows whether the tween stopped.
  Tween property = box.To(1.0f, 1.0f).SetTarget(doomed);
  Sequence sequence = NewSequence()
                          .Append(DOMove(doomed->transform(), {5, 0, 0}, 0.5f))
                          .Join(DOMove(kept, {5, 0, 0}, 0.5f))
                          .AppendCallback([&] { log.push_back("sequence callback"); });
  Frames(2);
  EXPECT_TRUE(Tweens().IsTweening(&doomed->transform()));
  // Drops the update entries of the first two frames, so whatever is logged from here on happened
  // after the object was destroyed. OnKill is expected to stay silent too.
  log.clear();
  DestroyImmediate(doomed);  // freed now: any later write through the tween is a use after free
  const int writes = box.writes;
  Frames(10);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(property.IsActive());
  EXPECT_EQ(box.writes, writes);
  // The sequence goes on with what is left.
  EXPECT_EQ(kept.Position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(log, std::vector<std::string>{"sequence callback"});
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ClearOnSceneUnloadKeepsLiveTargetsAndUntargetedTweensUnlessSceneBound) {
  GameObject* survivor = GameObject::Create("Survivor");
  GameObject* casualty = GameObject::Create("Casualty");
  Tween ofSurvivor = DOMove(survivor->transform(), {1, 0, 0}, 1.0f);
  Tween ofCasualty = DOMove(casualty->transform(), {1, 0, 0}, 1.0f);
  Tween global = DelayedCall(1.0f, [&] { log.push_back("global"); });
  // Has no target, like the global call above, so SetSceneBound alone decides that Clear removes
  // it. Clear does so without running OnKill: the final log holds neither of its entries.
  Tween sceneBound = DelayedCall(1.0f, [&] { log.push_back("scene"); })
                         .SetSceneBound()
                         .OnKill([&] { log.push_back("scene killed"); });
  DestroyImmediate(casualty);
  Tweens().Clear();
  EXPECT_TRUE(ofSurvivor.IsActive());
  EXPECT_FALSE(ofCasualty.IsActive());
  EXPECT_TRUE(global.IsActive());
  EXPECT_FALSE(sceneBound.IsActive());
  Frames(10);
  EXPECT_EQ(log, std::vector<std::string>{"global"});
}

TEST_F(TweenTest, KillByTargetOrIdReachesIntoSequences) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  Sequence sequence = NewSequence()
                          .Append(DOLocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear))
                          .Join(DOLocalMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear));
  Box first, second;
  first.To(1.0f, 1.0f).SetId(3);
  second.To(1.0f, 1.0f).SetId("second");
  Frames(5);
  EXPECT_TRUE(Tweens().IsTweening(&a));
  // The count includes tweens nested in a sequence. Only the child moving a is removed; the
  // sequence keeps playing and still takes b to 10.
  EXPECT_EQ(DOKill(a), 1);
  EXPECT_FALSE(Tweens().IsTweening(&a));
  EXPECT_TRUE(Tweens().IsTweening(&b));
  // Ids may be numbers or strings. Passing true completes the tween as it is killed, so first
  // jumps to 1, while second stays at 0.5.
  EXPECT_EQ(Tweens().KillId(3, true), 1);
  EXPECT_EQ(first.value, 1.0f);
  EXPECT_EQ(Tweens().KillId("other"), 0);
  EXPECT_EQ(Tweens().KillId("second"), 1);
  Frames(5);
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 5.0f);  // left where it was killed
  EXPECT_EQ(b.LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(second.value, 0.5f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, PauseGotoAndRestart) {
  Box box;
  int completions = 0;
  Tween tween = box.To(10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Frames(2);
  tween.Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(box.value, 2.0f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Goto(0.75f);
  // Goto writes the value at once, without waiting for a frame, and leaves the tween paused.
  EXPECT_FLOAT_EQ(box.value, 7.5f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // 0.75 s plus 0.3 s runs past the 1 s end, so the value has to stop at 10.
  Frames(3);
  EXPECT_EQ(box.value, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(tween.IsActive());  // kept for a restart
  tween.Restart();
  EXPECT_EQ(box.value, 0.0f);
  Frames(10);
  EXPECT_EQ(box.value, 10.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RelativeFromAndSpeedBasedValues) {
  Transform& relative = NewTransform();
  relative.SetLocalPosition({1, 2, 3});
  DOLocalMove(relative, {1, 1, 1}, 1.0f).SetRelative();

  Transform& from = NewTransform();
  from.SetLocalPosition({4, 0, 0});
  // From swaps the direction: the tween runs from the given 0 to the 4 the object had, so it is at
  // 2 after half its time.
  DOLocalMove(from, {0, 0, 0}, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(from.LocalPosition(), glm::vec3(0, 0, 0));  // jumps to the given value at once

  Transform& speed = NewTransform();
  // With SetSpeedBased the 5 is units per second, not seconds: 10 units take 2 s, and 0.5 s covers
  // 2.5.
  Tween bySpeed = DOLocalMoveY(speed, 10.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear);

  Frames(5);
  EXPECT_FLOAT_EQ(from.LocalPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(speed.LocalPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(bySpeed.Duration(), 2.0f);
  Frames(15);
  EXPECT_EQ(relative.LocalPosition(), glm::vec3(2, 3, 4));
  EXPECT_EQ(from.LocalPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(speed.LocalPosition().y, 10.0f);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrCompleteTheirOwnTween) {
  Box looping;
  int steps = 0;
  Tween endless = looping.To(1.0f, 0.2f).SetLoops(-1);
  // The handle is assigned before the callback is attached because the lambda captures that
  // variable by reference and acts on the tween through it. The two blocks below do the same.
  endless.OnStepComplete([&] {
    if (++steps == 2) endless.Kill();
  });

  Box restarting;
  int rounds = 0;
  Tween again = restarting.To(1.0f, 0.5f).SetAutoKill(false);
  again.OnComplete([&] {
    // Restarts after rounds one and two only. The third completion is left alone, so the tween
    // ends complete but, without auto-kill, still usable.
    if (++rounds < 3) again.Restart();
  });

  Box completing;
  Tween early = completing.To(1.0f, 1.0f);
  early.OnUpdate([&] {
    if (completing.value > 0.25f) early.Complete();
  });

  Tween made;
  // The inner call has no delay at all, yet it must not run within the update that creates it.
  DelayedCall(0.1f, [&] { made = DelayedCall(0.0f, [&] { log.push_back("made"); }); });

  Frames(1);  // a tween made by a callback waits for the next frame
  EXPECT_TRUE(log.empty());
  Frames(29);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(rounds, 3);
  EXPECT_TRUE(again.IsComplete());
  EXPECT_EQ(completing.value, 1.0f);
  EXPECT_FALSE(early.IsActive());
  EXPECT_EQ(log, std::vector<std::string>{"made"});
}

TEST_F(TweenTest, HandlesOfEndedTweensAreHarmless) {
  Tween none;
  Box box;
  Tween ended = box.To(1.0f, 0.1f);
  Frames(2);
  // Covers a handle that never had a tween and one whose tween has finished. Setters must still
  // chain and controls must do nothing: a working Restart or Goto would move the box off 1, and a
  // working OnComplete would log "late".
  for (Tween* handle : {&none, &ended}) {
    EXPECT_FALSE(handle->IsActive());
    EXPECT_FALSE(handle->IsPlaying());
    EXPECT_FALSE(*handle);
    handle->SetLoops(3).SetEase(Ease::OutBack).OnComplete([&] { log.push_back("late"); });
    handle->Restart();
    handle->Complete();
    handle->Goto(0.5f);
    handle->Kill(true);
    EXPECT_EQ(handle->Elapsed(), 0.0f);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(box.value, 1.0f);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
