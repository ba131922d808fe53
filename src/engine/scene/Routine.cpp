/*
 * Runs coroutines across frames on behalf of an owner object. Starting a routine hands it to the
 * scheduler, which resumes it until its first wait; the wait records in the task which coroutine
 * to resume and what it waits for. Tick later resumes the tasks whose wait is over, and Sweep
 * frees the ended ones. The public functions reach the scheduler through the current RuntimeState,
 * whose frame number and clocks decide when a wait is over.
 */
#include "engine/scene/Routine.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

namespace {

// Waits end a hair early rather than a frame late when frame times do not add up exactly in binary.
constexpr double kTimeTolerance = 1e-5;

void logFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(Format("[Routine] Ended by an exception: {0}", e.what()));
  } catch (...) {
    Log::Error("[Routine] Ended by an exception");
  }
}

// The callback lives in this coroutine's frame, so if the owner dies during the wait, the frame is
// freed and done goes uncalled.
Routine callLater(int milliseconds, std::function<void()> done) {
  co_await Delay(milliseconds);
  if (done) done();
}

}  // namespace

// ---- [Routine and waits] ----

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this test a self-move would destroy the very frame it is about to keep.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Passes the task down so that a wait inside the nested routine can find it, and the continuation
// back so that its end resumes the awaiting routine. Returning the handle starts the nested
// routine at once, in the same frame.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  handle_.promise().task = awaiting.promise().task;
  handle_.promise().continuation = awaiting;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Wait::await_suspend(Routine::Handle routine) {
  detail::RuntimeState* state = detail::Current();
  detail::RoutineTask* task = routine.promise().task;
  if (!state || !task) return;  // not started: it stays suspended until its Routine is destroyed
  // The handle is the routine that reached the wait, however deeply nested, so the next resume
  // goes straight there and not through the root.
  state->routines.Suspend(*task, routine, kind_, seconds_, std::move(until_));
}

Wait NextFrame() { return Wait(detail::WaitKind::NextFrame, 0.0); }
Wait Seconds(float seconds) { return Wait(detail::WaitKind::GameTime, double(seconds)); }
Wait SecondsRealtime(float seconds) { return Wait(detail::WaitKind::RealTime, double(seconds)); }
Wait Until(std::function<bool()> condition) { return Wait(detail::WaitKind::Until, 0.0, std::move(condition)); }

RoutineId StartRoutine(Object* owner, Routine routine) {
  detail::RuntimeState* state = detail::Current();
  if (!state) {
    Log::Error("[Routine] No Runtime to run a routine");
    return 0;
  }
  return state->routines.Start(owner, std::move(routine));
}

void StopRoutine(RoutineId id) {
  if (detail::RuntimeState* state = detail::Current()) state->routines.Stop(id);
}

void StopRoutines(Object* owner) {
  if (detail::RuntimeState* state = detail::Current(); state && owner) state->routines.StopOwnedBy(owner);
}

RoutineId Delay(Object* owner, int milliseconds, std::function<void()> done) {
  return StartRoutine(owner, callLater(milliseconds, std::move(done)));
}

// ---- [Scheduler] ----

