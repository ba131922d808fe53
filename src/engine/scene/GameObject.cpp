// GameObject, layers, and the lifecycle walks the scene core shares.
//   [Layers]     names of layers
//   [GameObject] creation, activation, components
//   [Lifecycle]  waking, enabling, the update passes
//   [Ownership]  moving objects between owners, destroying them
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

using detail::Internals;

// ---- [Layers] ----

namespace Layers {
namespace {
struct NamedLayer {
  int layer;
  std::string_view name;
};
constexpr NamedLayer kNamed[] = {{kDefault, "Default"}, {kUI, "UI"}, {kGameUI, "GameUI"}};
}  // namespace

int NameToLayer(std::string_view name) {
  for (const auto& named : kNamed)
    if (named.name == name) return named.layer;
  return -1;
}

std::string LayerToName(int layer) {
  for (const auto& named : kNamed)
    if (named.layer == layer) return std::string(named.name);
  return {};
}

// Sets bit n for layer n: {"Default", "GameUI"} gives 1 | 4 = 5. An unknown name yields -1, which
// must not reach the shift.
uint32_t Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << unsigned(layer);
  return mask;
}
}  // namespace Layers

// ---- [GameObject] ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Members go in reverse order of declaration, so the components are freed while transform_ and the
// children it owns still exist.
GameObject::~GameObject() = default;

// Attach comes first because RefreshActive decides from the parent and scene that it sets. The
// object has no components yet, so no callbacks run here.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* object = Internals::Attach(std::make_unique<GameObject>(std::move(name)), parent);
  Internals::RefreshActive(*object);
  return object;
}

void GameObject::SetLayer(int layer) {
  // Mask gives each layer one bit of a uint32_t, hence the upper limit of 31.
  if (layer < 0 || layer > 31) {
    Log::Error(Format("[Scene] Layer {0} is outside 0…31 ({1})", layer, ToString()));
    return;
  }
  layer_ = layer;
}

// Changes only the object's own flag. Under an inactive parent RefreshActive finds the hierarchy
// state unchanged and no callbacks run; the flag takes effect once the parent becomes active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Internals::RefreshActive(*this);
}

// On an active object, Awake and OnEnable run inside this call, before AddComponent returns its
// pointer to the caller.
void GameObject::attach(std::unique_ptr<Component> component) {
  Internals::AttachComponent(*this, std::move(component));
}

