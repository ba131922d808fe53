// TweenManager: runs every tween once a frame and finds them by target or id. One per process, Instance();
// the frame driver calls Update in its tween phase and Clear after a scene has unloaded.
//
// Across scene loads a tween with a target lives exactly as long as its target: tweens of objects that
// survive the load keep running, those of destroyed objects are gone without a callback. A tween without a
// target survives scene loads (fades and delayed saves that span a load need that) unless it was marked
// SetSceneBound(); toy code should rather target its own objects.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace Kestrune::Engine {

class Object;
class Transform;
namespace detail { struct TweenNode; }

class TweenManager {
 public:
  static TweenManager& Instance();

  // Tweens made during the update (by callbacks) start with the next one.
  void Update(float scaledSeconds, float unscaledSeconds);
  // Drops, without callbacks, the tweens of destroyed targets and the scene-bound ones without target.
  void Clear();
  // Drops everything without callbacks (tests, shutdown).
  void Reset();

  // Tweens inside sequences are matched too. complete: run them to their end first. Return how many died.
  int Kill(const Object* target, bool complete = false);
  int Kill(const Transform* target, bool complete = false);
  int KillId(int id, bool complete = false);
  int KillId(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  // A tween of this target is active and not complete (paused counts).
  bool IsTweening(const Object* target) const;
  bool IsTweening(const Transform* target) const;
  int ActiveCount() const;  // top-level tweens and sequences not killed yet

  // The ease of new tweens that do not name one (sequences are linear).
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  void Add(std::shared_ptr<detail::TweenNode> node);

 private:
  template <typename Match>
  int killWhere(const Match& match, bool complete);
  void sweep();

  std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
  std::vector<std::shared_ptr<detail::TweenNode>> graveyard_;  // freed after the list is consistent again
  int busy_ = 0;  // walks of the list in progress; the list is compacted only outside them
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Kestrune::Engine
