// Templates are object trees built by code and registered under a resource path, one line in the file that
// builds them:
//   static const bool registered = Templates::Register("Windows/Window_Main", &BuildWindowMain);
// Instantiate(path) runs the builder for a fresh copy; Instantiate(object) deep-clones a live object or a
// loaded template, copying each component through its Clone hook. Either way the copy wakes (Awake, OnEnable)
// only once it is complete and placed, and keeps its root's name.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

// Builds into root, a detached object named after the last part of the path.
using TemplateBuilder = std::function<void(GameObject& root)>;

namespace Templates {
bool Register(std::string path, TemplateBuilder builder);  // false, with a log line, for a path already taken
bool Exists(std::string_view path);
// The template itself, built on first use and kept for the process outside every scene: what pools and
// fields hold as "the template". nullptr, with a log line, for an unknown path.
GameObject* Load(std::string_view path);
}  // namespace Templates

// Under parent, or a root of the active scene. nullptr, with a log line, for an unknown path.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
// The copy keeps the original's local placement, now relative to parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// The copy is placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

// Original → copy, for RemapClonedRefs while a tree is cloned.
class CloneMap {
 public:
  Object* Find(const Object* original) const;  // nullptr when original is outside the copied tree
  template <typename T>
  void Remap(Ref<T>& ref) const {
    if (Object* copy = Find(ref.get())) ref = dynamic_cast<T*>(copy);
  }
  void Remap(Ref<Transform>& ref) const;

 private:
  friend struct detail::Internals;
  std::unordered_map<const Object*, Object*> copies_;
};

namespace detail {
GameObject* InstantiateMapped(const GameObject& original, Transform* parent, CloneMap& map);
}

// Clones the component's object and returns the copy's counterpart of this component.
template <typename T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  CloneMap map;
  if (!detail::InstantiateMapped(original.gameObject(), parent, map)) return nullptr;
  return dynamic_cast<T*>(map.Find(&original));
}

}  // namespace Kestrune::Engine
