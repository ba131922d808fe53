/*
 * Builds object trees from registered builders and deep-clones existing ones. Each Instantiate
 * follows the same path: make a detached tree, attach it under a parent or the active scene, then
 * call RefreshActive, so components wake in a finished tree. Cloning takes two passes that share a
 * CloneMap: cloneObjects fills it with original-to-copy pairs, then CloneTree lets each copied
 * component redirect its references through it. Templates returned by Load stay detached in a
 * process-wide map and serve as originals to clone.
 */
#include "engine/scene/Templates.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RuntimeState.h"

namespace Kestrune::Engine {

using detail::Internals;

namespace {

// A function-local static, so Register can be called from static initialisers before anything else
// in this file has run.
std::map<std::string, TemplateBuilder, std::less<>>& builders() {
  static std::map<std::string, TemplateBuilder, std::less<>> map;
  return map;
}

// Owns the templates handed out by Load. The map holds pointers, so a template keeps its address
// while others are added.
std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& loaded() {
  static std::map<std::string, std::unique_ptr<GameObject>, std::less<>> map;
  return map;
}

// "Windows/Window_Main" gives "Window_Main"; a path without a slash is returned whole.
std::string lastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Builds a fresh detached tree, or nullptr (logged) for an unknown path.
std::unique_ptr<GameObject> build(std::string_view path) {
  auto it = builders().find(path);
  if (it == builders().end()) {
    Log::Error(Format("[Templates] No template registered at {0}", path));
    return nullptr;
  }
  auto root = std::make_unique<GameObject>(lastPart(path));
  const TemplateBuilder builder = it->second;  // a copy: the builder may register more templates
  builder(*root);
  return root;
}

std::string typeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // With a null buffer the demangler allocates the result with malloc, hence the free below once
  // the text is copied. On failure it returns null, which free accepts, and the mangled name is
  // used.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

bool Templates::Register(std::string path, TemplateBuilder builder) {
  if (!builder || builders().count(path)) {
    Log::Error(Format("[Templates] Template {0} is already registered or has no builder", path));
    return false;
  }
  builders().emplace(std::move(path), std::move(builder));
  return true;
}

bool Templates::Exists(std::string_view path) { return builders().find(path) != builders().end(); }

GameObject* Templates::Load(std::string_view path) {
  // Later calls return the same object, so changes made to it show in every clone taken
  // afterwards.
  if (auto it = loaded().find(path); it != loaded().end()) return it->second.get();
  std::unique_ptr<GameObject> root = build(path);
  if (!root) return nullptr;
  GameObject* kept = root.get();
  loaded().emplace(std::string(path), std::move(root));
  return kept;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
  // Runs the builder again on each call and does not touch the template kept by Load, so changes
  // made to that one do not appear here.
  std::unique_ptr<GameObject> root = build(path);
  if (!root) return nullptr;
  GameObject* placed = Internals::Attach(std::move(root), parent);
  Internals::RefreshActive(*placed);
  return placed;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  return detail::InstantiateMapped(original, parent, map);
}

GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  CloneMap map;
  std::unique_ptr<GameObject> copy = Internals::CloneTree(original, map);
  GameObject* placed = Internals::Attach(std::move(copy), parent);
  // Placed after Attach, because the world position is converted through the parent, and before
  // RefreshActive, so Awake and OnEnable see the final placement.
  placed->transform().SetPosition(position);
  placed->transform().SetRotation(rotation);
  Internals::RefreshActive(*placed);
  return placed;
}

Object* CloneMap::Find(const Object* original) const {
  auto it = copies_.find(original);
  return it == copies_.end() ? nullptr : it->second;
}

// The map has entries for objects and components but not for transforms, so the lookup goes
// through the transform's object. A reference to something outside the cloned tree is left as it
// is.
void CloneMap::Remap(Ref<Transform>& ref) const {
  if (!ref) return;
  if (auto* copy = dynamic_cast<GameObject*>(Find(&ref->gameObject()))) ref = &copy->transform();
}

namespace detail {

// The caller owns the map and can look up counterparts in it after the call, as the component
// overload of Instantiate does.
GameObject* InstantiateMapped(const GameObject& original, Transform* parent, CloneMap& map) {
  GameObject* placed = Internals::Attach(Internals::CloneTree(original, map), parent);
  Internals::RefreshActive(*placed);
  return placed;
}

std::unique_ptr<GameObject> Internals::CloneTree(const GameObject& original, CloneMap& map) {
  std::unique_ptr<GameObject> root = cloneObjects(original, map);
  // References are remapped once every copy exists, so they may point anywhere in the tree.
  std::vector<GameObject*> stack{root.get()};
  // Visits the copies, not the originals, with an explicit stack. A single pass would miss
  // references to objects not copied yet, such as one from a first child to its later sibling.
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    for (const auto& component : at->components_) component->RemapClonedRefs(map);
    for (const auto& child : at->transform_.children_) stack.push_back(child.get());
  }
  return root;
}

std::unique_ptr<GameObject> Internals::cloneObjects(const GameObject& original, CloneMap& map) {
  auto copy = std::make_unique<GameObject>(original.name_);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  // An original that is switched off gives a copy that is switched off too, and RefreshActive then
  // has to respect that.
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.position_ = original.transform_.position_;
  copy->transform_.rotation_ = original.transform_.rotation_;
  copy->transform_.scale_ = original.transform_.scale_;
  // Entered before components and children, so each copied object has its pair in the map by the
  // time CloneTree starts remapping.
  map.copies_[&original] = copy.get();

  for (const auto& component : original.components_) {
    // A null result means the component does not support copying. The clone goes on without it,
    // and it gets no entry in the map.
    std::unique_ptr<Component> cloned = component->Clone();
    if (!cloned) {
      Log::Error(Format("[Scene] {0} on {1} cannot be copied and is left out of the clone", typeName(*component),
                        original.ToString()));
      continue;
    }
    map.copies_[component.get()] = cloned.get();
    cloned->owner_ = copy.get();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : original.transform_.children_) {
    std::unique_ptr<GameObject> childCopy = cloneObjects(*child, map);
    // The parent pointer stays valid when the copy is returned: the transform lives inside the
    // heap-allocated object, and only its unique_ptr moves.
    childCopy->transform_.parent_ = &copy->transform_;
    copy->transform_.children_.push_back(std::move(childCopy));
  }
  return copy;
}

}  // namespace detail
}  // namespace Kestrune::Engine
