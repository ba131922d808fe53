// Inside the scene renderer: the live cameras and renderer components, each kept in a process-wide list in
// the order they were enabled, so a frame walks plain arrays instead of the scene tree. Not for game code.
#pragma once

#include <vector>

namespace Kestrune::Engine {

class CameraComponent;
class SpriteRenderer;
class MeshRenderer;
class TextMesh;
class ParticleSystem;

namespace detail {

// A component's place in its list. A copy (a cloned component) is in no list until it is enabled itself.
struct ListSlot {
  int index = -1;
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
};

// Leaving nulls the slot and the list closes up before the next walk, so the drawing order of the others
// (the tie-break between equal sorting orders) never changes when one of them goes. T befriends the list
// and keeps its ListSlot in a member named slot_.
template <typename T>
class RenderList {
 public:
  void Add(T* item) {
    if (item->slot_.index >= 0) return;
    item->slot_.index = int(items_.size());
    items_.push_back(item);
  }
  void Remove(T* item) {
    if (item->slot_.index < 0) return;
    items_[size_t(item->slot_.index)] = nullptr;
    item->slot_.index = -1;
    holes_ = true;
  }
  const std::vector<T*>& Items() {
    if (holes_) {
      size_t kept = 0;
      for (T* item : items_) {
        if (!item) continue;
        item->slot_.index = int(kept);
        items_[kept++] = item;
      }
      items_.resize(kept);
      holes_ = false;
    }
    return items_;
  }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

RenderList<CameraComponent>& Cameras();
RenderList<SpriteRenderer>& Sprites();
RenderList<MeshRenderer>& Meshes();
RenderList<TextMesh>& Texts();
RenderList<ParticleSystem>& Particles();

}  // namespace detail
}  // namespace Kestrune::Engine
