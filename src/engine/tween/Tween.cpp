// The handles: every call locks the node for its duration (callbacks it runs may kill the tween, and the
// manager frees killed nodes), then forwards to the timeline walk or changes a setting.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenNode.h"

namespace Kestrune::Engine {
namespace {

using detail::TweenNode;

// Timing and value settings are fixed once a tween runs or a sequence has taken it in.
bool Configurable(const TweenNode& n) { return !n.started && !n.nested && !n.killed; }

}  // namespace

// ---- [Queries] ----

bool Tween::IsActive() const {
  auto n = lock();
  return n && !n->killed;
}

bool Tween::IsPlaying() const {
  auto n = lock();
  return n && !n->killed && n->playing && !n->completed;
}

bool Tween::IsComplete() const {
  auto n = lock();
  return n && !n->killed && n->completed;
}

// The node's elapsed time counts the delay and every loop. With a delay of 1, a duration of 2 and
// elapsed 6, local is 5; the tween is in loop 2, so without loops this gives 5 - 2 * 2 = 1.
float Tween::Elapsed(bool includeLoops) const {
  auto n = lock();
  if (!n || n->killed) return 0.0f;
  const double local = std::max(0.0, n->elapsed - n->delay);
  if (includeLoops || n->duration <= 0) return float(local);
  if (n->completed) return float(n->duration);
  return float(std::clamp(local - double(n->loop) * n->duration, 0.0, n->duration));
}

// A speed-based tween reports the speed it was given until it starts, because only then does
// StartUp turn that number into seconds.
float Tween::Duration(bool includeLoops) const {
  auto n = lock();
  if (!n || n->killed) return 0.0f;
  if (!includeLoops) return float(n->duration);
  if (n->Endless()) return std::numeric_limits<float>::infinity();
  return float(n->duration * n->loops);
}

int Tween::CompletedLoops() const {
  auto n = lock();
  if (!n || n->killed) return 0;
  // The loop index counts from 0, so it equals the number of finished loops while running. On
  // completion it stays at the last loop, hence the separate answer.
  return n->completed ? n->loops : int(std::min<int64_t>(n->loop, std::numeric_limits<int>::max()));
}

// ---- [Settings] ----

Tween& Tween::SetDelay(float seconds) {
  if (auto n = lock(); n && Configurable(*n)) n->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto n = lock(); n && Configurable(*n)) {
    // Leaves either -1 or at least 1: -5 becomes -1 and 0 becomes 1.
    n->loops = loops < 0 ? -1 : std::max(1, loops);
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return SetEase(ease, DefaultEaseParameter(ease), DefaultEasePeriod(ease));
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto n = lock()) {
    n->ease = ease;
    n->easeParameter = overshootOrAmplitude;
    n->easePeriod = period > 0 ? period : DefaultEasePeriod(ease);
    // Eased prefers a curve over the named ease, so an old curve left here would hide the new
    // ease.
    n->easeCurve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
  // An empty curve brings the named ease back into use.
  if (auto n = lock()) n->easeCurve = std::move(curve);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto n = lock()) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (auto n = lock()) n->timeScale = scale > 0.0f ? scale : 0.0f;  // NaN and negatives hold it
  return *this;
}

float Tween::TimeScale() const {
  auto n = lock();
  return n ? n->timeScale : 1.0f;
}

Tween& Tween::SetId(int id) {
  if (auto n = lock()) n->id = id;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto n = lock()) n->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (auto n = lock()) {
    // The most derived address, so a component is found whichever of its types the caller kills by.
    n->target = target ? dynamic_cast<const void*>(target) : nullptr;
    n->life = target ? LifeOf(target) : std::weak_ptr<const char>();
    // An expired weak_ptr looks just like an empty one. This flag tells a tween whose target is
    // gone from one that never had a target, which TweenManager::Clear depends on.
    n->hasLife = target != nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(const Transform* target) {
  if (auto n = lock()) {
    n->target = target;
    n->life = target ? LifeOf(target) : std::weak_ptr<const char>();
    n->hasLife = target != nullptr;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto n = lock(); n && Configurable(*n)) n->relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (auto n = lock(); n && Configurable(*n)) n->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto n = lock()) n->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetSceneBound(bool sceneBound) {
  if (auto n = lock()) n->sceneBound = sceneBound;
  return *this;
}

Tween& Tween::From(bool relative) {
  auto n = lock();
  // Sequences and delayed calls carry no value and are passed over here. The target is checked
  // first because From moves it to the given value at once.
  if (!n || !Configurable(*n) || !n->value || !n->TargetAlive()) return *this;
  if (!n->value->MakeFrom(relative)) Log::Warning("[Tween] This tween has no From form; it runs as a To");
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Each of these setters replaces the callback set before; they do not add up.
  if (auto n = lock()) n->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto n = lock()) n->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto n = lock()) n->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto n = lock()) n->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto n = lock()) n->onKill = std::move(callback);
  return *this;
}

