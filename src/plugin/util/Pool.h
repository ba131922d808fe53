// Pool: a scene component that recycles objects made from templates, for the effects, tiles and rings the
// toys make by the dozen. Spawn hands out an idle copy of a template (or makes a new one) and activates it;
// Despawn deactivates it and keeps it for the next Spawn. PoolOf<T> adds a static Ins() for one pool class.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"

namespace Kestrune::Plugin::Util {

// Implemented by a component of a pooled object that wants to know when it is handed out and returned.
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void OnPoolSpawn() = 0;
  virtual void OnPoolDespawn() = 0;
};

// The copies of one template: live and idle, each in the order they arrived.
class PoolObjList {
 public:
  explicit PoolObjList(Engine::GameObject* templateObject);

  std::vector<Engine::Ref<Engine::GameObject>> Spawned;
  std::vector<Engine::Ref<Engine::GameObject>> Despawned;

  // The oldest idle copy, moved to pos and rot, or a new copy there. Idle copies destroyed meanwhile are
  // skipped with an error line. nullptr only when the template itself is gone.
  Engine::GameObject* Spawn(glm::vec3 pos, glm::quat rot);
  void Despawn(Engine::GameObject* ins);  // from live to idle, deactivated

 private:
  Engine::Ref<Engine::GameObject> template_;
  std::string templateName_;  // for the log line once the template is gone
};

class Pool : public Engine::Component {
 public:
  bool _asParentWhenSpawn = false;     // spawned objects become children of the pool's object
  bool _asParentAfterDespawn = false;  // returned objects become children of the pool's object
  bool _sendPoolMsg = false;           // tell IPoolObject components when spawned and returned

  Engine::GameObject* Spawn(Engine::GameObject* templateObject);
  Engine::GameObject* Spawn(Engine::GameObject* templateObject, glm::vec3 pos);
  Engine::GameObject* Spawn(Engine::GameObject* templateObject, glm::vec3 pos, glm::quat rot);
  // std::invalid_argument for nullptr. An object this pool did not hand out is logged and destroyed.
  void Despawn(Engine::GameObject* ins);
  // Returns every live copy of the template; std::invalid_argument for a template this pool never spawned.
  void DespawnAll(Engine::GameObject* templateObject);
  // Forgets every copy, destroying them first when destroy is true.
  void Clean(bool destroy);
  // The handed-out copies the pool keeps track of. Copies destroyed with their parent (a toy's canvas when its
  // scene goes) are forgotten when the pool next has to make a copy, so visits do not add up.
  size_t TrackedCopies() const { return _insToList.size(); }

 private:
  void forgetDestroyed();

  // Keyed by instance id, which is never reused, so a destroyed template cannot alias a new object.
  std::unordered_map<int64_t, PoolObjList> _templateToList;
  std::unordered_map<int64_t, PoolObjList*> _insToList;  // live copy → its template's list
};

// A pool class with a static Ins(): the most recently created pool of that class.
//   class EffectPool : public PoolOf<EffectPool> {};
template <typename T>
class PoolOf : public Pool {
 public:
  static T* Ins() { return static_cast<T*>(ins_); }

 protected:
  PoolOf() { ins_ = this; }
  ~PoolOf() override {
    if (ins_ == this) ins_ = nullptr;  // an older pool going away leaves the newest one registered
  }

 private:
  static inline PoolOf* ins_ = nullptr;
};

}  // namespace Kestrune::Plugin::Util
