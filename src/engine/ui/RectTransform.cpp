/*
 * Turns anchors, pivot and size delta into a size and a local position, and reconciles that
 * position with moves made directly on the Transform. The setters call SyncPosition before they
 * change a field, so an outside move is converted under the old anchors and pivot; apply then
 * writes the new place. Sizes are resolved up the parent chain on demand and cached under one
 * shared generation, while a separate shared flag asks for a new layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine::UI {
namespace {
bool layoutDirty = true;
// Grows with every change of any element's size or anchors: a cached size from an older one is stale.
uint64_t sizeGeneration = 1;
}  // namespace

void detail::MarkLayoutDirty() { layoutDirty = true; }

// Clears the flag as it reads it, so a mark made after this call is kept for the next one.
bool detail::TakeLayoutDirty() {
  const bool was = layoutDirty;
  layoutDirty = false;
  return was;
}

RectTransform* RectOf(const Transform& transform) { return transform.gameObject().GetComponent<RectTransform>(); }

RectTransform& RequireRect(const Component& component) {
  RectTransform* rect = component.GetComponent<RectTransform>();
  return rect ? *rect : *component.gameObject().AddComponent<RectTransform>();
}

// A copy keeps the placement and the record of what was written, so a clone placed under a new parent keeps
// its anchored position there; the links to other components are its own to make.
RectTransform::RectTransform(const RectTransform& other)
    : Copyable(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      written_(other.written_) {}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  // An empty parentRect_ is looked up again even under the same parent, so a RectTransform added
  // to that parent later is found.
  if (parent != parentSeen_ || (parent && !parentRect_)) {
    parentSeen_ = parent;
    parentRect_ = parent ? RectOf(*parent) : nullptr;
  }
  return parentRect_.get();
}

glm::vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  // The parent is compared as well as the generation, because a change of parent does not by
  // itself raise the generation here.
  if (sizeStamp_ == sizeGeneration && sizeParent_ == parent) return size_;
  const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
  // In a parent 1080 wide, anchors 0 to 1 with a delta of -40 give 1040; with equal anchors the
  // size is the delta alone.
  size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  sizeStamp_ = sizeGeneration;
  sizeParent_ = parent;
  return size_;
}

Rect RectTransform::rect() const {
  const glm::vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorRef(const Rect& parent) const {
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25, in a parent
  // from -540 and 1080 wide, give -270.
  const glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
  return glm::vec2(parent.x, parent.y) + glm::vec2(parent.width, parent.height) * anchor;
}

void RectTransform::SyncPosition() const {
  const glm::vec3 local = transform().LocalPosition();
  // written_ starts as NaN, which equals nothing, so the first sync adopts the Transform's own
  // position. When nobody moved it, the anchored position stays and apply follows the parent.
  if (!(local == written_)) {
    const RectTransform* parent = ParentRect();
    anchoredPosition_ = glm::vec2(local) - anchorRef(parent ? parent->rect() : Rect{});
  }
  apply();
}

void RectTransform::apply() const {
  const RectTransform* parent = ParentRect();
  const glm::vec3 local = transform().LocalPosition();
  const glm::vec2 wanted = anchorRef(parent ? parent->rect() : Rect{}) + anchoredPosition_;
  if (wanted != glm::vec2(local)) transform().SetLocalPosition({wanted, local.z});
  written_ = {wanted, local.z};
}

void RectTransform::ForceUpdate() const {
  if (const RectTransform* parent = ParentRect()) parent->ForceUpdate();
  SyncPosition();
}

void RectTransform::sizeChanged() {
  ++sizeGeneration;
  detail::MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  SyncPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  sizeChanged();
  apply();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  SyncPosition();
  pivot_ = pivot;
  apply();
  // Size does not depend on the pivot, so cached sizes stay valid and only the layout is marked.
  detail::MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  if (size == sizeDelta_) return;
  SyncPosition();
  sizeDelta_ = size;
  sizeChanged();
  apply();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  SyncPosition();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  SyncPosition();
  anchoredPosition_ = position;
  apply();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMin();
  // Keeps the opposite corner still. With pivot 0.5, size delta 100 and position 0, moving the
  // minimum from -50 to -30 gives delta 80 and position 10, so the maximum stays at 50. OffsetMin
  // has already synced anchoredPosition_.
  const glm::vec2 position = anchoredPosition_ + change * (glm::vec2(1.0f) - pivot_);
  SetSizeDelta(sizeDelta_ - change);
  SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMax();
  const glm::vec2 position = anchoredPosition_ + change * pivot_;
  SetSizeDelta(sizeDelta_ + change);
  SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = int(axis);
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[a] : 0.0f;
  glm::vec2 delta = sizeDelta_;
  // Solves Size() for the delta: 600 wanted across half of a 1080 parent leaves 600 - 540 = 60.
  delta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool far = edge == Edge::Top || edge == Edge::Right;
  glm::vec2 min = anchorMin_, max = anchorMax_;
  min[a] = max[a] = far ? 1.0f : 0.0f;
  SetAnchors(min, max);
  glm::vec2 delta = sizeDelta_;
  delta[a] = size;
  SetSizeDelta(delta);
  glm::vec2 position = AnchoredPosition();
  // With inset 20, size 100 and pivot 0.5, the pivot lands at 70 from the left edge or -70 from
  // the right.
  position[a] = far ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(glm::vec4 insets) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Insets of 10 left and 30 right give delta -40 and, with pivot 0.5, position 10 - 20 = -10.
  const glm::vec2 delta(-(insets.x + insets.z), -(insets.y + insets.w));
  SetSizeDelta(delta);
  SetAnchoredPosition(glm::vec2(insets.x, insets.y) + delta * pivot_);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
          glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // The whole chain must be placed before TransformPoint reads it, or the corners would use
  // outdated positions.
  ForceUpdate();
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  for (glm::vec3& c : corners) c = transform().TransformPoint(c);
  return corners;
}

bool RectTransform::ContainsLocalPoint(glm::vec2 point) const {
  const Rect r = rect();
  return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
}

}  // namespace Kestrune::Engine::UI
