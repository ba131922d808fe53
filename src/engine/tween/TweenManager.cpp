/*
 * Keeps the list of tween nodes, advances the top-level ones each frame, and kills or looks up
 * nodes by target or id. NewNode enters a node in the list, Update moves it along, and sweep lets
 * go of it once it is killed or taken into a sequence. Callbacks may add or kill tweens in the
 * middle of a walk, so Update and killWhere raise busy_ and sweep waits until it is back at 0.
 * Nested tweens are reached through their sequence's items.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/TweenNode.h"

namespace Kestrune::Engine {
namespace {

using detail::TweenNode;

// A matching sequence dies whole and counts as 1, without looking at its children; only one that
// does not match is searched for matching children.
template <typename Match>
int KillIn(TweenNode& node, const Match& match, bool complete) {
  if (match(node)) {
    detail::Kill(node, complete);
    return 1;
  }
  int count = 0;
  // By index, holding the child: a callback run by completing may change the list.
  for (size_t i = 0; node.isSequence && i < node.items.size(); ++i) {
    const std::shared_ptr<TweenNode> child = node.items[i].child;
    if (child && !child->killed) count += KillIn(*child, match, complete);
  }
  return count;
}

bool Tweening(const TweenNode& node, const void* target) {
  // Also ends the search below a finished sequence, so its children no longer count.
  if (node.killed || node.completed) return false;
  if (node.target == target) return true;
  for (const auto& item : node.items)
    if (item.child && Tweening(*item.child, target)) return true;
  return false;
}

// Must give the same address that SetTarget stored, or no tween would match. The cast reads the
// object, so the target must still exist.
const void* KeyOf(const Object* target) { return target ? dynamic_cast<const void*>(target) : nullptr; }

}  // namespace

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(std::shared_ptr<detail::TweenNode> node) { nodes_.push_back(std::move(node)); }

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
  if (busy_ > 0) return;  // a callback cannot run a frame inside the frame
  ++busy_;
  // Negative time counts as 0, on which Advance does nothing.
  const double scaled = std::max(0.0f, scaledSeconds);
  const double unscaled = std::max(0.0f, unscaledSeconds);
  const size_t count = nodes_.size();  // those added on the way wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    TweenNode* node = nodes_[i].get();  // the list may grow, but nothing leaves it before the sweep
    // A tween nested since the last sweep may still be listed; advancing it here would run it on
    // two clocks.
    if (node->killed || node->nested) continue;
    if (!node->TargetAlive()) {
      // Drop rather than Kill, so OnKill does not run for a destroyed target.
      detail::Drop(*node);
      continue;
    }
    detail::Advance(*node, (node->unscaled ? unscaled : scaled) * node->timeScale);
  }
  // Lowered before the sweep, which does nothing while a walk is counted.
  --busy_;
  sweep();
}

void TweenManager::Clear() {
  for (const auto& node : nodes_)
    if (!node->killed && (!node->TargetAlive() || (!node->hasLife && node->sceneBound))) detail::Drop(*node);
  sweep();
}

void TweenManager::Reset() {
  for (const auto& node : nodes_) detail::Drop(*node);
  sweep();
}

void TweenManager::sweep() {
  // Compacting moves entries, which would make a walk by index skip some.
  if (busy_ > 0) return;
  size_t kept = 0;
  for (auto& node : nodes_) {
    if (node->killed || node->nested)
      graveyard_.push_back(std::move(node));
    else
      nodes_[kept++] = std::move(node);
  }
  nodes_.resize(kept);
  // Freed last: a callback's captures may reach back into the manager from their destructors.
  graveyard_.clear();
}

template <typename Match>
int TweenManager::killWhere(const Match& match, bool complete) {
  int count = 0;
  ++busy_;
  const size_t size = nodes_.size();  // those that callbacks add are not matched
  for (size_t i = 0; i < size; ++i) {
    // A copy, since a callback that adds a tween may reallocate the list.
    const std::shared_ptr<TweenNode> node = nodes_[i];
    if (!node->killed && !node->nested) count += KillIn(*node, match, complete);
  }
  --busy_;
  sweep();
  return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
  const void* key = KeyOf(target);
  // Tweens without a target store null, so a null key would match all of them.
  if (!key) return 0;
  return killWhere([key](const TweenNode& n) { return n.target == key; }, complete);
}

int TweenManager::Kill(const Transform* target, bool complete) {
  if (!target) return 0;
  return killWhere([target](const TweenNode& n) { return n.target == target; }, complete);
}

int TweenManager::KillId(int id, bool complete) {
  return killWhere(
      [id](const TweenNode& n) {
        // Number and text ids never match each other: 7 does not find "7".
        const int* own = std::get_if<int>(&n.id);
        return own && *own == id;
      },
      complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
  return killWhere(
      [id](const TweenNode& n) {
        const std::string* own = std::get_if<std::string>(&n.id);
        return own && *own == id;
      },
      complete);
}

int TweenManager::KillAll(bool complete) {
  return killWhere([](const TweenNode&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  const void* key = KeyOf(target);
  if (!key) return false;
  return std::any_of(nodes_.begin(), nodes_.end(),
                     [key](const auto& n) { return !n->nested && Tweening(*n, key); });
}

bool TweenManager::IsTweening(const Transform* target) const {
  if (!target) return false;
  return std::any_of(nodes_.begin(), nodes_.end(),
                     [target](const auto& n) { return !n->nested && Tweening(*n, target); });
}

int TweenManager::ActiveCount() const {
  // Paused tweens count, and so do completed ones kept by SetAutoKill(false).
  return int(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) { return !n->killed && !n->nested; }));
}

namespace detail {

std::shared_ptr<TweenNode> NewNode(std::unique_ptr<TweenValue> value, double duration) {
  auto node = std::make_shared<TweenNode>();
  node->value = std::move(value);
  node->duration = std::max(0.0, duration);
  // Read once, so changing the default later leaves existing tweens as they are.
  node->ease = TweenManager::Instance().DefaultEase();
  node->easeParameter = DefaultEaseParameter(node->ease);
  node->easePeriod = DefaultEasePeriod(node->ease);
  // The list holds the owning reference; handles are weak and would not keep the node alive.
  TweenManager::Instance().Add(node);
  return node;
}

Tween MakeTween(std::unique_ptr<TweenValue> value, float duration, const Transform* target) {
  auto node = NewNode(std::move(value), duration);
  Tween tween(node);
  if (target) tween.SetTarget(target);
  return tween;
}

}  // namespace detail
}  // namespace Kestrune::Engine
