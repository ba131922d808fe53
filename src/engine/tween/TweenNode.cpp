// The timeline walk. A node's state is a pure function of where it is on its timeline (delay, loop, place
// in the loop), so every move, whether a frame step, Goto, Complete or a parent sequence's playhead, is one
// Render to a time. Render walks loop by loop only so that finished loops end properly and their callbacks
// run in order. Callbacks may kill, restart or move the very node being walked: each one is followed by a
// generation check, and the walk stops as soon as its node has changed under it.
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Kestrune::Engine::detail {
namespace {

// Float frame steps summed in double still fall a hair short of a boundary now and then; this much early
// counts as arrived, so a tween of n frames ends on frame n.
constexpr double kEpsilon = 1e-6;
constexpr int64_t kMaxLoopWalk = 10000;

bool Changed(const TweenNode& n, uint32_t generation) { return n.killed || n.generation != generation; }

float Eased(const TweenNode& n, float t) {
  if (n.easeCurve) return n.easeCurve(t);
  return EvaluateEase(n.ease, t, n.easeParameter, n.easePeriod);
}

bool Odd(int64_t loop) { return (loop & 1) != 0; }

void StartUp(TweenNode& n) {
  n.started = true;
  if (n.isSequence)
    std::stable_sort(n.items.begin(), n.items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
  if (n.value) {
    n.value->Start(n.relative, float(n.duration));
    if (n.speedBased && !n.nested) {
      const double speed = n.duration;
      n.duration = speed > 0 ? n.value->Distance() / speed : 0.0;
    }
  }
  if (n.duration <= 0 && n.Endless()) n.loops = 1;  // endless loops of no length would never end
}

void Position(const TweenNode& n, double local, int64_t& loop, double& pos) {
  if (n.duration <= 0) {
    loop = n.Endless() ? 0 : n.loops - 1;
    pos = 0;
    return;
  }
  const double q = std::min(std::floor((local + kEpsilon) / n.duration), 1e15);
  loop = int64_t(q);
  if (!n.Endless() && loop >= n.loops) {
    loop = n.loops - 1;
    pos = n.duration;
    return;
  }
  pos = std::max(0.0, local - q * n.duration);
}

bool RenderLoop(TweenNode& n, int64_t loop, double pos, bool fire);

// Children back to their start, latest first, so the earliest child's start value is the one that stays.
void RewindItems(TweenNode& n);

void RewindNode(TweenNode& c) {
  if (c.started) {
    if (c.isSequence)
      RewindItems(c);
    else if (c.value && c.TargetAlive())
      RenderLoop(c, 0, 0.0, false);
  }
  c.elapsed = 0;
  c.loop = 0;
  c.lastLocal = -1;
  c.completed = false;
  ++c.generation;
}

void RewindItems(TweenNode& n) {
  for (size_t i = n.items.size(); i-- > 0;) {
    const auto& child = n.items[i].child;
    if (child && !child->killed && child->started) RewindNode(*child);
  }
}

// Crossing into another loop of a sequence. A yoyo turns where it stands; a restarting one jumps.
void EnterLoop(TweenNode& n, bool forward) {
  if (!n.isSequence || n.loopType == LoopType::Yoyo) return;
  if (forward) {
    RewindItems(n);
    n.lastLocal = -1;
    return;
  }
  for (size_t i = 0; i < n.items.size(); ++i) {
    const auto child = n.items[i].child;
    if (child && !child->killed) Render(*child, child->FullDuration(), false);
  }
  n.lastLocal = n.duration;
}

// Plays a sequence's items from its last drawn time to the new one: forwards in timeline order, backwards
// in reverse. A child is drawn while the move overlaps its span; a callback runs when the move passes it
// (within the same hair as loop ends, since item times are sums of float durations too).
bool RenderSequence(TweenNode& n, int64_t loop, double pos, bool fire) {
  const uint32_t generation = n.generation;
  const double d = n.duration;
  const double s = (n.loopType == LoopType::Yoyo && Odd(loop)) ? d - pos : pos;
  double local = s;
  if (d > 0 && (n.easeCurve || n.ease != Ease::Linear))
    local = std::clamp(double(Eased(n, float(s / d))) * d, 0.0, d);
  const double from = n.lastLocal;
  n.lastLocal = local;
  if (local > from) {
    for (size_t i = 0; i < n.items.size(); ++i) {
      SequenceItem& item = n.items[i];
      if (item.child) {
        TweenNode& c = *item.child;
        if (!c.killed && local + kEpsilon >= item.at && from < item.at + c.FullDuration())
          Render(c, local - item.at, fire);
      } else if (fire && item.callback && from + kEpsilon < item.at && item.at <= local + kEpsilon) {
        item.callback();
      }
      if (Changed(n, generation)) return false;
    }
  } else if (local < from) {
    for (size_t i = n.items.size(); i-- > 0;) {
      SequenceItem& item = n.items[i];
      if (item.child) {
        TweenNode& c = *item.child;
        // Never started going backwards: its start values would be read at the wrong moment.
        if (!c.killed && c.started && local < item.at + c.FullDuration() && from > item.at)
          Render(c, std::max(0.0, local - item.at), fire);
      } else if (fire && item.callback && local - kEpsilon <= item.at && item.at < from - kEpsilon) {
        item.callback();
      }
      if (Changed(n, generation)) return false;
    }
  }
  return true;
}

bool RenderLoop(TweenNode& n, int64_t loop, double pos, bool fire) {
  if (n.isSequence) return RenderSequence(n, loop, pos, fire);
  if (!n.value) return true;
  // A callback earlier in this walk may have destroyed the target outright.
  if (!n.TargetAlive()) {
    Drop(n);
    return false;
  }
  float t = n.duration > 0 ? float(std::clamp(pos / n.duration, 0.0, 1.0)) : 1.0f;
  if (n.loopType == LoopType::Yoyo && Odd(loop)) t = 1.0f - t;
  n.value->Apply(Eased(n, t), loop, n.loopType == LoopType::Incremental ? loop : 0);
  return true;
}

void AfterRender(TweenNode& n) {
  if (n.completed && n.autoKill && !n.nested && !n.killed) Kill(n, false);
}

}  // namespace

double TweenNode::FullDuration() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + duration * loops;
}

bool Render(TweenNode& n, double t, bool fire) {
  if (n.killed) return false;
  if (!n.TargetAlive()) {
    Drop(n);
    return false;
  }
  const uint32_t generation = n.generation;
  t = std::max(0.0, t);
  if (!n.started) {
    if (t + kEpsilon < n.delay) {
      n.elapsed = t;
      return true;
    }
    StartUp(n);
    n.elapsed = std::min(t, n.FullDuration());
    if (fire && n.onStart) {
      n.onStart();
      if (Changed(n, generation)) return false;
    }
  }
  const double full = n.FullDuration();
  if (t > full - kEpsilon) t = full;
  n.elapsed = t;

  int64_t loop = 0;
  double pos = 0;
  Position(n, std::max(0.0, t - n.delay), loop, pos);
  // A plain value depends only on where it is, so skipped loops need no walk unless someone listens.
  if (!n.isSequence && !(fire && n.onStepComplete)) n.loop = loop;
  if (loop - n.loop > kMaxLoopWalk) n.loop = loop - 1;
  if (n.loop - loop > kMaxLoopWalk) n.loop = loop + 1;
  while (n.loop != loop) {
    const bool forward = loop > n.loop;
    if (!RenderLoop(n, n.loop, forward ? n.duration : 0.0, fire) || Changed(n, generation)) return false;
    if (forward && fire && n.onStepComplete) {
      n.onStepComplete();
      if (Changed(n, generation)) return false;
    }
    n.loop += forward ? 1 : -1;
    EnterLoop(n, forward);
  }
  if (!RenderLoop(n, loop, pos, fire) || Changed(n, generation)) return false;
  if (fire && n.onUpdate) {
    n.onUpdate();
    if (Changed(n, generation)) return false;
  }

  const bool atEnd = !n.Endless() && t >= full;
  if (!atEnd) {
    n.completed = false;  // a parent playing backwards brought it back
    return true;
  }
  if (n.completed) return true;
  n.completed = true;
  if (fire && n.onStepComplete) {
    n.onStepComplete();
    if (Changed(n, generation)) return false;
  }
  if (fire && n.onComplete) {
    n.onComplete();
    if (Changed(n, generation)) return false;
  }
  return true;
}

void Advance(TweenNode& n, double seconds) {
  // Nothing starts or moves while its clock stands still (time scale 0 for scaled tweens).
  if (n.killed || !n.playing || n.completed || seconds <= 0) return;
  Render(n, n.elapsed + seconds, true);
  AfterRender(n);
}

void Complete(TweenNode& n) {
  // Completing runs callbacks, and one of them may ask to complete again.
  if (n.killed || n.completed || n.completing) return;
  ++n.generation;  // a walk of this node in progress must not carry on from where it was
  if (n.Endless()) n.loops = int(std::min<int64_t>(n.loop + 1, INT_MAX));  // ends the loop it is in
  n.completing = true;
  Render(n, std::numeric_limits<double>::infinity(), true);
  n.completing = false;
  AfterRender(n);
}

void Kill(TweenNode& n, bool complete) {
  if (n.killed) return;
  if (complete) {
    Complete(n);
    if (n.killed) return;  // completing removed it already, OnKill included
  }
  n.killed = true;
  ++n.generation;
  if (n.onKill) n.onKill();
}

void Restart(TweenNode& n, bool includeDelay) {
  if (n.killed) return;
  RewindNode(n);
  if (!includeDelay) n.elapsed = n.delay;
  n.playing = true;
}

void Goto(TweenNode& n, double seconds, bool andPlay) {
  if (n.killed) return;
  ++n.generation;  // a walk of this node in progress must not carry on from where it was
  Render(n, n.delay + std::max(0.0, seconds), false);
  n.playing = andPlay;
  AfterRender(n);
}

void Drop(TweenNode& n) {
  n.killed = true;
  ++n.generation;
}

}  // namespace Kestrune::Engine::detail
