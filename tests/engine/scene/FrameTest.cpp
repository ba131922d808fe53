/*
 * Checks the order of work within a frame and how elapsed time turns into fixed steps. Hooks, a
 * recording component and a routine write their names into one journal, which is compared with the
 * expected sequence. The timing tests drive the runtime with chosen frame lengths and count the
 * FixedUpdate calls.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// Journals every phase of the frame, with the hook lists other layers use.
class FrameTest : public SceneTest {
 protected:
  // The handles are stored in the order the destructor removes them by index, so change both
  // together.
  FrameTest() {
    hooks = {FrameHooks::OnModuleUpdate().Add([this] { journal.push_back("modules"); }),
             FrameHooks::OnFixedStep().Add([this] { journal.push_back("physics"); }),
             FrameHooks::OnTweenUpdate().Add([this] { journal.push_back("tweens"); }),
             FrameHooks::OnRender().Add([this] { journal.push_back("render"); })};
  }
  // The hook lists are reached through static functions and the hooks capture this fixture, so one
  // left behind would write into a destroyed journal.
  ~FrameTest() override {
    FrameHooks::OnModuleUpdate().Remove(hooks[0]);
    FrameHooks::OnFixedStep().Remove(hooks[1]);
    FrameHooks::OnTweenUpdate().Remove(hooks[2]);
    FrameHooks::OnRender().Remove(hooks[3]);
  }
  std::vector<HookList<>::Handle> hooks;
};

class FixedCounter : public Component {
 public:
  int steps = 0;
  float deltaInFixed = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    // Sampled inside the step, because DeltaTime reads differently there than after the frame.
    deltaInFixed = Time::DeltaTime();
  }
};

TEST_F(FrameTest, PhasesRunInFrameOrder) {
  GameObject* toy = GameObject::Create("Toy");
  toy->AddComponent<Recorder>(&journal, "toy");
  // Kept in a named variable because a coroutine reaches its captures through the lambda object,
  // which must still exist whenever the routine resumes.
  auto tick = [this]() -> Routine {
    while (true) {
      co_await NextFrame();
      journal.push_back("routine");
    }
  };
  StartRoutine(toy, tick());
  // Gets start-up work and the routine's first wait out of the way, so the next frame shows the
  // steady order.
  Frames(1);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (Journal{"modules", "toy.Update", "toy.FixedUpdate", "physics", "routine", "tweens",
                              "toy.LateUpdate", "render"}));

  journal.clear();
  Destroy(toy, 0.02f);  // due in the routines of the next frame; gone before it is drawn
  Frames(1);
  // The routine still runs, but LateUpdate is absent: the toy goes after the tweens and before
  // that phase.
  EXPECT_EQ(journal, (Journal{"modules", "toy.Update", "toy.FixedUpdate", "physics", "routine", "tweens",
                              "toy.OnDisable", "toy.OnDestroy", "render"}));
}

TEST_F(FrameTest, ALongFrameRunsABoundedNumberOfFixedSteps) {
  // Turns off the fixed frame length so that the values given to Step count.
  runtime.SetFixedTimeStep(std::nullopt);
  auto* counter = GameObject::Create("Body")->AddComponent<FixedCounter>();
  runtime.Step(1.0f);  // a hitch: only a third of a second of game time happens
  // The frame is cut to 1/3 second, which holds 16 steps of 0.02 and leaves about 0.0133.
  EXPECT_EQ(counter->steps, 16);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(counter->deltaInFixed, Time::FixedDeltaTime());

  runtime.Step(0.02f);  // the remainder carries over
  // 0.0133 + 0.02 gives one step and leaves 0.0133 again. The next two frames of 1/60 give one
  // step each.
  EXPECT_EQ(counter->steps, 17);
  runtime.Step(1.0f / 60.0f);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(counter->steps, 19);
  EXPECT_NEAR(Time::TimeSinceStart(), 1.0f / 3.0f + 0.02f + 2.0f / 60.0f, 1e-5f);
  // Real time keeps the whole second that game time cut short.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.02f + 2.0f / 60.0f, 1e-5f);
}

TEST_F(FrameTest, FixedTimeStepModeAdvancesTheSameEveryFrameAndScalesGameTime) {
  runtime.SetFixedTimeStep(0.1f);
  auto* counter = GameObject::Create("Body")->AddComponent<FixedCounter>();
  runtime.Step(7.0f);  // what it is given does not matter
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_EQ(counter->steps, 5);

  Time::SetTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  // Two frames of 0.1 at half speed add 0.1 seconds of game time, or five more steps.
  EXPECT_EQ(counter->steps, 10);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.2f, 1e-5f);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.3f, 1e-5f);
  EXPECT_EQ(Time::FrameCount(), 3);

  Time::SetTimeScale(0.0f);
  Frames(3);
  EXPECT_EQ(counter->steps, 10) << "physics stands still while paused";
  Time::SetTimeScale(-1.0f);
  // A negative scale is held at zero, so game time cannot run backwards.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