namespace detail {

RoutineScheduler::~RoutineScheduler() = default;

// Returns a nonzero id even when the routine finishes before its first wait; stopping such an id
// later matches nothing.
RoutineId RoutineScheduler::Start(const Object* owner, Routine routine) {
  if (!owner) {
    Log::Error("[Routine] A routine needs an owner");
    return 0;
  }
  if (!routine.handle_) return 0;
  // Held by pointer because the promises keep the task's address while tasks_ grows and shrinks.
  auto task = std::make_unique<RoutineTask>(std::move(routine));
  RoutineTask& started = *task;
  started.id = next_++;
  started.owner = owner;
  // From here on the owner pointer is just compared; the weak life tells whether the object still
  // exists.
  started.ownerLife = LifeOf(owner);
  started.resumePoint = started.root.handle_;
  started.root.handle_.promise().task = &started;
  if (RuntimeState* state = Current()) started.suspendedInFrame = state->frame;
  // Copied now because the Sweep below may free the task.
  const RoutineId id = started.id;
  // Listed before it runs, so a stop called from inside the routine finds it.
  tasks_.push_back(std::move(task));
  resume(started);  // runs at once up to its first wait
  Sweep();
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  // Marking is enough: a routine that stops itself runs on to its next wait, and its frame is
  // freed by a later Sweep.
  for (auto& task : tasks_)
    if (task->id == id) task->ended = true;
  Sweep();
}

void RoutineScheduler::StopOwnedBy(const Object* owner) {
  for (auto& task : tasks_)
    if (task->owner == owner) task->ended = true;
  Sweep();
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds,
                               std::function<bool()> until) {
  const RuntimeState* state = Current();
  task.resumePoint = at;
  task.kind = kind;
  task.suspendedInFrame = state->frame;
  task.until = std::move(until);
  // Seconds(0.5f) awaited at game time 2.0 gives 2.5. A zero or negative wait is due immediately,
  // but suspendedInFrame still holds it back until the next frame.
  task.wakeAt = kind == WaitKind::GameTime   ? state->time + seconds
                : kind == WaitKind::RealTime ? state->unscaledTime + seconds
                                             : 0.0;
}

void RoutineScheduler::Tick() {
  const RuntimeState* state = Current();
  // Keeps a Sweep triggered from inside the loop from erasing tasks and shifting the indexes.
  ++running_;
  // Routines started during the tick ran up to their first wait already; they are looked at next frame.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    // A wait begun during Update of frame 10 is passed over by frame 10's Tick and first looked at
    // in frame 11.
    if (task.ended || task.ownerLife.expired() || task.suspendedInFrame >= state->frame) continue;
    bool due = true;
    switch (task.kind) {
      case WaitKind::NextFrame: break;
      // With wakeAt 2.5, a clock at 2.499995 already counts as due, since adding the tolerance
      // gives 2.500005.
      case WaitKind::GameTime: due = state->time + kTimeTolerance >= task.wakeAt; break;
      case WaitKind::RealTime: due = state->unscaledTime + kTimeTolerance >= task.wakeAt; break;
      case WaitKind::Until:
        try {
          // An empty condition counts as met; one that throws ends its routine without resuming
          // it.
          due = !task.until || task.until();
        } catch (...) {
          logFailure(std::current_exception());
          task.ended = true;
          due = false;
        }
        break;
    }
    if (due) resume(task);
  }
  --running_;
  Sweep();
}

void RoutineScheduler::resume(RoutineTask& task) {
  // A counter and not a flag, because a routine may start another one while it runs.
  ++running_;
  task.resumePoint.resume();
  --running_;
  // A nested routine that ends carries on into its awaiter within the same resume, so the root
  // alone tells whether the task is over. Its error includes a nested one that nobody caught.
  if (task.root.handle_.done()) {
    task.ended = true;
    if (task.root.handle_.promise().error) logFailure(task.root.handle_.promise().error);
  }
}

void RoutineScheduler::Sweep() {
  if (running_ > 0) return;  // never free the frame of a routine that is running
  std::vector<std::unique_ptr<RoutineTask>> finished;
  // Ended tasks are moved out and their empty slots erased before any frame is freed: a local's
  // destructor may call Start, whose own Sweep reads every entry.
  for (auto& task : tasks_)
    if (task->ended || task->ownerLife.expired()) finished.push_back(std::move(task));
  if (finished.empty()) return;
  tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
  finished.clear();  // frees the frames; their locals may start new routines, which is fine here
}

void RoutineScheduler::Clear() {
  for (auto& task : tasks_) task->ended = true;
  Sweep();
  tasks_.clear();
}

size_t RoutineScheduler::Count() const { return tasks_.size(); }

}  // namespace detail
}  // namespace Kestrune::Engine
