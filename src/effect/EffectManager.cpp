// The effect manager.
//   [Setup]    creation, the pool and the template cache
//   [Play]     PlayEffect, DeSpawn, PreLoad
//   [Curves]   Bézier points and the curve moves
//   [Flies]    one star, scatter and collect, the burst into a target
//   [Numbers]  the roll-up counter
#include "effect/EffectManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "audio/AudioClipPath.h"
#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ModSystem.h"
#include "effect/AutoDespawn.h"
#include "effect/BezierAnim.h"
#include "effect/EffectTemplates.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace Kestrune::Effect {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

namespace {

// In this file, not in the templates' own, so that linking the manager brings the templates along.
[[maybe_unused]] const bool templatesRegistered = RegisterEffectTemplates();

constexpr float kPieceInterval = 0.05f;  // between the starts of the scatter-and-collect pieces
constexpr float kBurstFlyTime = 1.08f;
constexpr float kRollUpTime = 1.1f;
// Only the figure after the slash; the value before it is not held to it, so 1200 shows as
// "1200/1000".
constexpr int64_t kRollUpShownMax = 1000;

// Linear because the curves are already sampled into points before the tween gets them; the path
// only has to join those points.
const Engine::PathOptions kStraightPath{.type = Engine::PathType::Linear, .resolution = 10, .lookAhead = {}};

void playSfx(const char* clipPath) {
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst(); audio && audio->SfxPlayer)
    audio->SfxPlayer->Play(clipPath);
}

// Up to 1.4 and back, on real time; it ends with the target.
void pulse(Transform& target) {
  Engine::NewSequence()
      .Append(Engine::DOScale(target, 1.4f, 0.2f))
      .Append(Engine::DOScale(target, 1.0f, 0.2f))
      .SetEase(Engine::Ease::OutQuart)
      .SetUpdate(true)
      .SetTarget(&target);
}

