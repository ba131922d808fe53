// Component: behaviour attached to a GameObject, driven by the frame loop through its lifecycle hooks.
// Awake once when its object first becomes active; OnEnable/OnDisable whenever it starts or stops taking part;
// Start once before its first update; Update, FixedUpdate (every 0.02 s step) and LateUpdate while it takes
// part; OnDestroy once when destroyed (only if it had awoken). The constructor runs before the component is
// attached, so anything touching its object belongs in Awake.
#pragma once

#include <memory>

#include "engine/scene/Object.h"

namespace Kestrune::Engine {

class GameObject;
class CloneMap;

class Component : public Object {
 public:
  ~Component() override;

  // Lower case like the properties they stand for: PascalCase would hide the type names in every component.
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const { return live_; }

  template <typename T>
  T* GetComponent() const;

  // A copy of this component for a clone of its object, or nullptr when it cannot be copied (the default).
  // Derive from Copyable<T> to get it from the copy constructor.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After cloning a whole object tree: point references into the original tree at the copies (CloneMap::Remap).
  virtual void RemapClonedRefs(const CloneMap&) {}

 protected:
  Component() = default;
  Component(const Component& other);  // copies the enabled flag only; the copy is not attached
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend struct detail::Internals;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;    // Awake has run
  bool live_ = false;     // OnEnable has run without a matching OnDisable; registered for updates
  bool started_ = false;  // Start has run
  bool destroyRequested_ = false;
  bool destroying_ = false;
  int slot_ = -1;  // index in the runtime's update list while live
};

// Gives a copyable component its Clone from the copy constructor: class Fruit : public Copyable<Fruit> { … };
// Base may be another component class (Copyable<Manager, Singleton<Manager>>).
template <typename Derived, typename Base = Component>
class Copyable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace Kestrune::Engine

// Component's templates need the complete GameObject.
#include "engine/scene/GameObject.h"
