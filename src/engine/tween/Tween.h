// Tween and Sequence: handles to running animations. A tween moves one value from its start (read when it
// starts, after its delay) to an end over a duration with an ease; a sequence lays tweens, intervals and
// callbacks out on one timeline. Handles are weak: once the animation has ended or been killed, every call
// on its handle does nothing and the queries answer "not active". Shortcuts that make tweens live in
// TransformTweens.h and ValueTweens.h; TweenManager.h runs them.
//
//   DOMove(trm, {0, 375, 0}, 0.25f).SetEase(Ease::OutSine).SetDelay(0.5f).OnComplete([] { … });
//   NewSequence().Append(DOScale(trm, 1.4f, 0.2f)).Append(DOScale(trm, 1.0f, 0.2f)).SetEase(Ease::OutQuart);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace Kestrune::Engine {

class Object;
class Transform;
namespace detail { struct TweenNode; }

// Restart: every loop runs from the start again. Yoyo: odd loops run backwards, along the same curve.
// Incremental: every loop continues from where the previous ended (a sequence loops as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

  // Queries. Active: not yet killed (a completed tween is killed unless SetAutoKill(false)).
  bool IsActive() const;
  bool IsPlaying() const;  // active, not paused and not complete; true while waiting out its delay
  bool IsComplete() const;
  float Elapsed(bool includeLoops = true) const;   // seconds played, without the delay
  float Duration(bool includeLoops = true) const;  // without the delay; infinity for endless loops
  int CompletedLoops() const;
  float TimeScale() const;  // 1 when not active
  explicit operator bool() const { return IsActive(); }

  // Settings. Timing and value settings (delay, loops, relative, speed, From) count only before the tween
  // starts and while it is not inside a sequence; the others count at any time.
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 (any negative): endless
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  Tween& SetEase(EaseCurve curve);
  Tween& SetUpdate(bool unscaled);  // true: real time, running on while the time scale is 0
  // This tween's own speed factor on top of its clock, at any time: 2 runs twice as fast, 0 holds it.
  // Negative counts as 0. A tween inside a sequence plays on the sequence's clock and scale.
  Tween& SetTimeScale(float scale);
  Tween& SetId(int id);
  Tween& SetId(std::string id);
  // The tween dies with its target, silently: it never touches a destroyed target.
  Tween& SetTarget(const Object* target);
  Tween& SetTarget(const Transform* target);
  // End = start + the given end value.
  Tween& SetRelative(bool relative = true);
  // The duration given was a speed in units (degrees for rotations) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // False keeps a completed tween for Restart or Goto; it then lives until killed.
  Tween& SetAutoKill(bool autoKill);
  // A tween without target is killed when a scene unloads only when marked scene-bound (see TweenManager).
  Tween& SetSceneBound(bool sceneBound = true);
  // Swaps the ends: runs from the given value to the current one, and jumps to the given value at once.
  // relative: from current + the given value.
  Tween& From(bool relative = false);

  Tween& OnStart(std::function<void()> callback);         // once, when it starts after its delay
  Tween& OnUpdate(std::function<void()> callback);        // every frame it moved
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // at the end of the last loop
  Tween& OnKill(std::function<void()> callback);          // when killed, or removed after completing

  // Control.
  void Pause();
  void Play();
  void TogglePause();
  void Restart(bool includeDelay = true);  // back to the start values, playing
  // To the end at once, running the callbacks on the way; an endless tween ends the loop it is in.
  void Complete();
  void Kill(bool complete = false);
  // To a time (seconds without the delay, loops included) without running callbacks; paused unless andPlay.
  void Goto(float seconds, bool andPlay = false);

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenNode> lock() const { return node_.lock(); }
  std::weak_ptr<detail::TweenNode> node_;
};

// Items are placed on the sequence's timeline while it is being built, before it starts; a sequence that
// has started, or sits inside another one, takes no more. Nested tweens play on the sequence's clock; an
// endless nested tween plays once, and speed-based ones use their duration as seconds. Callbacks on the
// timeline run when the playhead passes them, in either direction; a killed sequence runs none of those
// still ahead, a completed one runs them all in order.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}

  Sequence& Append(const Tween& tween);                  // at the end
  Sequence& Prepend(const Tween& tween);                 // at 0, moving everything else later
  Sequence& Join(const Tween& tween);                    // at the start of the item placed last
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);
};

// A new, empty sequence; it starts with the next tween update (an empty one completes at once).
Sequence NewSequence();
// Calls callback after seconds of game time (real time when unscaled); killing the handle cancels it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

}  // namespace Kestrune::Engine
