// Object is the base of everything a scene holds (objects and components): an instance id and a life that
// weak handles watch. Ref<T> is the weak handle: code that keeps something it does not own holds a Ref and
// checks it, because the target may be destroyed at any end of frame.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Kestrune::Engine {

class Transform;
namespace detail { struct Internals; }

class Object {
 public:
  virtual ~Object() = default;
  int64_t InstanceId() const { return id_; }

 protected:
  Object();
  Object(const Object&);  // a copy is a new object: its own id and life
  Object& operator=(const Object&) = delete;

 private:
  friend struct detail::Internals;
  friend std::weak_ptr<const char> LifeOf(const Object* object);
  int64_t id_;
  std::shared_ptr<const char> life_;  // released by the engine the moment the object is destroyed
};

std::weak_ptr<const char> LifeOf(const Object* object);
std::weak_ptr<const char> LifeOf(const Transform* transform);  // a transform lives as long as its object

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = LifeOf(target);
  }
  template <typename U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // nullptr once the target has been destroyed.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace Kestrune::Engine