// floor(value) as a whole number; the ends of the range stay inside it (2^63 is no int64_t).
int64_t wholeNotAbove(double value) {
  // The range is tested before the cast because converting a double outside int64_t is undefined.
  // The first limit is written as 2^63 - 1 but rounds to 2^63 as a double, so >= stops exactly the
  // first value that no longer fits. Floor goes down for negatives too: -0.5 gives -1.
  const double whole = std::floor(value);
  if (whole >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (whole <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(whole);
}

}  // namespace

void RequestFullFrameRate() {
  if (GameClient::Client* client = GameClient::Client::Inst(); client && client->System)
    client->System->ResetDemandRendering(1, 5.0f);
}

// ---- [Setup] ----

EffectManager& EffectManager::Create() {
  // An existing manager is returned as it is, so repeated calls add no second object.
  if (EffectManager* existing = Inst()) return *existing;
  GameObject* object = GameObject::Create("EffectManager");
  Engine::DontDestroyOnLoad(object);
  return *object->AddComponent<EffectManager>();
}

void EffectManager::Awake() { pool(); }

// Makes the pool on first need, whether that is Awake or an earlier play. Both parenting flags are
// set before effectPool is filled, so no caller here gets a pool without them.
Plugin::Util::Pool& EffectManager::pool() {
  if (!effectPool) {
    Plugin::Util::Pool* made = gameObject().AddComponent<Plugin::Util::Pool>();
    made->_asParentWhenSpawn = true;
    made->_asParentAfterDespawn = true;
    effectPool = made;
  }
  return *effectPool;
}

// Only a successful load is cached. An unknown path is looked up, and logged, again on each call,
// so a template registered later is still found.
GameObject* EffectManager::templateFor(std::string_view path) {
  if (auto it = effectTemplates.find(path); it != effectTemplates.end()) return it->second;
  GameObject* loaded = Engine::Templates::Load(path);  // logs an unknown path
  if (loaded) effectTemplates.emplace(std::string(path), loaded);
  return loaded;
}

// ---- [Play] ----

GameObject* EffectManager::PlayEffect(const GameObject& templateObject, glm::vec3 pos, Transform* parent,
                                      bool isLocal) {
  RequestFullFrameRate();
  // The pool only copies the template; it takes it non-const because it keys its lists by it.
  GameObject* go = pool().Spawn(const_cast<GameObject*>(&templateObject));
  if (!go) return nullptr;
  // The countdown starts on every play, because a copy that comes back out of the pool needs a new
  // one.
  if (auto* despawn = go->GetComponent<AutoDespawn>()) despawn->StartDespawn(despawn->destroyTime);
  Transform& t = go->transform();
  // The parent comes first: SetParent keeps the world placement, so the rotation reset and a local
  // pos must follow it to count in the new parent's space. Under an unrotated, unscaled parent at
  // x = 10, pos.x = 2 ends at world 12 when isLocal and at world 2 otherwise.
  if (parent) {
    t.SetParent(parent);
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (isLocal)
    t.SetLocalPosition(pos);
  else
    t.SetPosition(pos);
  return go;
}

GameObject* EffectManager::PlayEffect(std::string_view effectName, glm::vec3 pos, Transform* parent) {
  GameObject* templateObject = templateFor(effectName);
  if (!templateObject) return nullptr;
  return PlayEffect(*templateObject, pos, parent, false);
}

// Uses effectPool directly instead of pool(), so handing an object back does not create a pool.
void EffectManager::DeSpawn(GameObject& go) {
  if (effectPool) effectPool->Despawn(&go);
}

void EffectManager::PreLoad() {
  for (const std::string& name : PreLoadEffects)
    if (GameObject* go = PlayEffect(name, glm::vec3(1000.0f))) DeSpawn(*go);
}

// ---- [Curves] ----

glm::vec3 EffectManager::BezierMath2(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  return BezierAnim::Bezier2(p0, p1, p2, t);
}

glm::vec3 EffectManager::Bezier_Creat(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  return BezierAnim::Bezier2(p0, p1, p2, t);
}

glm::vec3 EffectManager::Bezier_3(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  return BezierAnim::Bezier3(p0, p1, p2, p3, t);
}

void EffectManager::Bezier_PathMove(std::array<glm::vec3, 2> arr, glm::vec3 ctrlPos, Transform& mover, float t,
                                    std::function<void()> cb, bool enableSfx) {
  RequestFullFrameRate();
  // At least one point, so a bezierPointCount of 0 or less does not divide by zero; the path is
  // then one straight line to arr[1].
  const int count = std::max(1, bezierPointCount);
  std::vector<glm::vec3> points;
  // Sampling runs from 1/count to 1, not from 0: the start is where the mover is expected to stand
  // already, and at 1 the curve is exactly on arr[1].
  for (int i = 0; i < count; ++i) points.push_back(BezierMath2(arr[0], ctrlPos, arr[1], float(i + 1) / float(count)));
  // Manager and mover are held as Refs because either may be gone by the time the flight ends; the
  // sound and cb do not depend on them. The mover goes back to the pool before cb runs, so cb must
  // not count on it still being in play.
  Engine::DOPath(mover, std::move(points), t, kStraightPath)
      .SetUpdate(true)
      .OnComplete([self = Ref<EffectManager>(this), object = Ref<GameObject>(&mover.gameObject()), cb = std::move(cb),
                   enableSfx] {
        if (enableSfx) playSfx(Audio::AudioClipPath::Get_Star);
        if (self && object) self->DeSpawn(*object);
        if (cb) cb();
      });
}

Engine::Routine EffectManager::Bezier_Move(std::array<glm::vec3, 2> arr, glm::vec3 ctrlPos, Transform& mover,
                                           float t, std::function<void()> cb) {
  RequestFullFrameRate();
  // A plain reference would dangle if the mover were destroyed during a wait, so after this line
  // only the Ref is used. It is tested after each wait, and a lost mover ends the routine without
  // calling cb.
  const Ref<Transform> target(&mover);
  const int count = std::max(1, bezierPointCount);
  // Each straight step gets an equal share of the time: 1.5 s over 30 points is 0.05 s a step. The
  // curve is sampled evenly in its parameter, not its length, so the speed may vary along it.
  const float step = t / float(count);
  Engine::Tween move;
  // Up to and including the last point, so the mover ends on the end point.
  for (int j = 1; j <= count; ++j) {
    if (!target) co_return;
    move = Engine::DOMove(*target, BezierMath2(arr[0], ctrlPos, arr[1], float(j) / float(count)), step)
               .SetUpdate(true);
    co_await Engine::Seconds(step);
  }
  co_await Engine::NextFrame();
  if (!target) co_return;
  // The steps run on real time and the waits on game time: under a fast clock the last step is not done yet.
  move.Kill();
  target->SetPosition(arr[1]);
  DeSpawn(target->gameObject());
  if (cb) cb();
}

// ---- [Flies] ----

GameObject* EffectManager::takePiece(std::string_view path, glm::vec3 pos, Transform* parent) {
  // Returns nullptr when the path has no template or the pool gives no copy; callers stop there.
  GameObject* templateObject = templateFor(path);
  if (!templateObject) return nullptr;
  GameObject* piece = pool().Spawn(templateObject, pos);
  if (!piece) return nullptr;
  if (parent) piece->transform().SetParent(parent);
  // Set after SetParent, which may change the local scale to keep the world size, and needed for a
  // reused copy that was left at another scale.
  piece->transform().SetLocalScale(glm::vec3(1.0f));
  piece->SetActive(true);
  return piece;
}

void EffectManager::forgetFlying(const GameObject& piece) {
  // Also drops Refs whose object was destroyed in flight, since such a piece has no arrival of its
  // own to remove it. Until the next arrival FlyingObjects can still hold those empty Refs.
  std::erase_if(flyObjects_, [&](const Ref<GameObject>& r) { return !r || r.get() == &piece; });
}

void EffectManager::StartEffect(glm::vec3 startPos, Transform& target, Transform* parent, float moveTime,
                                std::function<void()> cb, bool enableSfx) {
  RequestFullFrameRate();
  GameObject* star = takePiece(EffectPath::Eff_Star, startPos, parent);
  if (!star) return;
  // The control point lies left of the start by the start's distance from x = -2. From x = 1 it is
  // 1 - 3 = -2, and from x = -4 it is -4 - 2 = -6. At x = -2 the offset is 0 and the star flies
  // straight.
  const glm::vec3 ctrlPos(startPos.x - std::abs(startPos.x + 2.0f), startPos.y, startPos.z);
  Bezier_PathMove({startPos, target.Position()}, ctrlPos, star->transform(), moveTime, std::move(cb), enableSfx);
}

void EffectManager::scatterAndCollect(std::string_view path, int count, glm::vec3 startPos, Transform& target,
                                      Transform* parent, float moveTime, float randomDelayTime, float rx, float ry,
                                      std::function<void(int, GameObject&)> arrived) {
  RequestFullFrameRate();
  // Read once for the whole batch, so later pieces also fly to this point even if the target moves
  // meanwhile.
  const glm::vec3 targetPos = target.Position();
  for (int i = 0; i < count; ++i) {
    GameObject* piece = takePiece(path, startPos, parent);
    if (!piece) return;
    flyObjects_.emplace_back(piece);
    // The two offsets are drawn separately, so the scatter points fill a rectangle of 2rx by 2ry
    // around the start, not an ellipse.
    const float dx = Engine::Random::Range(-rx, rx);
    const float dy = Engine::Random::Range(-ry, ry);
    Transform& t = piece->transform();
    // Piece i arrives after i * 0.05 + randomDelayTime + moveTime seconds: with 0.3 and 0.5, piece
    // 4 takes 0.2 + 0.3 + 0.5 = 1.0 s. The piece leaves the flying list before arrived is called,
    // so the handler sees a list without it.
    Engine::NewSequence()
        .AppendInterval(float(i) * kPieceInterval)
        .Append(Engine::DOMove(t, glm::vec3(startPos.x + dx, startPos.y + dy, 0.0f), randomDelayTime))
        .Append(Engine::DOMove(t, targetPos, moveTime).SetEase(Engine::Ease::InQuad))
        .AppendCallback([self = Ref<EffectManager>(this), object = Ref<GameObject>(piece), i, arrived] {
          if (!self || !object) return;
          self->forgetFlying(*object);
          arrived(i, *object);
        })
        .SetUpdate(true)
        .SetTarget(&t);
  }
}

void EffectManager::StarCollect(int count, glm::vec3 startPos, Transform& target, Transform* parent,
                                float moveTime, bool DoScale, float randomDelayTime, float rx, float ry) {
  // The handler uses self untested because scatterAndCollect calls it only while the manager
  // lives. The target has no such guarantee and is tested before the pulse.
  scatterAndCollect(EffectPath::Eff_Star, count, startPos, target, parent, moveTime, randomDelayTime, rx, ry,
                    [self = Ref<EffectManager>(this), goal = Ref<Transform>(&target), DoScale](int, GameObject& star) {
                      self->DeSpawn(star);
                      if (!DoScale) return;
                      playSfx(Audio::AudioClipPath::Get_Star);
                      if (goal) pulse(*goal);
                    });
}

void EffectManager::CoinCollect(int count, glm::vec3 startPos, Transform& target, Transform* parent,
                                float moveTime, std::function<void()> cb, float randomDelayTime, float rx, float ry) {
  // Played before any coin is taken, so it sounds once whatever the count, even for 0.
  playSfx(Audio::AudioClipPath::Get_Coin);
  scatterAndCollect(EffectPath::Eff_Coin, count, startPos, target, parent, moveTime, randomDelayTime, rx, ry,
                    [self = Ref<EffectManager>(this), cb = std::move(cb)](int, GameObject& coin) {
                      // cb is outside code that may destroy the manager, so self is tested after
                      // it and not before.
                      if (cb) cb();
                      if (self) self->DeSpawn(coin);
                    });
}

void EffectManager::HeartCollect(int effNum, glm::vec3 CreatPos, Transform& TargetTransform, float moveTime,
                                 std::function<void()> cb, float randomDelayTime, float rx, float ry) {
  scatterAndCollect(EffectPath::Eff_Live, effNum, CreatPos, TargetTransform, nullptr, moveTime, randomDelayTime,
                    rx, ry, [self = Ref<EffectManager>(this), cb = std::move(cb), effNum](int i, GameObject& heart) {
                      self->DeSpawn(heart);
                      // All hearts take equally long once started, so the highest index arrives
                      // last: of 5 hearts, index 4 lands 0.2 s after index 0. With effNum 0 no
                      // heart flies and cb is not called.
                      if (i == effNum - 1 && cb) cb();
                    });
}

void EffectManager::CoinDisperseFly(int effNum, glm::vec3 CreatPos, Transform& TargetTransform, bool DoScale,
                                    float offsetX1, float offsetX2, float offsetY1, float offsetY2) {
  RequestFullFrameRate();
  for (int i = 0; i < effNum; ++i) {
    GameObject* star = takePiece(EffectPath::Eff_Star, CreatPos, nullptr);
    if (!star) return;
    const float dx = Engine::Random::Range(-offsetX1, offsetX2);
    const float dy = Engine::Random::Range(-offsetY1, offsetY2);
    const glm::vec3 burst(CreatPos.x + dx, CreatPos.y + dy, CreatPos.z);
    const glm::vec3 toTarget = TargetTransform.Position() - CreatPos;
    const float distance = glm::length(toTarget);
    // A target on the start point has no direction: the curves then bend nowhere instead of into NaN.
    const glm::vec3 u = distance > 0.00001f ? toTarget / distance : glm::vec3(0.0f);
    // Half the burst distance sets how far both control points lie from the burst point, one on
    // each side along the direction to the target. The first curve therefore ends, and the second
    // begins, heading along u, with no corner between them. From (0, 0) to a target at (10, 0)
    // with the burst at (0, 4), half is 2 and the control points are (-2, 4) and (2, 4).
    const float half = glm::distance(CreatPos, burst) / 2.0f;

    std::vector<glm::vec3> points;
    // Both loops start at 1, so neither the start nor the burst point is entered twice; the path
    // has 10 + 20 points.
    for (int k = 1; k <= 10; ++k) points.push_back(BezierMath2(CreatPos, burst - u * half, burst, float(k) / 10.0f));
    for (int k = 1; k <= 20; ++k)
      points.push_back(BezierMath2(burst, burst + u * half, TargetTransform.Position(), float(k) / 20.0f));

    // The stars start together and fly equally long, so this picks one star to carry the pulse,
    // giving one pulse per call instead of effNum.
    const bool last = i == effNum - 1;
    Engine::DOPath(star->transform(), std::move(points), kBurstFlyTime, kStraightPath)
        .SetUpdate(true)
        .OnComplete([self = Ref<EffectManager>(this), object = Ref<GameObject>(star),
                     goal = Ref<Transform>(&TargetTransform), pulseGoal = last && DoScale] {
          if (self && object) self->DeSpawn(*object);
          if (pulseGoal && goal) pulse(*goal);
        });
  }
}

// ---- [Numbers] ----

void EffectManager::NumberRollUp(int64_t oldValue, int64_t newValue, Engine::UI::Text& txtSlider) {
  RequestFullFrameRate();
  const Ref<Engine::UI::Text> text(&txtSlider);
  const auto show = [text](int64_t value) {
    if (text) text->SetText(Engine::Format("{0}/{1}", value, kRollUpShownMax));
  };
  // The value runs in doubles through an eased fraction: a float would stop short of large targets.
  const double from = double(oldValue);
  // Negative when counting down. From 100 to 900 the change is 800, and at done = 0.5 the text
  // shows 100 + 400 = 500. OnComplete writes newValue itself, because a double cannot hold every
  // integer beyond 2^53.
  const double change = double(newValue) - from;
  Engine::To([] { return 0.0f; }, [show, from, change](float done) { show(wholeNotAbove(from + change * done)); },
             1.0f, kRollUpTime)
      .SetUpdate(true)
      .SetTarget(&txtSlider)
      .OnComplete([show, newValue] { show(newValue); });
}

}  // namespace Kestrune::Effect
