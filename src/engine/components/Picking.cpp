/*
 * Finds the objects under a screen point that handle pointer events, and later delivers events to
 * them. Raycast goes through the window's cameras, tests sprites by their rectangle and meshes by
 * their bounding box, then climbs from each hit to the nearest object with a live handler.
 * PointerTargets gives that object an id, kept in a shared map. DispatchPointerEvents turns the id
 * in each event back into an object through the same map, so one destroyed in between is skipped.
 */
#include "engine/components/Picking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {
namespace {

std::unordered_map<PointerTargetId, Ref<GameObject>>& targets() {
  static std::unordered_map<PointerTargetId, Ref<GameObject>> map;
  return map;
}

// A handler that isn't a Component can't be asked whether it is enabled, so it counts as not live.
bool live(IPointerHandler* handler) {
  const auto* component = dynamic_cast<const Component*>(handler);
  return component && component->IsActiveAndEnabled();
}

bool takesDrag(GameObject& object) {
  for (IPointerHandler* h : object.GetComponents<IPointerHandler>())
    if (live(h) && h->TakesDrag()) return true;
  return false;
}

// The layer outweighs the order: layer 1 with order -5 gives 65531, above layer 0 with order 100.
// Layers stay apart while orders fit in 16 signed bits.
int64_t sortKeyOf(int sortingLayer, int sortingOrder) { return int64_t(sortingLayer) * 65536 + sortingOrder; }

// The ray in the local space of `model`; the parameter along it stays that of the world ray.
struct LocalRay {
  glm::vec3 origin, direction;
};

LocalRay toLocal(const Ray& ray, const glm::mat4& model) {
  const glm::mat4 inverse = glm::inverse(model);
  // The direction is left unnormalised on purpose: an object scaled by 2 halves both the origin's
  // offset and the direction, so the distance along the ray stays the same and hits on differently
  // scaled objects can be compared.
  return {glm::vec3(inverse * glm::vec4(ray.origin, 1.0f)), glm::vec3(inverse * glm::vec4(ray.direction, 0.0f))};
}

// Where the ray crosses the sprite's plane inside its rectangle.
bool hitsRect(const LocalRay& ray, const Rect& rect, float& distance) {
  // A ray running along the plane has no single crossing, and the division below would blow up.
  if (std::abs(ray.direction.z) < 1e-9f || rect.width <= 0.0f || rect.height <= 0.0f) return false;
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0.0f) return false;
  const glm::vec3 p = ray.origin + ray.direction * t;
  if (p.x < rect.x || p.x > rect.x + rect.width || p.y < rect.y || p.y > rect.y + rect.height) return false;
  distance = t;
  return true;
}

