// GameObject: a named node of a scene. It owns its Transform, its components and, through the transform, its
// children. Create() puts a new object into the active scene or under a parent; Destroy() removes it at the end
// of the frame. Keep a Ref<GameObject> to an object you do not own. An object made directly with its
// constructor is a detached template: it belongs to no scene, never runs, and is freed by its owner.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Kestrune::Engine {

class Scene;

// Layers 0…31; three carry names.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kUI = 1;
inline constexpr int kGameUI = 2;
int NameToLayer(std::string_view name);          // -1 for an unknown name
std::string LayerToName(int layer);              // "" for a layer without name
uint32_t Mask(std::initializer_list<std::string_view> names);  // unknown names add nothing
}  // namespace Layers

class GameObject : public Object {
 public:
  // A root of the active scene, or a child of parent at its local origin. A root needs a running Runtime
  // (std::logic_error otherwise); a child of a detached template is detached too.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  explicit GameObject(std::string name = "GameObject");  // detached template
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // outside 0…31: logged and ignored

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, all parents active, and in a running scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }  // nullptr for a detached template
  std::string ToString() const { return name_ + " (GameObject)"; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth first. Objects switched off (themselves or on the way down
  // from this one) are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend struct detail::Internals;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  std::vector<GameObject*> tree(bool includeInactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = Layers::kDefault;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

// At the end of the frame: OnDisable, then OnDestroy, each parent before its children; its routines end.
// Until then it stays in place but gets no further updates. nullptr is ignored.
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);  // after that much game time
void Destroy(Component* component);
// At once, for tests and teardown.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component classes");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* added = component.get();
  attach(std::move(component));
  return added;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  for (GameObject* object : tree(includeInactive))
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  for (GameObject* object : tree(includeInactive))
    for (T* t : object->GetComponents<T>()) found.push_back(t);
  return found;
}

template <typename T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace Kestrune::Engine
