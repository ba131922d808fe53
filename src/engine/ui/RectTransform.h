// RectTransform: the rectangle of a UI element, next to its object's Transform. Anchors are fractions of
// the parent's rectangle, the pivot a fraction of its own; the size is the anchors' span plus sizeDelta and
// the anchored position places the pivot relative to the anchors. The object's Transform stays the truth
// for where the pivot is: tweens and SetLocalPosition move the element as usual, and the anchored position
// follows; when the parent's size changes, the element keeps its anchored position. Units are canvas units
// (the 1080 x 1920 reference), y up.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine::UI {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };
// Where content sits in a box: texts in their rectangle, children in a layout group.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

namespace detail {
// The UI components of one element, filled in by them as they wake, so the canvas walks its tree without
// searching every object's components each frame.
struct UINode {
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  LayoutElement* layoutElement = nullptr;
  ContentSizeFitter* fitter = nullptr;
};
}  // namespace detail

class RectTransform : public Copyable<RectTransform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor);
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot);  // the rectangle moves around the pivot, which stays put
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 offset);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 offset);

  // Lower case like transform(): the property it stands for would hide the Rect type.
  // In local units, relative to the pivot.
  Rect rect() const;
  glm::vec2 Size() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins one side to the parent's edge: anchors on that edge, `inset` from it, `size` across.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Anchors on the parent's corners: the element follows the parent's size, `insets` (left, bottom, right,
  // top) inside its edges.
  void Stretch(glm::vec4 insets = glm::vec4(0.0f));

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;
  bool ContainsLocalPoint(glm::vec2 point) const;

  // The parent element, nullptr when the parent is not one (a canvas at the root).
  RectTransform* ParentRect() const;
  // Places the Transform where the anchors say, and every element up the hierarchy first.
  void ForceUpdate() const;

  detail::UINode& Node() { return node_; }
  const detail::UINode& Node() const { return node_; }

  // Catches up with a parent's size change and with moves made through the Transform; the canvas does it
  // every frame, top down, and every query of this class does it for the element itself.
  void SyncPosition() const;

 protected:
  // Elements that come and go change sizes below and around them.
  void Awake() override { sizeChanged(); }
  void OnDestroy() override { sizeChanged(); }

 private:
  glm::vec2 anchorRef(const Rect& parent) const;
  void apply() const;
  void sizeChanged();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  // The local position this class last wrote; anything else there was put by someone else.
  mutable glm::vec3 written_{std::numeric_limits<float>::quiet_NaN()};
  mutable const Transform* parentSeen_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
  // Size() as last worked out, for the parent and the size generation it was worked out under.
  mutable glm::vec2 size_{0.0f};
  mutable uint64_t sizeStamp_ = 0;
  mutable const RectTransform* sizeParent_ = nullptr;
  detail::UINode node_;
};

// The element of a transform, nullptr when it has none.
RectTransform* RectOf(const Transform& transform);
// The element of a component's object, added when it has none (UI components wake with one).
RectTransform& RequireRect(const Component& component);

namespace detail {
// Something changed a size the layout depends on; the canvases lay out again before they draw.
void MarkLayoutDirty();
bool TakeLayoutDirty();
}  // namespace detail

}  // namespace Kestrune::Engine::UI
