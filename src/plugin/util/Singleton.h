// Singleton<T>: a scene component whose class keeps its most recently created instance in a static Inst(),
// for controllers that their item objects reach (the loading screen, the effect manager, several toys).
//   class BubbleWarp : public Singleton<BubbleWarp> { … };   BubbleWarp::Inst()->…
// It registers when constructed (a clone counts as created); Inst() is cleared when that instance is
// destroyed, and is nullptr while none exists.
#pragma once

#include "engine/scene/Component.h"

namespace Kestrune::Plugin::Util {

template <typename T>
class Singleton : public Engine::Component {
 public:
  static T* Inst() { return static_cast<T*>(inst_); }

 protected:
  Singleton() { inst_ = this; }
  Singleton(const Singleton& other) : Engine::Component(other) { inst_ = this; }
  ~Singleton() override {
    if (inst_ == this) inst_ = nullptr;
  }

 private:
  static inline Singleton* inst_ = nullptr;
};

}  // namespace Kestrune::Plugin::Util