// Depth first with an explicit stack. Children are pushed in reverse so that the first is popped
// first: a root with children A (holding A1) and B gives root, A, A1, B. A skipped object never
// pushes its children, so its whole subtree is left out. The test reads activeSelf_, so the search
// also works in detached templates, which are never active in the hierarchy.
std::vector<GameObject*> GameObject::tree(bool includeInactive) const {
  std::vector<GameObject*> found;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* at = stack.back();
    stack.pop_back();
    if (!includeInactive && !at->activeSelf_) continue;
    found.push_back(const_cast<GameObject*>(at));
    const auto& children = at->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

// ---- [Lifecycle] ----

namespace detail {
namespace {

// Reads the parent's stored state instead of walking to the root, so a parent has to be refreshed
// before its children. A root depends on its scene running; without a scene it stays inactive.
bool shouldBeActive(const Transform* parent, const Scene* scene, bool self, bool destroying) {
  if (!self || destroying) return false;
  if (parent) return parent->gameObject().ActiveInHierarchy();
  return scene && Internals::Running(*scene);
}

// Asked to be destroyed, itself or through a parent: it gets no more updates.
bool doomed(const GameObject* object) {
  for (const Transform* t = &object->transform(); t; t = t->Parent())
    if (Internals::DestroyRequested(t->gameObject())) return true;
  return false;
}

// Copies the owners into handles that go null when their target is destroyed, so a walk survives
// callbacks that change or reallocate the owning vector.
template <typename T>
std::vector<Ref<T>> refsOf(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<Ref<T>> refs;
  refs.reserve(owned.size());
  for (const auto& p : owned) refs.emplace_back(p.get());
  return refs;
}

}  // namespace

// Brings the stored state in line with the flags, runs the callbacks that follow from a change,
// then descends. An unchanged object ends the descent: a child switched off itself stays inactive
// when its parent wakes, and its subtree is not visited. The new state is stored before any
// callback runs, so nested calls already see it.
void Internals::RefreshActive(GameObject& object) {
  const bool active =
      shouldBeActive(object.transform_.parent_, object.scene_, object.activeSelf_, object.destroying_);
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;

  // Callbacks may add, remove or destroy anything: walk snapshots, and stop if a callback changed this
  // object's state again (that change has walked the rest already).
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : refsOf(object.components_)) {
    if (!self || object.activeInHierarchy_ != active) return;
    Component* c = ref.get();
    if (!c || c->owner_ != &object) continue;
    if (!active) {
      if (c->live_) Disable(*c);
      continue;
    }
    if (!c->awake_) {
      // Set before the call so that a nested activation change inside Awake cannot run it a second
      // time. A disabled component gets its Awake too; only OnEnable depends on enabled_.
      c->awake_ = true;
      c->Awake();
      if (!ref || !self || !object.activeInHierarchy_) continue;
    }
    // Awake may have switched the component off, or off and on again; testing live_ keeps OnEnable
    // from running twice.
    if (c->enabled_ && !c->live_ && !c->destroying_) Enable(*c);
  }
  for (const Ref<GameObject>& child : refsOf(object.transform_.children_)) {
    if (!self || object.activeInHierarchy_ != active) return;
    if (GameObject* g = child.get(); g && g->transform_.parent_ == &object.transform_) RefreshActive(*g);
  }
}

// The component is owned and listed before Awake, so gameObject() and GetComponent work inside it.
// Awake may also destroy the component, so the handle is tested before any of its fields are read
// again.
void Internals::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = &object;
  object.components_.push_back(std::move(component));
  if (!object.activeInHierarchy_) return;  // wakes when the object does
  Ref<Component> alive(&added);
  if (!added.awake_) {
    added.awake_ = true;
    added.Awake();
  }
  if (alive && added.enabled_ && !added.live_ && object.activeInHierarchy_ && !added.destroying_) Enable(added);
}

// Registers before calling OnEnable, so an OnEnable that disables its own component finds a valid
// slot to empty. A component that has already started is not queued again: Start runs once,
// however often it is re-enabled.
void Internals::Enable(Component& component) {
  component.live_ = true;
  if (RuntimeState* state = Current()) {
    component.slot_ = int(state->updatables.size());
    state->updatables.push_back(&component);
    if (!component.started_) state->pendingStart.emplace_back(&component);
  }
  component.OnEnable();
}

// Empties the slot instead of erasing it, since erasing would shift the indices held in the other
// components' slot_ and used by a running pass. With [A, B, C], disabling B leaves [A, null, C]
// and C keeps slot 2 until CompactUpdatables.
void Internals::Disable(Component& component) {
  component.live_ = false;
  if (RuntimeState* state = Current(); state && component.slot_ >= 0) {
    state->updatables[size_t(component.slot_)] = nullptr;
    state->holes = true;
  }
  component.slot_ = -1;
  component.OnDisable();
}

void Internals::RunStarts(RuntimeState& state) {
  std::vector<Ref<Component>> pending;
  // Swapping the list out lets a Start enable further components without disturbing this loop;
  // they queue for the next RunStarts.
  pending.swap(state.pendingStart);
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.get();
    // A component toggled off and on before its Start is queued twice, and started_ lets only one
    // entry through. An entry dropped because the component is not live is queued again by its
    // next Enable.
    if (!c || c->started_ || !c->live_ || c->destroyRequested_ || doomed(c->owner_)) continue;
    c->started_ = true;
    c->Start();
  }
}

