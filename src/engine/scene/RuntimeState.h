// Inside the scene core: the state a Runtime owns and the operations the scene files share.
// Not for game code; the public headers are the API.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Engine::detail {

struct RuntimeState;

struct RoutineTask {
  explicit RoutineTask(Routine routine) : root(std::move(routine)) {}
  RoutineId id = 0;
  const Object* owner = nullptr;
  std::weak_ptr<const char> ownerLife;
  Routine root;
  std::coroutine_handle<> resumePoint;  // the innermost routine that is waiting
  WaitKind kind = WaitKind::NextFrame;
  double wakeAt = 0;             // on the clock of kind
  int64_t suspendedInFrame = 0;  // no wait ends in the frame it began
  std::function<bool()> until;
  bool ended = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineId Start(const Object* owner, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(const Object* owner);
  void Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds,
               std::function<bool()> until);
  void Tick();   // resumes every routine whose wait is over
  void Sweep();  // frees ended routines; deferred while a routine is running
  void Clear();
  size_t Count() const;

 private:
  void resume(RoutineTask& task);
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  int running_ = 0;
  RoutineId next_ = 1;
};

struct RuntimeState {
  // Clocks.
  int64_t frame = 0;
  double time = 0;          // game seconds
  double unscaledTime = 0;  // real seconds
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
  std::optional<float> fixedTimeStep;

  // Scenes.
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::optional<std::string> pendingLoad;

  // Components taking part in the frame, in the order they were enabled. A slot is nulled when its component
  // leaves and the list is compacted when no update pass is running.
  std::vector<Component*> updatables;
  int updating = 0;
  bool holes = false;
  std::vector<Ref<Component>> pendingStart;

  // Destroy requests in the order made; one of the two is set.
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<PendingDestroy> pendingDestroy;

  RoutineScheduler routines;
};

RuntimeState* Current();

enum class Phase { Update, FixedUpdate, LateUpdate };

// The operations the scene files share, friend of the scene classes.
struct Internals {
  // Lifecycle.
  static void RefreshActive(GameObject& object);
  static void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  static void Enable(Component& component);
  static void Disable(Component& component);
  static void RunStarts(RuntimeState& state);
  static void RunPhase(RuntimeState& state, Phase phase);
  static void CompactUpdatables(RuntimeState& state);

  // Ownership.
  static std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& object);
  static std::unique_ptr<GameObject> TakeOut(GameObject& object);
  static void SetSceneOfTree(GameObject& object, Scene* scene);
  // Into parent or the active scene; the caller wakes it with RefreshActive once it is placed.
  static GameObject* Attach(std::unique_ptr<GameObject> object, Transform* parent);
  static bool MarkDestroyRequested(GameObject& object);  // false when already asked for or under way
  static bool MarkDestroyRequested(Component& component);
  static bool DestroyRequested(const GameObject& object) { return object.destroyRequested_; }
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);
  static void EndOfFrame(RuntimeState& state);
  static void DestroyScene(Scene& scene);
  static void ProcessDestroyRequests(RuntimeState& state);

  // Scenes and templates.
  static Scene& NewScene(RuntimeState& state, std::string name);
  static void LoadNow(RuntimeState& state, const std::string& name);
  static std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map);
  static std::unique_ptr<GameObject> cloneObjects(const GameObject& original, CloneMap& map);
  static void Expire(Object& object) { object.life_.reset(); }
  static bool Running(const Scene& scene) { return scene.running_; }
  static void SetRunning(Scene& scene, bool running) { scene.running_ = running; }
  static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& scene) { return scene.roots_; }
};

}  // namespace Kestrune::Engine::detail
