/*
 * Turns each frame's touches into hover, press, click and drag events for the targets under the
 * fingers. Process finds or makes a Pointer for each touch, asks the raycasters through topHit,
 * and lets hover, moveAndDrag and release append to one event list. A Pointer carries the hovered
 * and pressed targets from frame to frame until its finger ends or is missing from the list, so
 * Process needs the full list of touches each time.
 */
#include "engine/input/PointerEvents.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Kestrune::Engine {

void PointerEventSystem::AddRaycaster(std::weak_ptr<const PointerRaycaster> raycaster) {
  raycasters_.push_back(std::move(raycaster));
}

std::vector<PointerHit> PointerEventSystem::RaycastAll(glm::vec2 screenPoint) {
  std::erase_if(raycasters_, [](const auto& weak) { return weak.expired(); });
  struct Ranked {
    int priority;
    PointerHit hit;
  };
  std::vector<Ranked> ranked;
  std::vector<PointerHit> hits;
  for (const auto& weak : raycasters_) {
    // The lock keeps the raycaster alive during its Raycast. It can still come back empty if an
    // earlier raycast dropped the last owner.
    const auto raycaster = weak.lock();
    if (!raycaster) continue;
    hits.clear();
    raycaster->Raycast(screenPoint, hits);
    for (const PointerHit& hit : hits) ranked.push_back({raycaster->Priority(), hit});
  }
  // Stable, so a raycaster's own order among equal distances (UI drawing order) is kept.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    // Priority outranks distance: a hit of priority 1 at distance 50 comes before one of priority
    // 0 at distance 2.
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.hit.distance < b.hit.distance;
  });
  hits.clear();
  for (const Ranked& r : ranked) hits.push_back(r.hit);
  return hits;
}

PointerHit PointerEventSystem::topHit(glm::vec2 point) {
  const auto hits = RaycastAll(point);
  // A miss gives a hit whose target is kNoPointerTarget, so callers compare it like any other.
  return hits.empty() ? PointerHit{} : hits.front();
}

std::vector<PointerEvent> PointerEventSystem::Process(std::span<const Touch> touches) {
  std::vector<PointerEvent> out;
  for (Pointer& p : pointers_) p.seen = false;

  for (const Touch& t : touches) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (it == pointers_.end()) {
      // A finger that ended before it was ever seen has nothing to release.
      if (ending) continue;
      pointers_.push_back({.id = t.fingerId});
      // Adding to the vector may have moved its storage, so the iterator is taken anew.
      it = pointers_.end() - 1;
    }
    Pointer& p = *it;
    p.seen = true;
    p.lastPosition = t.position;

    if (ending) {
      // The last movement counts before the lift: a finger that first passes the threshold in its
      // ending frame gets BeginDrag and EndDrag, not Click.
      moveAndDrag(p, t, out);
      release(p, t, t.phase == TouchPhase::Canceled, out);
      pointers_.erase(it);
      continue;
    }
    const PointerHit top = topHit(t.position);
    // Hovering is settled before the press, so the target of a new finger gets Enter, Down and
    // Over in that order.
    hover(p, top, t, out);
    // Only a finger that goes down presses: one first seen mid-gesture just hovers.
    if (t.phase == TouchPhase::Began && top.target != kNoPointerTarget) {
      p.pressed = top.target;
      p.pressTakesDrag = top.takesDrag;
      p.pressPosition = t.position;
      p.dragging = false;
      out.push_back({.type = PointerEventType::Down, .target = p.pressed, .pointerId = p.id, .position = t.position,
                     .pressPosition = t.position});
    } else {
      moveAndDrag(p, t, out);
    }
    if (p.hovered != kNoPointerTarget)
      out.push_back({.type = PointerEventType::Over, .target = p.hovered, .pointerId = p.id, .position = t.position,
                     .delta = t.deltaPosition, .pressPosition = p.pressPosition, .dragging = p.dragging});
  }

  // Fingers that vanished without an end (input reset, focus lost) are cancelled where they were last seen.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->seen) {
      ++it;
      continue;
    }
    const Touch last{.fingerId = it->id, .position = it->lastPosition, .phase = TouchPhase::Canceled};
    release(*it, last, true, out);
    it = pointers_.erase(it);
  }
  return out;
}

void PointerEventSystem::hover(Pointer& p, const PointerHit& top, const Touch& t, std::vector<PointerEvent>& out) {
  if (top.target == p.hovered) return;
  if (p.hovered != kNoPointerTarget)
    out.push_back({.type = PointerEventType::Exit, .target = p.hovered, .pointerId = p.id, .position = t.position,
                   .delta = t.deltaPosition, .pressPosition = p.pressPosition, .dragging = p.dragging});
  p.hovered = top.target;
  if (p.hovered != kNoPointerTarget)
    out.push_back({.type = PointerEventType::Enter, .target = p.hovered, .pointerId = p.id, .position = t.position,
                   .delta = t.deltaPosition, .pressPosition = p.pressPosition, .dragging = p.dragging});
}

void PointerEventSystem::moveAndDrag(Pointer& p, const Touch& t, std::vector<PointerEvent>& out) {
  if (p.pressed == kNoPointerTarget) return;
  PointerEvent e{.target = p.pressed, .pointerId = p.id, .position = t.position, .delta = t.deltaPosition,
                 .pressPosition = p.pressPosition};
  if (!p.dragging && p.pressTakesDrag) {
    const float moved = glm::length(t.position - p.pressPosition);
    // A press at (100, 100) with the finger now at (106, 108) has moved 10, which meets the
    // default threshold. The test against zero keeps a threshold of 0 from starting a drag under a
    // still finger.
    if (moved > 0.0f && moved >= dragThreshold_) {
      p.dragging = true;
      e.type = PointerEventType::BeginDrag;
      e.dragging = true;
      out.push_back(e);
    }
  }
  // Not an else: the frame that begins a drag also sends its first Drag if the finger moved.
  if (p.dragging && t.deltaPosition != glm::vec2(0.0f)) {
    e.type = PointerEventType::Drag;
    e.dragging = true;
    out.push_back(e);
  }
}

// Sends Up and then Click or EndDrag to the pressed target, and last Exit to the hovered one. A
// cancelled finger still sends Up, so its target isn't left pressed, but no Click.
void PointerEventSystem::release(Pointer& p, const Touch& t, bool canceled, std::vector<PointerEvent>& out) {
  PointerEvent e{.target = p.pressed, .pointerId = p.id, .position = t.position, .delta = t.deltaPosition,
                 .pressPosition = p.pressPosition, .dragging = p.dragging};
  if (p.pressed != kNoPointerTarget) {
    e.type = PointerEventType::Up;
    out.push_back(e);
    // The point is raycast again because an ending touch skips hover, so p.hovered still holds the
    // target of an earlier frame.
    if (!canceled && !p.dragging && topHit(t.position).target == p.pressed) {
      e.type = PointerEventType::Click;
      out.push_back(e);
    }
    if (p.dragging) {
      e.type = PointerEventType::EndDrag;
      out.push_back(e);
    }
  }
  if (p.hovered != kNoPointerTarget) {
    e.type = PointerEventType::Exit;
    e.target = p.hovered;
    out.push_back(e);
  }
  p = Pointer{.id = p.id};
}

}  // namespace Kestrune::Engine