// ---- [Control] ----

void Tween::Pause() {
  // Only Advance reads this flag. Goto and Complete still move a paused tween, and a sequence
  // draws its children through Render whatever their flag says.
  if (auto n = lock()) n->playing = false;
}

void Tween::Play() {
  // A completed tween stays where it is, since Advance skips it; Restart brings it back.
  if (auto n = lock()) n->playing = true;
}

void Tween::TogglePause() {
  if (auto n = lock()) n->playing = !n->playing;
}

void Tween::Restart(bool includeDelay) {
  // The node stays marked as started, so a tween that ran before neither reads its start value
  // again nor repeats OnStart.
  if (auto n = lock()) detail::Restart(*n, includeDelay);
}

void Tween::Complete() {
  if (auto n = lock()) detail::Complete(*n);
}

void Tween::Kill(bool complete) {
  if (auto n = lock()) detail::Kill(*n, complete);
}

void Tween::Goto(float seconds, bool andPlay) {
  // Reaching the end this way still completes the tween, and unless autoKill is off it is then
  // killed, which runs OnKill.
  if (auto n = lock()) detail::Goto(*n, seconds, andPlay);
}

// ---- [Sequences] ----

namespace {

bool Open(const TweenNode& s) {
  if (s.isSequence && Configurable(s)) return true;
  Log::Warning("[Tween] A sequence takes items only before it starts and while it is not nested");
  return false;
}

// Refusing the sequence itself and anything already nested, while Open refuses nested parents,
// keeps the items a tree in which a node has one parent. Callers place nothing when this returns
// null.
std::shared_ptr<TweenNode> Nestable(const TweenNode& s, const std::shared_ptr<TweenNode>& c) {
  if (!c || c.get() == &s || !Configurable(*c)) {
    Log::Warning("[Tween] Only a tween that has not started and is not in a sequence can be nested");
    return nullptr;
  }
  return c;
}

void Place(TweenNode& s, double at, const std::shared_ptr<TweenNode>& c) {
  // From here the manager neither advances the child nor keeps it in its list; the item pushed
  // below holds it alive.
  c->nested = true;
  // Must come before FullDuration is read, which is infinite for an endless child and would make
  // the sequence endless too.
  if (c->Endless()) c->loops = 1;
  s.items.push_back({at, c, {}});
  s.lastInsertAt = at;
  // The child's delay and loops count. Placed at 1 with delay 0.5 and two loops of 1 s, it ends at
  // 3.5; a sequence already longer keeps its length.
  s.duration = std::max(s.duration, at + c->FullDuration());
}

void Shift(TweenNode& s, double seconds) {
  for (auto& item : s.items) item.at += seconds;
  // Moves along with the items, so a later Join still lines up with the same tween.
  s.lastInsertAt += seconds;
  s.duration += seconds;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  auto s = lock();
  if (!s || !Open(*s)) return *this;
  if (auto c = Nestable(*s, tween.lock())) Place(*s, s->duration, c);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto s = lock();
  if (!s || !Open(*s)) return *this;
  if (auto c = Nestable(*s, tween.lock())) {
    Shift(*s, c->FullDuration());
    Place(*s, 0.0, c);
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto s = lock();
  if (!s || !Open(*s)) return *this;
  // Intervals and callbacks do not become the last insert, so a Join after them still starts with
  // the tween placed last.
  if (auto c = Nestable(*s, tween.lock())) Place(*s, s->lastInsertAt, c);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  auto s = lock();
  if (!s || !Open(*s)) return *this;
  // Inserting past the end leaves a gap: 0.5 s placed at 3 in a 1 s sequence makes it 3.5 s long.
  if (auto c = Nestable(*s, tween.lock())) Place(*s, std::max(0.0f, at), c);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // An interval is no item, only extra length, so one at the end keeps the sequence running that
  // much longer.
  if (auto s = lock(); s && Open(*s)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = lock(); s && Open(*s)) Shift(*s, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Items at the same time keep the order they were added in, because StartUp sorts them stably.
  if (auto s = lock(); s && Open(*s)) s->items.push_back({s->duration, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto s = lock(); s && Open(*s)) {
    const double when = std::max(0.0f, at);
    s->items.push_back({when, nullptr, std::move(callback)});
    // Without this the playhead would stop short of a callback placed beyond the end.
    s->duration = std::max(s->duration, when);
  }
  return *this;
}

Sequence NewSequence() {
  auto node = detail::NewNode(nullptr, 0.0);
  node->isSequence = true;
  // Replaces the manager's default ease, which would otherwise bend the clock that all the
  // children play on.
  node->ease = Ease::Linear;
  return Sequence(node);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  auto node = detail::NewNode(nullptr, seconds);
  // The wait is a tween without a value whose end is the call, so setting OnComplete on the
  // returned handle replaces the callback.
  node->onComplete = std::move(callback);
  node->unscaled = unscaled;
  return Tween(node);
}

}  // namespace Kestrune::Engine
