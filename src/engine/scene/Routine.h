// Routines: coroutines that wait across frames, owned by an object or component.
//
//   Routine Blink(Ref<GameObject> lamp) {
//     while (lamp) { lamp->SetActive(!lamp->ActiveSelf()); co_await Seconds(0.5f); }
//   }
//   StartRoutine(this, Blink(lamp));
//
// A routine runs at once up to its first wait, then resumes in the routines phase of later frames (after the
// fixed steps). Every wait lasts at least into the next frame. A routine ends when it returns, when it is
// stopped, or when its owner is destroyed: it is never resumed after that and its frame is freed.
// co_await another Routine to run it to its end inside this one. Parameters are copied into the routine;
// a member-function routine uses `this`, so it must not outlive its component (make the component its owner).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Kestrune::Engine {

class Object;
namespace detail { struct RoutineTask; class RoutineScheduler; }

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one; an exception it throws comes out of the co_await.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume();

 private:
  friend class detail::RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct Routine::promise_type {
  detail::RoutineTask* task = nullptr;   // the started routine this one runs in
  std::coroutine_handle<> continuation;  // the routine awaiting this one
  std::exception_ptr error;

  Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle done) noexcept {
      auto next = done.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

namespace detail {
enum class WaitKind { NextFrame, GameTime, RealTime, Until };
}

// What a routine awaits; made by the functions below.
class [[nodiscard]] Wait {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}

 private:
  friend Wait NextFrame();
  friend Wait Seconds(float);
  friend Wait SecondsRealtime(float);
  friend Wait Until(std::function<bool()>);
  Wait(detail::WaitKind kind, double seconds, std::function<bool()> until = {})
      : kind_(kind), seconds_(seconds), until_(std::move(until)) {}
  detail::WaitKind kind_;
  double seconds_;
  std::function<bool()> until_;
};

Wait NextFrame();
Wait Seconds(float seconds);          // game time: stands still while the time scale is 0
Wait SecondsRealtime(float seconds);  // unscaled time: runs on under a time scale of 0
Wait Until(std::function<bool()> condition);  // checked once a frame, from the next frame on
// Awaited millisecond delay on unscaled time: resumes in the first frame that starts after it is due.
inline Wait Delay(int milliseconds) { return SecondsRealtime(float(milliseconds) / 1000.0f); }

using RoutineId = uint64_t;

// 0 when the routine cannot start (no owner, no runtime); it is then dropped without running.
RoutineId StartRoutine(Object* owner, Routine routine);
void StopRoutine(RoutineId id);
void StopRoutines(Object* owner);  // those started with this owner
// Calls done on the main thread once milliseconds of unscaled time have passed, unless owner died first.
RoutineId Delay(Object* owner, int milliseconds, std::function<void()> done);

}  // namespace Kestrune::Engine
