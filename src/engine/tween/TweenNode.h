// Inside the tween library: the node every Tween and Sequence handle points at, the value interface that
// tweens write through, and the timeline walk shared by the manager, the handles and sequences.
// Not for game code; Tween.h and the shortcut headers are the API.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Engine::detail {

// What a tween animates. Start reads the target when the tween starts; Apply writes it for an eased
// progress (0 = start, 1 = end, beyond for overshooting eases) in the given loop, plus `increments` whole
// changes (incremental loops).
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  virtual void Start(bool relative, float duration) = 0;
  virtual void Apply(float eased, int64_t loop, int64_t increments) = 0;
  // Swaps the ends before the start and jumps to the new start; false when the value has no "from".
  virtual bool MakeFrom(bool /*relative*/) { return false; }
  // The length of the change, for speed-based tweens.
  virtual float Distance() const { return 0.0f; }
};

struct TweenNode;

struct SequenceItem {
  double at = 0;
  std::shared_ptr<TweenNode> child;  // a nested tween or sequence, or else
  std::function<void()> callback;    // a timeline callback
};

using TweenId = std::variant<std::monostate, int, std::string>;

struct TweenNode {
  // What it animates: a value, a sequence's items, or nothing (a delayed call).
  std::unique_ptr<TweenValue> value;
  bool isSequence = false;
  std::vector<SequenceItem> items;
  double lastInsertAt = 0;  // where Join places the next item

  // Timing.
  double delay = 0;
  double duration = 0;  // of one loop; a speed before a speed-based tween starts
  int loops = 1;        // negative: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeParameter = 0;
  float easePeriod = 0;
  EaseCurve easeCurve;
  bool unscaled = false;
  float timeScale = 1.0f;  // this tween's own speed, on top of its clock
  bool relative = false;
  bool speedBased = false;
  bool autoKill = true;
  bool sceneBound = false;

  // Identity.
  const void* target = nullptr;
  std::weak_ptr<const char> life;
  bool hasLife = false;
  TweenId id;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Where it is.
  double elapsed = 0;       // on its own timeline, delay included
  int64_t loop = 0;         // the loop last drawn
  double lastLocal = -1;    // sequences: the eased time last drawn in the loop; -1 before the loop began
  bool started = false;     // start values read, OnStart run
  bool completed = false;
  bool playing = true;
  bool killed = false;
  bool nested = false;      // inside a sequence, which now drives it
  bool completing = false;
  uint32_t generation = 0;  // bumped by whatever moves or ends it, so a running walk notices its callbacks did

  bool TargetAlive() const { return !hasLife || !life.expired(); }
  bool Endless() const { return loops < 0; }
  double FullDuration() const;  // delay included; infinity when endless
};

// Moves node to time t of its own timeline (delay included), drawing the value and, when fire, running
// the callbacks it passes. Returns false once a callback has changed or killed the node.
bool Render(TweenNode& node, double t, bool fire);
// The frame step of a top-level node, then its removal when it completed (autoKill).
void Advance(TweenNode& node, double seconds);
void Complete(TweenNode& node);
void Kill(TweenNode& node, bool complete);
void Restart(TweenNode& node, bool includeDelay);
void Goto(TweenNode& node, double seconds, bool andPlay);
// Drops a node without callbacks (dead target, scene unload, reset).
void Drop(TweenNode& node);

// The one way nodes are made: registered with the manager, default ease applied.
std::shared_ptr<TweenNode> NewNode(std::unique_ptr<TweenValue> value, double duration);
Tween MakeTween(std::unique_ptr<TweenValue> value, float duration, const Transform* target);

}  // namespace Kestrune::Engine::detail
