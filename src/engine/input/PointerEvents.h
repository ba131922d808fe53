// Pointer events for the objects under each finger: enter, over, exit, down, up, click and the drag trio.
// What lies under a point is asked of raycasters (the UI canvas, 2D and 3D physics) that plug in as they
// exist; targets are opaque ids that the scene layer maps back to its objects and their handlers.
//
// Per pointer: the top hit is the hovered target (enter/exit when it changes, over every frame); a press
// remembers its target, which receives up, the drag events and the click. A drag begins once the finger
// has gone the drag threshold from the press, if the pressed target takes drags; a click is a press and a
// release over the same target with no drag in between. Pointers are fingers only: like a phone, nothing
// hovers while no finger is down.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/Input.h"

namespace Kestrune::Engine {

// Ids are never reused for another object, so an event for an object that is gone can simply be dropped.
using PointerTargetId = uint64_t;
constexpr PointerTargetId kNoPointerTarget = 0;

struct PointerHit {
  PointerTargetId target = kNoPointerTarget;
  float distance = 0.0f;       // along the ray, or the drawing order turned into a depth; nearer first
  bool takesDrag = true;       // false: moving the finger never turns this press into a drag
};

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // Everything under `screenPoint` (pixels, y up), appended to `hits`, nearest first.
  virtual void Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const = 0;
  // Raycasters of higher priority are asked first and their hits come first (the UI above the world).
  virtual int Priority() const { return 0; }
};

enum class PointerEventType { Enter, Exit, Over, Down, Up, Click, BeginDrag, Drag, EndDrag };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  PointerTargetId target = kNoPointerTarget;
  int32_t pointerId = 0;           // the finger id of Input
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};           // the finger's movement this frame
  glm::vec2 pressPosition{0.0f};
  bool dragging = false;
};

class PointerEventSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;  // pixels

  // Raycasters are not owned; one that has gone away is skipped.
  void AddRaycaster(std::weak_ptr<const PointerRaycaster> raycaster);
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // All hits under a point, in the order events would pick them.
  std::vector<PointerHit> RaycastAll(glm::vec2 screenPoint);

  // One frame: the events of every finger in `touches`, in order. A pointer that vanished from the list is
  // cancelled. Process(Input::Touches()) is the frame's call.
  std::vector<PointerEvent> Process(std::span<const Touch> touches);

  // Ends every gesture without events (a scene change drops the targets anyway).
  void Clear() { pointers_.clear(); }

 private:
  struct Pointer {
    int32_t id = 0;
    PointerTargetId hovered = kNoPointerTarget;
    PointerTargetId pressed = kNoPointerTarget;
    bool pressTakesDrag = false;
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    glm::vec2 lastPosition{0.0f};
    bool seen = false;
  };

  PointerHit topHit(glm::vec2 point);
  void hover(Pointer& p, const PointerHit& top, const Touch& t, std::vector<PointerEvent>& out);
  void moveAndDrag(Pointer& p, const Touch& t, std::vector<PointerEvent>& out);
  void release(Pointer& p, const Touch& t, bool canceled, std::vector<PointerEvent>& out);

  std::vector<std::weak_ptr<const PointerRaycaster>> raycasters_;
  std::vector<Pointer> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace Kestrune::Engine
