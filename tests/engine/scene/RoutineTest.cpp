/*
 * Checks how routines wait, resume, nest and end. StartRoutine runs a routine up to its first
 * wait, and stepping frames then resumes it when that wait is over. The tests follow progress
 * through the journal or through counters passed in by pointer. A routine lives no longer than its
 * owner, and stopping it or destroying the owner frees its frame along with its locals.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

class RoutineTest : public SceneTest {
 protected:
  // Replaces the base fixture's step with a quarter second, which floats hold exactly, so four
  // frames add up to exactly one second. The owner below can be created in its initializer because
  // the base class has already built the runtime.
  RoutineTest() { runtime.SetFixedTimeStep(0.25f); }
  GameObject* owner = GameObject::Create("Owner");
};

// The wait and the name are taken by value so that they live in the routine's own frame.
// References to the caller's temporaries would dangle after the first suspension.
Routine Awaiting(Wait wait, Journal* journal, std::string name) {
  journal->push_back(name + " begins");
  co_await std::move(wait);
  journal->push_back(name + " ends");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndUnscaledOnesRunOn) {
  Time::SetTimeScale(0.0f);  // the pause window
  StartRoutine(owner, Awaiting(Seconds(1.0f), &journal, "scaled"));
  StartRoutine(owner, Awaiting(SecondsRealtime(1.0f), &journal, "realtime"));
  StartRoutine(owner, Awaiting(Delay(750), &journal, "delay"));
  EXPECT_EQ(journal, (Journal{"scaled begins", "realtime begins", "delay begins"})) << "each runs to its first wait";

  // Three frames make 0.75 s of real time, which ends the 750 ms delay. The fourth completes the
  // realtime second. Three begins and two ends give the five entries checked below.
  Frames(3);
  EXPECT_EQ(journal.back(), "delay ends");
  Frames(1);
  EXPECT_EQ(journal.back(), "realtime ends");
  Frames(8);
  EXPECT_EQ(journal.size(), 5u) << "one second of game time never passed";

  // At double speed each 0.25 s frame adds 0.5 s of game time, so the scaled second needs two
  // frames.
  Time::SetTimeScale(2.0f);
  Frames(1);
  EXPECT_EQ(journal.size(), 5u);
  Frames(1);
  EXPECT_EQ(journal.back(), "scaled ends");
}

TEST_F(RoutineTest, EveryWaitLastsIntoALaterFrame) {
  int64_t resumedIn = 0;
  // A lambda routine reads its captures through the lambda object, which therefore has to outlive
  // the routine. That is why it is declared outside the loop.
  auto resumed = [&](Wait wait) -> Routine {
    co_await std::move(wait);
    resumedIn = Time::FrameCount();
  };
  bool ready = true;
  const struct {
    const char* name;
    std::function<Wait()> wait;
  } cases[] = {{"NextFrame", [] { return NextFrame(); }},
               {"Seconds(0)", [] { return Seconds(0.0f); }},
               {"Until(already true)", [&] { return Until([&] { return ready; }); }}};
  for (const auto& c : cases) {
    // Zero in resumedIn means not resumed yet. Running a frame first keeps the frame count away
    // from zero, so an immediate resume would be noticed.
    Frames(1);
    StartRoutine(owner, resumed(c.wait()));
    EXPECT_EQ(resumedIn, 0) << c.name;
    const int64_t startedIn = Time::FrameCount();
    Frames(1);
    EXPECT_EQ(resumedIn, startedIn + 1) << c.name;
    resumedIn = 0;
  }
}

TEST_F(RoutineTest, UntilIsCheckedOnceAFrame) {
  int checks = 0;
  bool open = false;
  StartRoutine(owner, Awaiting(Until([&] {
                             ++checks;
                             return open;
                           }),
                           &journal, "until"));
  Frames(3);
  // Starting the routine does not evaluate the condition, so three frames make three checks. The
  // fourth check succeeds, and the last frame adds none.
  EXPECT_EQ(checks, 3);
  open = true;
  Frames(2);
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(journal.back(), "until ends");
}

// Counts how many routine frames are alive: a local of each routine.
struct Alive {
  explicit Alive(int* count) : count_(count) { ++*count_; }
  ~Alive() { --*count_; }
  int* count_;
};

Routine Blink(int* alive, int* blinks) {
  // The loop never returns, so this guard is released only when the suspended routine is
  // destroyed. That makes the count a measure of freed frames.
  Alive guard(alive);
  while (true) {
    ++*blinks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndAreFreed) {
  int alive = 0;
  int blinks = 0;
  GameObject* lamp = GameObject::Create("Lamp");
  auto* recorder = lamp->AddComponent<Recorder>(&journal, "lamp");
  StartRoutine(lamp, Blink(&alive, &blinks));
  StartRoutine(recorder, Blink(&alive, &blinks));
  bool called = false;
  Delay(lamp, 1000, [&] { called = true; });
  EXPECT_EQ(alive, 2);

  Destroy(lamp);
  Frames(1);  // resumed in this frame's routine phase, then the owner goes at its end
  // Two blinks come from starting the routines and two from the frame in which the lamp dies.
  // Unlike updates, routines still resume in that frame.
  EXPECT_EQ(blinks, 4);
  EXPECT_EQ(alive, 0) << "the frames are freed with their owner";
  // With the frame before, this makes four frames or 1000 ms, enough for the delay to have fired
  // had its owner lived.
  Frames(3);
  EXPECT_EQ(blinks, 4);
  EXPECT_FALSE(called) << "a delay dies with its owner";
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
  int alive = 0;
  int blinks = 0;
  const RoutineId first = StartRoutine(owner, Blink(&alive, &blinks));
  StartRoutine(owner, Blink(&alive, &blinks));
  GameObject* other = GameObject::Create("Other");
  StartRoutine(other, Blink(&alive, &blinks));

  // Stopping frees the routine at once, with no frame needed, so alive drops straight away.
  StopRoutine(first);
  EXPECT_EQ(alive, 2);
  StopRoutines(owner);
  EXPECT_EQ(alive, 1);
  Frames(2);
  EXPECT_EQ(blinks, 3 + 2) << "only the other owner's routine goes on";
  Log::Capture log;
  EXPECT_EQ(StartRoutine(nullptr, Blink(&alive, &blinks)), 0u);
  EXPECT_TRUE(log.Contains("needs an owner"));
  EXPECT_EQ(alive, 1) << "a routine that could not start never ran";
  StopRoutines(other);
  EXPECT_EQ(alive, 0);
}

Routine Step(Journal* journal, std::string name, bool fail) {
  journal->push_back(name + " begins");
  co_await NextFrame();
  if (fail) throw std::runtime_error(name + " broke");
  journal->push_back(name + " ends");
}

Routine Sequence(Journal* journal) {
  co_await Step(journal, "first", false);
  co_await Step(journal, "second", false);
  try {
    co_await Step(journal, "third", true);
  } catch (const std::exception& e) {
    journal->push_back(e.what());
  }
  // Nothing catches this exception inside Sequence, so it ends the whole routine and reaches the
  // log instead of the test.
  co_await Step(journal, "fourth", true);
  journal->push_back("not reached");
}

TEST_F(RoutineTest, AwaitedRoutinesRunInsideAndTheirExceptionsComeOut) {
  Log::Capture log;
  StartRoutine(owner, Sequence(&journal));
  Frames(5);
  EXPECT_EQ(journal, (Journal{"first begins", "first ends", "second begins", "second ends", "third begins",
                              "third broke", "fourth begins"}));
  EXPECT_TRUE(log.Contains("fourth broke"));
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
