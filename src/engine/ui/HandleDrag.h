// What a slider and a scrollbar share: a handle on a track that a finger drags from where it took it (the
// handle does not jump to centre on the finger), and a press on the track beside the handle that jumps it
// there. They take their drags themselves, so one in a scrolling list still slides. Each says only what a
// point on the track means for its value.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace Kestrune::Engine::UI {

class HandleDrag : public Selectable {
 public:
  Ref<RectTransform> handleRect;  // placed by the value, on the track (its parent)

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  HandleDrag() = default;
  HandleDrag(const HandleDrag&) = default;
  void RemapClonedRefs(const CloneMap& map) override;

  // The finger is at `local` on `track` (its local units), less where it took the handle.
  virtual void DragTo(const RectTransform& track, glm::vec2 local) = 0;
  // The track the finger moves along: the handle's parent unless a derived class knows better.
  virtual RectTransform* Track() const;

 private:
  void drag(glm::vec2 screenPoint);

  glm::vec2 grab_{0.0f};  // where the handle was taken, from its centre
};

}  // namespace Kestrune::Engine::UI