// Runs due Starts, then one hook for each started component, in list order. A component enabled by
// one of those Starts is already inside count but not started, so this pass skips it. While
// updating is above zero the list may grow but is not compacted, which keeps the index i valid.
void Internals::RunPhase(RuntimeState& state, Phase phase) {
  RunStarts(state);
  ++state.updating;
  // Components enabled during the pass wait for the next one; slots emptied during it are skipped.
  const size_t count = state.updatables.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = state.updatables[i];
    // Only a queued destroy can doom an object: with none queued the walk up the parents is skipped.
    if (!c || !c->started_ || c->destroyRequested_ || (!state.pendingDestroy.empty() && doomed(c->owner_)))
      continue;
    switch (phase) {
      case Phase::Update: c->Update(); break;
      case Phase::FixedUpdate: c->FixedUpdate(); break;
      case Phase::LateUpdate: c->LateUpdate(); break;
    }
  }
  --state.updating;
  CompactUpdatables(state);
}

// Waits until no pass is running, then closes the gaps in order and renumbers: [A, null, C]
// becomes [A, C] and C's slot_ changes from 2 to 1. Each slot_ must match its index, or Disable
// would empty another component's entry.
void Internals::CompactUpdatables(RuntimeState& state) {
  if (state.updating > 0 || !state.holes) return;
  auto& list = state.updatables;
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  for (size_t i = 0; i < list.size(); ++i) list[i]->slot_ = int(i);
  state.holes = false;
}

// ---- [Ownership] ----

std::vector<std::unique_ptr<GameObject>>* Internals::OwnerList(GameObject& object) {
  if (Transform* parent = object.transform_.parent_) return &parent->children_;
  return object.scene_ ? &object.scene_->roots_ : nullptr;
}

// Moves ownership to the caller, so dropping the result frees the object and its subtree. Returns
// nullptr for a detached template, which has no owner list.
std::unique_ptr<GameObject> Internals::TakeOut(GameObject& object) {
  auto* list = OwnerList(object);
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  object.transform_.parent_ = nullptr;
  return owned;
}

// Each object stores its own scene pointer, so the whole subtree has to be rewritten.
void Internals::SetSceneOfTree(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (const auto& child : object.transform_.children_) SetSceneOfTree(*child, scene);
}

// Sets ownership, parent and scene but runs no callbacks; the caller follows with RefreshActive.
// Under a detached parent the scene is nullptr, so the new subtree is detached too.
GameObject* Internals::Attach(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject* placed = object.get();
  if (parent) {
    placed->transform_.parent_ = parent;
    parent->children_.push_back(std::move(object));
    SetSceneOfTree(*placed, parent->owner_->scene_);
  } else {
    RuntimeState* state = Current();
    if (!state) throw std::logic_error("[Scene] Scene objects need a running Runtime");
    state->active->roots_.push_back(std::move(object));
    SetSceneOfTree(*placed, state->active.get());
  }
  placed->transform_.markDirty();
  return placed;
}

namespace {

void collectTree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (int i = 0; i < object.transform().ChildCount(); ++i)
    collectTree(object.transform().GetChild(i)->gameObject(), out);
}

}  // namespace

// Marks the tree, runs OnDisable and then OnDestroy, expires the handles, and only then frees the
// memory. The object must not be used once this returns.
void Internals::DestroyNow(GameObject& object) {
  if (object.destroying_) return;
  if (!OwnerList(object)) {
    Log::Error(Format("[Scene] {0} is a detached template: its owner frees it", object.ToString()));
    return;
  }
  Ref<GameObject> self(&object);
  std::vector<GameObject*> tree;
  collectTree(object, tree);
  // The whole tree is marked before the first callback: shouldBeActive then answers false for each
  // of these objects, and a callback that destroys one of them again returns at once.
  for (GameObject* g : tree) g->destroying_ = true;

  RefreshActive(object);  // OnDisable, parents first
  for (const Ref<GameObject>& ref : std::vector<Ref<GameObject>>(tree.begin(), tree.end())) {
    GameObject* g = ref.get();
    if (!g) continue;
    for (const Ref<Component>& c : refsOf(g->components_)) {
      if (!c || c->destroying_) continue;
      c->destroying_ = true;
      if (c->live_) Disable(*c);
      // The handle is tested again because OnDisable may have freed the component. One that never
      // awoke gets no OnDestroy.
      if (c && c->awake_) c->OnDestroy();
    }
  }
  if (!self) return;  // a callback destroyed a parent of this object, and this object with it

  // Handles go null before any memory is freed, including for what the callbacks added.
  std::vector<GameObject*> all;
  collectTree(object, all);
  for (GameObject* g : all) {
    Expire(*g);
    for (const auto& c : g->components_) Expire(*c);
  }
  std::unique_ptr<GameObject> owned = TakeOut(object);
  owned.reset();
  if (RuntimeState* state = Current()) state->routines.Sweep();
}