// Slab test against an axis-aligned box; the entry point, or the start when the ray begins inside.
bool hitsBox(const LocalRay& ray, const Bounds& box, float& distance) {
  // Starting at 0 rejects boxes behind the ray, whose leave falls below it, and gives distance 0
  // when the ray begins inside.
  float enter = 0.0f, leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    if (std::abs(d) < 1e-9f) {
      if (o < box.min[axis] || o > box.max[axis]) return false;
      continue;
    }
    // With an origin at -5, a direction of 1 and a box from -1 to 1, this axis is inside from 4 to
    // 6. The ray hits only if the spans of the three axes overlap.
    float t0 = (box.min[axis] - o) / d, t1 = (box.max[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  distance = enter;
  return true;
}

}  // namespace

PointerTargetId PointerTargets::Of(GameObject& object) {
  auto& map = targets();
  // Forget the objects that are gone now and then; ids are never reused, so a stale entry is harmless.
  if (map.size() > 4096) std::erase_if(map, [](const auto& entry) { return !entry.second; });
  const auto id = PointerTargetId(object.InstanceId());
  map[id] = &object;
  return id;
}

GameObject* PointerTargets::Find(PointerTargetId id) {
  const auto& map = targets();
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.get();
}

GameObject* PointerHandlerObject(GameObject& object) {
  // Starts at the object itself, so a part without handlers passes its hits up to the closest
  // parent that has one.
  for (Transform* t = &object.transform(); t; t = t->Parent())
    for (IPointerHandler* h : t->gameObject().GetComponents<IPointerHandler>())
      if (live(h)) return &t->gameObject();
  return nullptr;
}

void SceneRaycaster::Raycast(glm::vec2 screenPoint, std::vector<PointerHit>& hits) const {
  // The window's cameras, the one drawn last (on top) first.
  std::vector<CameraComponent*> cameras;
  for (CameraComponent* c : CameraComponent::AllCameras())
    if (!c->Target()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](const CameraComponent* a, const CameraComponent* b) {
    return a->camera.depth > b->camera.depth;
  });

  const PixelRect screen = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  float rank = 0.0f;
  std::vector<GameObject*> taken;
  for (const CameraComponent* cam : cameras) {
    const PixelRect rect = cam->camera.PixelRectIn(screen);
    // The right and top edges are left out, so a point on the border between two adjoining
    // pictures belongs to just one of them.
    if (screenPoint.x < float(rect.x) || screenPoint.x >= float(rect.x + rect.width) ||
        screenPoint.y < float(rect.y) || screenPoint.y >= float(rect.y + rect.height))
      continue;
    const Ray ray = cam->camera.ScreenPointToRay(cam->WorldMatrix(), screen, screenPoint);

    candidates_.clear();
    for (SpriteRenderer* sprite : detail::Sprites().Items()) {
      if (!sprite->sprite || !cam->camera.Sees(sprite->gameObject().Layer())) continue;
      float distance = 0.0f;
      if (!hitsRect(toLocal(ray, sprite->transform().LocalToWorldMatrix()), sprite->LocalBounds(), distance)) continue;
      if (GameObject* target = PointerHandlerObject(sprite->gameObject()))
        candidates_.push_back({distance, sortKeyOf(sprite->sortingLayer, sprite->sortingOrder), target});
    }
    for (MeshRenderer* mesh : detail::Meshes().Items()) {
      const Mesh* shown = mesh->GetMesh();
      if (!shown || shown->positions.empty() || !cam->camera.Sees(mesh->gameObject().Layer())) continue;
      float distance = 0.0f;
      if (!hitsBox(toLocal(ray, mesh->transform().LocalToWorldMatrix()), shown->LocalBounds(), distance)) continue;
      if (GameObject* target = PointerHandlerObject(mesh->gameObject()))
        candidates_.push_back({distance, sortKeyOf(mesh->sortingLayer, mesh->sortingOrder), target});
    }

    // Nearer first; on one plane (the usual 2D toy) the sprite drawn on top wins.
    const auto plane = [](float distance) { return std::llround(double(distance) * 1000.0); };
    std::stable_sort(candidates_.begin(), candidates_.end(), [&](const Candidate& a, const Candidate& b) {
      if (plane(a.distance) != plane(b.distance)) return plane(a.distance) < plane(b.distance);
      return a.sortKey > b.sortKey;
    });
    for (const Candidate& c : candidates_) {
      // An object hit through several parts or cameras is reported once, at its frontmost place.
      if (std::find(taken.begin(), taken.end(), c.target) != taken.end()) continue;
      taken.push_back(c.target);
      hits.push_back({PointerTargets::Of(*c.target), rank, takesDrag(*c.target)});
      // Ranks run on across cameras, so a hit from an upper camera stays ahead of a lower
      // camera's, however near that one is.
      rank += 1.0f;
    }
  }
}

void DispatchPointerEvents(std::span<const PointerEvent> events) {
  for (const PointerEvent& e : events) {
    const Ref<GameObject> object = PointerTargets::Find(e.target);
    if (!object) continue;
    for (IPointerHandler* h : object->GetComponents<IPointerHandler>()) {
      if (!object) break;  // a handler destroyed it at once
      // Checked just before each call, because an earlier handler may have disabled this one.
      if (!live(h)) continue;
      switch (e.type) {
        case PointerEventType::Enter: h->OnPointerEnter(e); break;
        case PointerEventType::Exit: h->OnPointerExit(e); break;
        case PointerEventType::Over: break;
        case PointerEventType::Down: h->OnPointerDown(e); break;
        case PointerEventType::Up: h->OnPointerUp(e); break;
        case PointerEventType::Click: h->OnPointerClick(e); break;
        case PointerEventType::BeginDrag: h->OnBeginDrag(e); break;
        case PointerEventType::Drag: h->OnDrag(e); break;
        case PointerEventType::EndDrag: h->OnEndDrag(e); break;
      }
    }
  }
}

}  // namespace Kestrune::Engine
