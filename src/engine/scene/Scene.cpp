/*
 * Keeps the registered scene builders and swaps scenes. LoadScene checks and records a name, and
 * LoadNow later does the work: it destroys the old scene's objects, runs the unload hooks, builds
 * the new scene and then wakes its roots. The builders and unload hooks are process-wide, while
 * the scenes belong to the current RuntimeState. DontDestroyOnLoad moves a root to the persistent
 * scene, which LoadNow leaves alone.
 */
#include "engine/scene/Scene.h"

#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

using detail::Internals;

namespace {

// Created on first use, because scenes register from static initialisers in other files, whose
// order is not fixed. std::less<> allows lookup by string_view without making a string.
std::map<std::string, SceneBuilder, std::less<>>& registry() {
  static std::map<std::string, SceneBuilder, std::less<>> builders;
  return builders;
}

}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

// For "/Canvas/LoadTip/Ing" the leading slash is dropped, the root "Canvas" is matched and its
// transform looks up "LoadTip/Ing". The first root with the name decides: if the rest is not found
// under it, later roots of the same name are not tried.
GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
  }
  return nullptr;
}

bool SceneRegistry::Add(std::string name, SceneBuilder builder) {
  if (!builder || name == kEmptyScene || registry().count(name)) {
    Log::Error(Format("[Scene] Scene {0} is already registered or has no builder", name));
    return false;
  }
  registry().emplace(std::move(name), std::move(builder));
  return true;
}

// The empty scene has no registry entry; LoadNow finds no builder for it and leaves it without
// objects.
bool SceneRegistry::CanLoad(std::string_view name) {
  return name == kEmptyScene || registry().find(name) != registry().end();
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : registry()) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(std::string name) {
  detail::RuntimeState* state = detail::Current();
  if (!state) {
    Log::Error(Format("[Scene] Cannot load {0}: no Runtime", name));
    return;
  }
  if (!SceneRegistry::CanLoad(name)) {
    Log::Error(Format("[Scene] Scene {0} cannot be loaded: it is not registered", name));
    return;
  }
  // Just the name is stored, so the calling object's scene is not torn down in the middle of its
  // call.
  state->pendingLoad = std::move(name);
}

Scene* SceneManager::ActiveScene() {
  detail::RuntimeState* state = detail::Current();
  return state ? state->active.get() : nullptr;
}

Scene* SceneManager::PersistentScene() {
  detail::RuntimeState* state = detail::Current();
  return state ? state->persistent.get() : nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  detail::RuntimeState* state = detail::Current();
  if (!state) return {};
  return {state->active.get(), state->persistent.get()};
}

HookList<const std::string&>& SceneManager::OnSceneUnloaded() {
  static HookList<const std::string&> hooks;
  return hooks;
}

void DontDestroyOnLoad(GameObject* object) {
  detail::RuntimeState* state = detail::Current();
  if (!object || !state) return;
  // A scene owns root objects, so a child is kept by moving its whole tree.
  GameObject& root = object->transform().Root().gameObject();
  Scene* persistent = state->persistent.get();
  if (root.GetScene() == persistent) return;
  std::unique_ptr<GameObject> owned = Internals::TakeOut(root);
  if (!owned) {
    Log::Error(Format("[Scene] {0} is a detached template and cannot be kept across scenes", root.ToString()));
    return;
  }
  // Ownership and scene are both settled before RefreshActive, so code run by waking already sees
  // the object in the persistent scene.
  Internals::Roots(*persistent).push_back(std::move(owned));
  Internals::SetSceneOfTree(root, persistent);
  Internals::RefreshActive(root);  // wakes at once if it was made by a scene builder still running
}

namespace detail {

// Replaces the active scene, freeing the previous Scene. The new one starts with running_ false,
// which holds back waking while it is built.
Scene& Internals::NewScene(RuntimeState& state, std::string name) {
  state.active = std::make_unique<Scene>(std::move(name));
  return *state.active;
}

void Internals::LoadNow(RuntimeState& state, const std::string& name) {
  const std::string unloaded = state.active->Name();
  DestroyScene(*state.active);
  // Runs before the new scene is built, so a setting reset here cannot undo what the builder sets.
  SceneManager::OnSceneUnloaded().Run(unloaded);

  Scene& scene = NewScene(state, name);
  if (auto it = registry().find(name); it != registry().end()) {
    const SceneBuilder builder = it->second;  // a copy: the builder may register more scenes
    builder(scene);
  }
  scene.running_ = true;
  // Waking a root may destroy it, add others or move it to the persistent scene, any of which
  // could upset a loop over roots_. The weak handles let destroyed roots be skipped.
  std::vector<Ref<GameObject>> roots;
  for (const auto& root : scene.roots_) roots.emplace_back(root.get());
  for (const Ref<GameObject>& root : roots)
    if (root) RefreshActive(*root);
}

}  // namespace detail
}  // namespace Kestrune::Engine
