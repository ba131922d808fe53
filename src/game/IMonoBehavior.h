// IMonoBehavior: hands an object's frame and pointer events to plain callbacks, for code that wants them
// without a component class of its own (the cursor overlay's per-frame call, quick toy hooks). Pointer
// events come through the engine's picking: the object needs something a finger can hit (a sprite, a
// collider or a UI graphic). A callback left empty does nothing.
#pragma once

#include <functional>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"

namespace Kestrune::Game {

using OnMonoDelegate = std::function<void()>;

class IMonoBehavior : public Engine::Copyable<IMonoBehavior>, public Engine::IPointerHandler {
 public:
  IMonoBehavior() = default;
  // Callbacks belong to whoever set them, not to a template: a copy starts with none.
  IMonoBehavior(const IMonoBehavior& other) : Copyable(other) {}

  // The component on `object`, added when it has none.
  static IMonoBehavior* Get(Engine::GameObject& object);

  OnMonoDelegate OnUpdateHandler;
  OnMonoDelegate OnMouseDonwHandler;
  OnMonoDelegate OnMouseUpHandler;
  OnMonoDelegate OnMouseOverHandler;  // every frame while a finger is over it
  OnMonoDelegate OnMouseExitHandler;

  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;
  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

 protected:
  void Update() override;
  void OnDisable() override { hovering_ = 0; }

 private:
  int hovering_ = 0;  // fingers over it
};

}  // namespace Kestrune::Game