// Destroys a single component and leaves its object in place. Either callback may free the
// component, for instance by destroying the owner, so the handle is tested before the component is
// touched again.
void Internals::DestroyNow(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  Ref<Component> self(&component);
  if (component.live_) Disable(component);
  if (self && component.awake_) component.OnDestroy();
  if (!self) return;
  Expire(component);
  auto& list = component.owner_->components_;
  // Looked up only now, because the callbacks may have added or removed components and shifted its
  // position.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
  if (RuntimeState* state = Current()) state->routines.Sweep();
}

// True only for the first request, so an object is queued once however often Destroy is called on
// it.
bool Internals::MarkDestroyRequested(GameObject& object) {
  if (object.destroyRequested_ || object.destroying_) return false;
  object.destroyRequested_ = true;
  return true;
}

bool Internals::MarkDestroyRequested(Component& component) {
  if (component.destroyRequested_ || component.destroying_) return false;
  component.destroyRequested_ = true;
  return true;
}

void Internals::ProcessDestroyRequests(RuntimeState& state) {
  // Callbacks of one destruction may ask for more; those are done in the same end of frame.
  while (!state.pendingDestroy.empty()) {
    std::vector<RuntimeState::PendingDestroy> batch;
    // Callbacks push new requests into pendingDestroy, which could reallocate it; the loop
    // therefore walks a swapped-out batch.
    batch.swap(state.pendingDestroy);
    for (const auto& request : batch) {
      if (GameObject* object = request.object.get())
        DestroyNow(*object);
      else if (Component* component = request.component.get())
        DestroyNow(*component);
    }
  }
}

// Takes the front root afresh each time, since callbacks may add or remove roots. Roots they add
// to this scene are destroyed as well.
void Internals::DestroyScene(Scene& scene) {
  auto& roots = scene.roots_;
  while (!roots.empty()) {
    GameObject* first = roots.front().get();
    DestroyNow(*first);
    // DestroyNow returns without removing a root that is already being destroyed; erasing it here
    // keeps the loop from running forever.
    if (!roots.empty() && roots.front().get() == first) roots.erase(roots.begin());
  }
}

}  // namespace detail

// Without a Runtime there is no queue to wait in, so the object is destroyed at once.
void Destroy(GameObject* object) {
  if (!object) return;
  detail::RuntimeState* state = detail::Current();
  if (!state) {
    DestroyImmediate(object);
    return;
  }
  if (!Internals::MarkDestroyRequested(*object)) return;
  state->pendingDestroy.push_back({object, nullptr});
}

void Destroy(Component* component) {
  if (!component) return;
  detail::RuntimeState* state = detail::Current();
  if (!state) {
    DestroyImmediate(component);
    return;
  }
  if (!Internals::MarkDestroyRequested(*component)) return;
  state->pendingDestroy.push_back({nullptr, component});
}

namespace {
// Holds a raw pointer across the wait, which relies on the routine being started on the object
// itself, so that it ends with it.
Routine destroyLater(GameObject* object, float delaySeconds) {
  co_await Seconds(delaySeconds);
  Destroy(object);
}
}  // namespace

void Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  // A zero or negative delay takes the ordinary path to the end of this frame, without a routine.
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  StartRoutine(object, destroyLater(object, delaySeconds));
}

// The callbacks run inside this call, and pointers to the object or its children are normally
// invalid afterwards.
void DestroyImmediate(GameObject* object) {
  if (object) Internals::DestroyNow(*object);
}

void DestroyImmediate(Component* component) {
  if (component) Internals::DestroyNow(*component);
}

}  // namespace Kestrune::Engine
