// EffectManager: the one owner of short-lived visual objects. Effects the toys play (merge rings, tiles,
// sparks) and the pieces of the reward flies (stars, coins, hearts that scatter and fly to a counter) come
// from its pool and go back to it; none is ever destroyed. Every effect it starts also asks the system
// module for full-rate rendering for a while, since the game renders less often when the screen is idle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "plugin/util/Pool.h"
#include "plugin/util/Singleton.h"

namespace Kestrune::Effect {

// ModSystem.ResetDemandRendering(1, 5) when a client is running: render every frame for at least 5 s.
void RequestFullFrameRate();

class EffectManager : public Plugin::Util::Singleton<EffectManager> {
 public:
  // The object "EffectManager", kept across scene loads; the existing manager if any. Needs a running Runtime.
  static EffectManager& Create();

  // On the manager's own object. Idle copies wait under it, and so do live ones played without a parent,
  // so a scene change never destroys a pooled object.
  Engine::Ref<Plugin::Util::Pool> effectPool;
  // Templates loaded by resource path; they live for the process (Templates::Load).
  std::map<std::string, Engine::GameObject*, std::less<>> effectTemplates;
  std::vector<std::string> PreLoadEffects;  // resource paths PreLoad warms up
  int bezierPointCount = 30;

  // A copy of the template from the pool. One with an AutoDespawn starts its timed return. Under parent
  // (kept where it is in the world, local rotation reset), then placed at pos: local when isLocal.
  Engine::GameObject* PlayEffect(const Engine::GameObject& templateObject, glm::vec3 pos,
                                 Engine::Transform* parent = nullptr, bool isLocal = false);
  // The template at a resource path, cached; pos is a world position. nullptr for an unknown path.
  Engine::GameObject* PlayEffect(std::string_view effectName, glm::vec3 pos, Engine::Transform* parent = nullptr);
  // Back to the pool; an object the pool did not hand out is logged and destroyed.
  void DeSpawn(Engine::GameObject& go);
  // Plays each of PreLoadEffects far away and returns it at once, so the first real play makes nothing.
  void PreLoad();

  // One star from startPos to the target's current position, under parent, bending left on the way.
  void StartEffect(glm::vec3 startPos, Engine::Transform& target, Engine::Transform* parent, float moveTime,
                   std::function<void()> cb = {}, bool enableSfx = true);
  // Moves mover from arr[0] along the curve through ctrlPos to arr[1] in t seconds of real time, then
  // (star sound when enableSfx) returns it to the pool and calls cb.
  void Bezier_PathMove(std::array<glm::vec3, 2> arr, glm::vec3 ctrlPos, Engine::Transform& mover, float t,
                       std::function<void()> cb = {}, bool enableSfx = true);
  // The same as a routine of straight steps timed on game time; start it with this manager as owner:
  //   StartRoutine(&manager, manager.Bezier_Move(…)).
  Engine::Routine Bezier_Move(std::array<glm::vec3, 2> arr, glm::vec3 ctrlPos, Engine::Transform& mover, float t,
                              std::function<void()> cb = {});

  // Scatter and collect: count pieces start 0.05 s apart at startPos, each drifts in randomDelayTime to a
  // random point within (rx, ry) and then flies in moveTime to where the target was when it started.
  // Stars pulse the target on arrival (with the star sound) when DoScale.
  void StarCollect(int count, glm::vec3 startPos, Engine::Transform& target, Engine::Transform* parent,
                   float moveTime, bool DoScale, float randomDelayTime, float rx, float ry);
  // Coins: the coin sound once, cb for every coin as it arrives.
  void CoinCollect(int count, glm::vec3 startPos, Engine::Transform& target, Engine::Transform* parent,
                   float moveTime, std::function<void()> cb, float randomDelayTime, float rx, float ry);
  // Hearts stay where the pool keeps them in the hierarchy; cb once, when the last heart arrives.
  void HeartCollect(int effNum, glm::vec3 CreatPos, Engine::Transform& TargetTransform, float moveTime,
                    std::function<void()> cb, float randomDelayTime, float rx, float ry);
  // effNum stars burst at once to random points around CreatPos (x within [−offsetX1, offsetX2], y within
  // [−offsetY1, offsetY2]) and curve into the target in 1.08 s; the last one pulses it when DoScale.
  void CoinDisperseFly(int effNum, glm::vec3 CreatPos, Engine::Transform& TargetTransform, bool DoScale,
                       float offsetX1, float offsetX2, float offsetY1, float offsetY2);
  // Counts the text up (or down) from oldValue to newValue in 1.1 s as "value/1000", ending on newValue.
  void NumberRollUp(int64_t oldValue, int64_t newValue, Engine::UI::Text& txtSlider);

  // Bézier points (the same maths as BezierAnim).
  static glm::vec3 BezierMath2(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
  static glm::vec3 Bezier_Creat(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
  static glm::vec3 Bezier_3(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);

  // Pieces of the scatter-and-collect flies still on their way.
  const std::vector<Engine::Ref<Engine::GameObject>>& FlyingObjects() const { return flyObjects_; }

 protected:
  void Awake() override;

 private:
  Plugin::Util::Pool& pool();
  Engine::GameObject* templateFor(std::string_view path);
  // A piece of a reward fly at a world position, under parent when given, at scale 1 and active.
  Engine::GameObject* takePiece(std::string_view path, glm::vec3 pos, Engine::Transform* parent);
  // Each arrived piece is handed to `arrived`, which returns it to the pool when it sees fit.
  void scatterAndCollect(std::string_view path, int count, glm::vec3 startPos, Engine::Transform& target,
                         Engine::Transform* parent, float moveTime, float randomDelayTime, float rx, float ry,
                         std::function<void(int index, Engine::GameObject& piece)> arrived);
  void forgetFlying(const Engine::GameObject& piece);

  std::vector<Engine::Ref<Engine::GameObject>> flyObjects_;
};

}  // namespace Kestrune::Effect
