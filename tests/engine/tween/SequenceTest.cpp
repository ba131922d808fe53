/*
 * Builds sequences from tweens, intervals and callbacks, then plays them in fixed steps through
 * the fixture's manager. Callbacks write to the fixture's log, mostly with the clock time, so one
 * comparison checks both the order and the moment of each call. Transform and Box values show
 * where the items stood in between. A sequence has to be put together before its first frame,
 * since later additions are refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "TweenTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

class SequenceTest : public TweenTest {
 protected:
  // Logs "name@time" (tenths of a second) when called.
  std::function<void()> Note(std::string name) {
    // The clock is read when the callback runs, not when it is made. Rounding absorbs the drift of
    // summed 0.1f steps, so the fifteenth frame logs as 15.
    return [this, name] { log.push_back(name + "@" + std::to_string(std::lround(clock * 10))); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksKeepTheirPlacesOnTheTimeline) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  Sequence sequence = NewSequence();
  // Append goes at the end, Join beside the last appended item and Insert at a fixed time. The
  // first move covers 0 to 1 s and its join 0 to 0.5; the interval runs to 1.5, where the callback
  // sits, and the second move covers 1.5 to 2.5. The insert covers 0.2 to 0.7 and does not move
  // the end.
  sequence.Append(DOLocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("a")))
      .Join(DOLocalMoveY(a, 5.0f, 0.5f).OnStart(Note("join")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Insert(0.2f, DOLocalMoveX(b, 1.0f, 0.5f).OnStart(Note("insert")))
      .Append(DOLocalMoveX(a, 20.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("second")))
      .InsertCallback(0.0f, Note("first callback"))
      .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  Frames(20);
  // The second move starts where the first one ended, not where A was when the sequence was built.
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 15.0f);
  EXPECT_EQ(a.LocalPosition().y, 5.0f);
  EXPECT_EQ(b.LocalPosition().x, 1.0f);
  Frames(5);
  EXPECT_EQ(a.LocalPosition().x, 20.0f);
  // Items placed at 0 run in the first frame, when the clock already reads 0.1 s, hence "@1".
  // Items at the same time run in the order they were added, so "first callback" follows the two
  // moves although it was inserted at 0.
  EXPECT_EQ(log, (std::vector<std::string>{"a@1", "join@1", "first callback@1", "insert@2", "callback@15",
                                           "second@15", "done@25"}));
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
  // The callback starts out at 0, Prepend pushes it to 0.3 and PrependInterval to 0.5. The delayed
  // call now spans 0.2 to 0.5 and fires at its end, so both land on 0.5 s with the prepended one
  // first.
  Sequence sequence = NewSequence()
                          .AppendCallback(Note("callback"))
                          .Prepend(DelayedCall(0.3f, Note("prepended")))
                          .PrependInterval(0.2f);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  Frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"prepended@5", "callback@5"}));
}

TEST_F(SequenceTest, KilledSequenceSkipsPendingCallbacksAndCompletedOneRunsThemInOrder) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    log.clear();
    Transform& t = NewTransform();
    // The callbacks sit at 0.5, 1.0 and 1.5 s. The kill comes at 0.6 s, so "a" alone has run by
    // then.
    Sequence sequence = NewSequence()
                            .InsertCallback(0.5f, [&] { log.push_back("a"); })
                            .Append(DOLocalMoveX(t, 3.0f, 1.0f))
                            .InsertCallback(1.0f, [&] { log.push_back("b"); })
                            .AppendInterval(0.5f)
                            .AppendCallback([&] { log.push_back("c"); });
    sequence.OnComplete([&] { log.push_back("done"); });
    Frames(6);
    sequence.Kill(complete);
    // Runs well past the sequence's end, so a callback that outlived the kill would show in the
    // log.
    Frames(20);
    if (complete) {
      EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "done"}));
      EXPECT_EQ(t.LocalPosition().x, 3.0f);
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"a"});
      EXPECT_LT(t.LocalPosition().x, 3.0f);
    }
  }
}

TEST_F(SequenceTest, LoopsRestartOrPlayBackwardsThroughTheItems) {
  struct Case {
    LoopType type;
    float at2_5;  // x after 2.5 s of a 2 s sequence looped twice
    std::vector<std::string> log;
  };
  // At 2.5 s the second loop is 0.5 s old. Restart is halfway through the first move again, at 5,
  // while Yoyo is on its way back from 20, at 15. Yoyo passes "end" once, at the turn, and meets
  // "start" again as it finishes.
  const Case cases[] = {
      {LoopType::Restart, 5.0f, {"start@1", "end@20", "start@20", "end@40"}},
      {LoopType::Yoyo, 15.0f, {"start@1", "end@20", "start@40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    log.clear();
    // Logged times count from zero in each case.
    clock = 0;
    Transform& t = NewTransform();
    Sequence sequence = NewSequence()
                            .AppendCallback(Note("start"))
                            .Append(DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear))
                            .Append(DOLocalMoveX(t, 20.0f, 1.0f).SetEase(Ease::Linear))
                            .AppendCallback(Note("end"));
    sequence.SetLoops(2, c.type);
    Frames(25);
    EXPECT_NEAR(t.LocalPosition().x, c.at2_5, 1e-4f);
    Frames(15);
    EXPECT_EQ(t.LocalPosition().x, c.type == LoopType::Yoyo ? 0.0f : 20.0f);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(sequence.IsActive());
  }
}

TEST_F(SequenceTest, NestedSequencesAndTheSequenceEasePlayOnTheParentsClock) {
  Transform& t = NewTransform();
  Sequence inner = NewSequence()
                       .Append(DOLocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                       .Append(DOLocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  // The inner sequence fills 0.5 to 1.5 s of the outer one. After ten frames it is 0.5 s in, with
  // its first move just done, so x is 1.
  Sequence outer = NewSequence().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
  outer.SetUpdate(true);
  for (int i = 0; i < 10; ++i) Frame(0.0f, 0.1f);  // the game is paused; the overlay still animates
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
  for (int i = 0; i < 5; ++i) Frame(0.0f, 0.1f);
  EXPECT_EQ(t.LocalPosition().x, 2.0f);
  // Note reads the scaled clock, which stood still throughout.
  EXPECT_EQ(log, std::vector<std::string>{"outer@0"});

  Box box;
  NewSequence().Append(box.To(1.0f, 1.0f)).SetEase(Ease::InQuad);
  Frames(5);
  EXPECT_NEAR(box.value, 0.25f, 1e-5f);  // the whole timeline is eased, not each item
}

TEST_F(SequenceTest, SequencesTakeItemsOnlyBeforeTheyStart) {
  Log::Capture capture;
  Box box;
  Sequence sequence = NewSequence().Append(box.To(1.0f, 1.0f));
  // Lasts long enough to be still running when it is offered to another sequence below.
  Tween running = DelayedCall(1.0f, [] {});
  Frames(1);
  sequence.Append(DelayedCall(0.5f, [] {}));
  NewSequence().Append(running).Append(sequence);  // a started tween, a started sequence
  Sequence self = NewSequence();
  self.Append(self);
  // One line for each refused Append: the late item, the running tween, the started sequence and
  // the sequence added to itself. A refusal leaves both sides as they were, as the checks below
  // show.
  EXPECT_EQ(capture.Lines().size(), 4u);
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  EXPECT_TRUE(running.IsActive());
  Frames(10);
  EXPECT_EQ(box.value, 1.0f);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
