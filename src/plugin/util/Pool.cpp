/*
 * Hands out copies of templates and takes them back, with one list per template and a second map
 * leading from a live copy to its list. Spawn finds the list by the template's id, takes a copy
 * from it, records the copy and only then activates it. Despawn follows that record back, moves
 * the copy to the idle side and drops the record. Copies may be destroyed by other code meanwhile,
 * so the lists hold Ref values, and records of dead copies are swept when a template has no idle
 * copy left.
 */
#include "plugin/util/Pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"

namespace Kestrune::Plugin::Util {

using Engine::Format;
using Engine::GameObject;
using Engine::Ref;

namespace {

// Passing nullptr removes the references whose objects are gone, which DespawnAll uses at its end.
void removeFrom(std::vector<Ref<GameObject>>& set, const GameObject* object) {
  set.erase(std::remove_if(set.begin(), set.end(), [&](const Ref<GameObject>& r) { return r.get() == object; }),
            set.end());
}

void addTo(std::vector<Ref<GameObject>>& set, GameObject* object) {
  if (std::none_of(set.begin(), set.end(), [&](const Ref<GameObject>& r) { return r.get() == object; }))
    set.emplace_back(object);
}

}  // namespace

PoolObjList::PoolObjList(GameObject* templateObject)
    : template_(templateObject), templateName_(templateObject ? templateObject->Name() : std::string()) {}

GameObject* PoolObjList::Spawn(glm::vec3 pos, glm::quat rot) {
  const std::string name = template_ ? template_->Name() : templateName_;
  while (!Despawned.empty()) {
    // Copied, not bound by reference: the erase below shifts the vector and would leave a
    // reference on another element.
    const Ref<GameObject> ins = Despawned.front();
    Despawned.erase(Despawned.begin());
    if (!ins) {
      Engine::Log::Error(Format("生成物体:{0}时出错，回收池中的一个实例为空，你是否手动的销毁了该物体", name));
      continue;
    }
    // An idle copy was deactivated on its return, so it is moved first and wakes in its new place
    // when Pool::Spawn activates it.
    ins->transform().SetPosition(pos);
    ins->transform().SetRotation(rot);
    addTo(Spawned, ins.get());
    return ins.get();
  }
  if (!template_) {
    Engine::Log::Error(Format("[Pool] The template {0} has been destroyed; nothing to spawn", name));
    return nullptr;
  }
  GameObject* ins = Engine::Instantiate(*template_, pos, rot);
  addTo(Spawned, ins);
  return ins;
}

void PoolObjList::Despawn(GameObject* ins) {
  removeFrom(Spawned, ins);
  addTo(Despawned, ins);
  ins->SetActive(false);
}

GameObject* Pool::Spawn(GameObject* templateObject) { return Spawn(templateObject, glm::vec3(0.0f)); }

GameObject* Pool::Spawn(GameObject* templateObject, glm::vec3 pos) {
  return Spawn(templateObject, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

GameObject* Pool::Spawn(GameObject* templateObject, glm::vec3 pos, glm::quat rot) {
  if (!templateObject) throw std::invalid_argument("[Pool] Spawn needs a template");
  // try_emplace builds a list only for a new id. The map never relocates its elements when it
  // grows, so the list pointers kept in _insToList stay valid until the entry is erased.
  PoolObjList& list = _templateToList.try_emplace(templateObject->InstanceId(), templateObject).first->second;
  if (list.Despawned.empty()) forgetDestroyed();  // a new copy is due: the moment to drop the dead ones
  GameObject* ins = list.Spawn(pos, rot);
  if (!ins) return nullptr;
  _insToList[ins->InstanceId()] = &list;
  Ref<GameObject> alive(ins);
  if (_asParentWhenSpawn) ins->transform().SetParent(&transform());
  ins->SetActive(true);
  if (_sendPoolMsg && alive)
    if (auto* listener = ins->GetComponent<IPoolObject>()) listener->OnPoolSpawn();
  // Activation or the listener may have destroyed the copy; the caller then gets nullptr instead
  // of a dangling pointer.
  return alive.get();
}

void Pool::forgetDestroyed() {
  size_t live = 0;
  for (auto& [id, list] : _templateToList) {
    std::erase_if(list.Spawned, [](const Ref<GameObject>& r) { return !r; });
    live += list.Spawned.size();
  }
  // Equal sizes mean that no record is stale. Otherwise, say 5 records for 3 live copies, the map
  // is rebuilt from the live ones, because a dead reference can no longer give the id to erase.
  if (_insToList.size() == live) return;
  std::unordered_map<int64_t, PoolObjList*> kept;
  for (auto& [id, list] : _templateToList)
    for (const Ref<GameObject>& ins : list.Spawned) kept.emplace(ins->InstanceId(), &list);
  _insToList.swap(kept);
}

void Pool::Despawn(GameObject* ins) {
  if (!ins) throw std::invalid_argument("ins回收实例不能为空");
  // Read up front so that the erase further down needs neither the object nor the iterator, which
  // a listener may have made invalid by spawning.
  const int64_t id = ins->InstanceId();
  auto it = _insToList.find(id);
  // A second Despawn of the same copy also ends here, since the first one erased its record.
  if (it == _insToList.end()) {
    Engine::Log::Error(Format("{0}{1} 没有找到回收实例对应的列表,将会直接销毁该物体", ins->ToString(), id));
    Engine::Destroy(ins);
    return;
  }
  Ref<GameObject> alive(ins);
  it->second->Despawn(ins);
  if (_sendPoolMsg)
    if (auto* listener = ins->GetComponent<IPoolObject>()) listener->OnPoolDespawn();
  _insToList.erase(id);
  if (_asParentAfterDespawn && alive) ins->transform().SetParent(&transform());
}

void Pool::DespawnAll(GameObject* templateObject) {
  auto it = templateObject ? _templateToList.find(templateObject->InstanceId()) : _templateToList.end();
  if (it == _templateToList.end())
    throw std::invalid_argument(
        Format("不存在该模板的实例池:{0}", templateObject ? templateObject->ToString() : std::string("null")));
  const int64_t key = it->first;
  // A snapshot, because each Despawn removes an element from Spawned while the loop runs. The list
  // is looked up again by key afterwards, as a listener may have cleaned the pool.
  const std::vector<Ref<GameObject>> live = it->second.Spawned;
  for (const Ref<GameObject>& ins : live)
    if (ins) Despawn(ins.get());
  // Live copies destroyed by someone else cannot be returned: forget them instead of failing on them.
  if (auto again = _templateToList.find(key); again != _templateToList.end())
    removeFrom(again->second.Spawned, nullptr);
}

// With destroy false the copies stay in the scene but are unknown to the pool: returning one later
// logs an error and destroys it.
void Pool::Clean(bool destroy) {
  for (auto& [key, list] : _templateToList) {
    if (destroy) {
      for (const Ref<GameObject>& ins : list.Spawned) Engine::Destroy(ins.get());
      for (const Ref<GameObject>& ins : list.Despawned) Engine::Destroy(ins.get());
    }
    list.Spawned.clear();
    list.Despawned.clear();
  }
  _templateToList.clear();
  _insToList.clear();
}

}  // namespace Kestrune::Plugin::Util
