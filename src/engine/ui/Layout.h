// Automatic layout: groups that place their children in a row, a column or a grid, a fitter that sizes an
// element to its content, and LayoutElement to tell a group what an element wants. Before drawing, a
// canvas whose layout changed measures bottom up and places top down, widths first and heights second
// (so a wrapped text knows its width before it is asked its height). Children under a group are pinned to
// the group's upper-left corner; children the group does not size keep their sizeDelta.
//
// Settings are plain fields: the canvas notices when they change.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/components/SceneRendering.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// Overrides what the element's own content asks for; -1 leaves a value to the content.
class LayoutElement : public Copyable<LayoutElement> {
 public:
  bool ignoreLayout = false;  // the group above places and sizes it not at all
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> rect_;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // What the group asks for along an axis, from its children, as of the last layout.
  LayoutSizes Totals(Axis axis) const { return totals_[int(axis)]; }

  // The layout pass (bottom-up measuring, top-down placing), run by the canvas.
  void Gather();
  virtual void CalculateLayout(Axis axis) = 0;
  virtual void SetLayout(Axis axis) = 0;
  virtual void MixSettings(FrameSignature& signature) const;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RectTransform& self() const;
  float alignmentOnAxis(int axis) const;
  float startOffset(int axis, float requiredSpaceWithoutPadding) const;
  void setTotals(int axis, float min, float preferred, float flexible);
  static void setChildAlongAxis(RectTransform& child, int axis, float position);
  static void setChildAlongAxis(RectTransform& child, int axis, float position, float size);

  std::vector<RectTransform*> children_;  // the laid-out children, gathered at the start of each pass

 private:
  LayoutSizes totals_[2];
  Ref<RectTransform> rect_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;  // the group sets the children's widths from what they ask for
  bool childControlHeight = true;
  bool childForceExpandWidth = true;  // spare room goes to every child, not only the flexible ones
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void MixSettings(FrameSignature& signature) const override;

 protected:
  void calcAlongAxis(int axis, bool isVertical);
  void setChildrenAlongAxis(int axis, bool isVertical);

 private:
  void childSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayout(Axis axis) override { calcAlongAxis(int(axis), false); }
  void SetLayout(Axis axis) override { setChildrenAlongAxis(int(axis), false); }
};

class VerticalLayoutGroup : public Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayout(Axis axis) override { calcAlongAxis(int(axis), true); }
  void SetLayout(Axis axis) override { setChildrenAlongAxis(int(axis), true); }
};

class GridLayoutGroup : public Copyable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;  // fill rows first, or columns first
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayout(Axis axis) override;
  void SetLayout(Axis axis) override;
  void MixSettings(FrameSignature& signature) const override;
};

// Sizes its own element to what its content asks for (a scrolled list's content to its rows).
class ContentSizeFitter : public Copyable<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit(Axis axis);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> rect_;
};

// What an element asks for along an axis, from its layout group, its graphic and its LayoutElement.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, Axis axis);
float GetPreferredSize(const RectTransform& rect, Axis axis);
float GetFlexibleSize(const RectTransform& rect, Axis axis);
}  // namespace LayoutUtility

namespace detail {
// Measures and places everything under root.
void RunLayout(RectTransform& root);
// Mixes the layout settings of the element's components, so that a change of them lays out again.
void MixLayoutSettings(const UINode& node, FrameSignature& signature);
}  // namespace detail

}  // namespace Kestrune::Engine::UI
