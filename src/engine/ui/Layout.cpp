// Sections: [Elements] what an element asks for · [Groups] the shared pieces · [Rows and columns] ·
// [Grid] · [Fitter] · [Pass] measuring and placing a canvas
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine::UI {

// ---- [Elements] ----

namespace {

// Layout elements, groups and fitters register themselves in their element's UINode, and RunLayout
// walks the active tree once to list the groups and fitters, parents ahead of their descendants.
// For each axis it goes through that list backwards to compute totals, then forwards to fit and
// place. The groups share two pieces of state: children_, filled by Gather, and totals_, written
// by CalculateLayout. SetLayout reads what those steps left behind, so the order is Gather,
// CalculateLayout, SetLayout. Sizes pass from child to parent through inputOf, which merges what
// an element's components ask for.
bool live(const Component* c) { return c && c->IsActiveAndEnabled(); }

// Group and graphic compete by maximum, then a live LayoutElement replaces single values, even
// with smaller ones. With a group preferring 80, a graphic preferring 120 and preferredWidth 50,
// the result is 50. Starting from zero also turns a group's flexible total of -1 into 0.
LayoutSizes inputOf(const RectTransform& rect, Axis axis) {
  const detail::UINode& node = rect.Node();
  LayoutSizes out{0.0f, 0.0f, 0.0f};
  const auto take = [&](const LayoutSizes& in) {
    out.min = std::max(out.min, in.min);
    out.preferred = std::max(out.preferred, in.preferred);
    out.flexible = std::max(out.flexible, in.flexible);
  };
  if (live(node.layoutGroup)) take(node.layoutGroup->Totals(axis));
  if (live(node.graphic)) take(node.graphic->LayoutInput(axis));
  if (const LayoutElement* e = node.layoutElement; live(e)) {
    const bool h = axis == Axis::Horizontal;
    const float min = h ? e->minWidth : e->minHeight, preferred = h ? e->preferredWidth : e->preferredHeight,
                flexible = h ? e->flexibleWidth : e->flexibleHeight;
    // Zero counts as an override here; only negative values leave the content's figure standing.
    if (min >= 0.0f) out.min = min;
    if (preferred >= 0.0f) out.preferred = preferred;
    if (flexible >= 0.0f) out.flexible = flexible;
  }
  // An override can push min above preferred. Raising preferred keeps min <= preferred, which the
  // clamp and the interpolation in setChildrenAlongAxis depend on.
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

// A disabled LayoutElement has no say, so its element is laid out like the others even with
// ignoreLayout set.
bool ignoresLayout(const RectTransform& rect) {
  const LayoutElement* e = rect.Node().layoutElement;
  return live(e) && e->ignoreLayout;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return inputOf(rect, axis).min; }
float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) { return inputOf(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) { return inputOf(rect, axis).flexible; }

// Registering in the node is what lets inputOf and ignoresLayout reach this component straight
// from a RectTransform.
void LayoutElement::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().layoutElement = this;
}
// Enabling or disabling changes what live() reports, and with it the sizes inputOf returns, so the
// layout must run again.
void LayoutElement::OnEnable() { detail::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { detail::MarkLayoutDirty(); }
// The node is cleared only if it still points here, so that destroying this component does not
// unregister another one that has since taken the slot. rect_ is empty if Awake never ran.
void LayoutElement::OnDestroy() {
  if (rect_ && rect_->Node().layoutElement == this) rect_->Node().layoutElement = nullptr;
}

// ---- [Groups] ----

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

void LayoutGroup::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().layoutGroup = this;
}
void LayoutGroup::OnEnable() { detail::MarkLayoutDirty(); }
void LayoutGroup::OnDisable() { detail::MarkLayoutDirty(); }
void LayoutGroup::OnDestroy() {
  if (rect_ && rect_->Node().layoutGroup == this) rect_->Node().layoutGroup = nullptr;
}

// Falls back to a lookup so that sizes can be read before Awake has filled rect_.
RectTransform& LayoutGroup::self() const { return rect_ ? *rect_ : RequireRect(*this); }

// Sibling order is kept and becomes the placement order. Inactive objects, children without a
// RectTransform and those that ignore layout are left out, so they take up neither room nor
// spacing. The raw pointers are collected afresh on each pass.
void LayoutGroup::Gather() {
  children_.clear();
  const Transform& t = transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    const Transform* child = t.GetChild(i);
    if (!child->gameObject().ActiveInHierarchy()) continue;
    RectTransform* rect = RectOf(*child);
    if (rect && !ignoresLayout(*rect)) children_.push_back(rect);
  }
}

void LayoutGroup::MixSettings(FrameSignature& s) const {
  s.Mix(glm::vec4(padding.left, padding.right, padding.top, padding.bottom));
  s.Mix(int(childAlignment));
}

// Relies on the TextAnchor values running row by row, three to a row. Value 5 gives 5 % 3 = 2, so
// 1.0 across (right), and 5 / 3 = 1, so 0.5 down (middle).
float LayoutGroup::alignmentOnAxis(int axis) const {
  const int a = int(childAlignment);
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Distance from the left or top edge to the content, with the spare room shared out by the
// alignment. In a width of 300 with 10 of padding on both sides and 200 of content, the surplus is
// 80, so centred content starts at 10 + 40 = 50. Content that is too large gives a negative
// surplus, and a centred or far alignment then moves it back past the padding.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float surplus = self().Size()[axis] - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setTotals(int axis, float min, float preferred, float flexible) {
  totals_[axis] = {min, preferred, flexible};
}

// Moves the child and leaves its sizeDelta alone, for children the group does not control. Only
// the given axis of the position changes, so the two axis passes do not undo each other.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float position) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  const float size = child.SizeDelta()[axis];
  glm::vec2 at = child.AnchoredPosition();
  at[axis] = axis == 0 ? position + size * child.Pivot()[axis] : -position - size * (1.0f - child.Pivot()[axis]);
  child.SetAnchoredPosition(at);
}

// position is measured from the upper-left corner, rightwards or downwards, and is turned into a
// pivot position. The vertical one is negated because y points up: position 10, size 40 and pivot
// 0.5 give 30 across and -30 down.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  glm::vec2 delta = child.SizeDelta();
  // With both anchors on one point, sizeDelta is the size itself. It is read and written back as a
  // whole to keep the other axis.
  delta[axis] = size;
  child.SetSizeDelta(delta);
  glm::vec2 at = child.AnchoredPosition();
  at[axis] = axis == 0 ? position + size * child.Pivot()[axis] : -position - size * (1.0f - child.Pivot()[axis]);
  child.SetAnchoredPosition(at);
}

// ---- [Rows and columns] ----

void HorizontalOrVerticalLayoutGroup::MixSettings(FrameSignature& s) const {
  // The base call brings in padding and alignment; without it a change to those would not alter
  // the signature.
  LayoutGroup::MixSettings(s);
  s.Mix(spacing);
  // One bit per flag, so that no two combinations mix in the same number.
  s.Mix(int(childControlWidth) | int(childControlHeight) << 1 | int(childForceExpandWidth) << 2 |
        int(childForceExpandHeight) << 3 | int(reverseArrangement) << 4);
}

// An uncontrolled child counts with its present size as both min and preferred, which means it
// never shrinks in the totals. Force expand raises flexible to at least 1, even for such a child:
// its cell grows while the child itself keeps its size.
void HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
  if (!controlSize) {
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    const LayoutSizes in = inputOf(child, Axis(axis));
    min = in.min;
    preferred = in.preferred;
    flexible = in.flexible;
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Along the group's direction the children add up; across it the largest one decides. Children of
// 50 and 70 with spacing 10 and padding of 5 at both ends come to 10 + 60 + 80 - 10 = 140 along,
// and to 80 across.
void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when the axis runs across the group: axis 0 for a vertical group, axis 1 for a horizontal
  // one.
  const bool alongOtherAxis = isVertical != (axis == 1);
  for (const RectTransform* child : children_) {
    float min, preferred, flexible;
    childSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, so the last one is taken off. An empty group has none to
  // remove and asks for its padding alone.
  if (!alongOtherAxis && !children_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  setTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

// Uses the totals from calcAlongAxis for the same axis, and the group's own size, which its parent
// or fitter must have settled by now.
void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
  const float size = self().Size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = alignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const int count = int(children_.size());
  // Reversal only changes the order of placement; the totals do not depend on it.
  const auto child = [&](int i) -> RectTransform& {
    return *children_[size_t(reverseArrangement ? count - 1 - i : i)];
  };

  if (alongOtherAxis) {
    const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    for (int i = 0; i < count; ++i) {
      RectTransform& c = child(i);
      float min, preferred, flexible;
      childSizes(c, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner size, another stops at its preferred size, and neither
      // goes below min. With 180 inside, min 50 and preferred 100, the child gets 180 or 100. Both
      // upper bounds are at least min, as std::clamp requires.
      const float required = std::clamp(innerSize, min, flexible > 0.0f ? std::max(size, min) : preferred);
      const float start = startOffset(axis, required);
      if (controlSize) {
        setChildAlongAxis(c, axis, start, required);
      } else {
        // The cell may be larger than a child that keeps its own size, so the child is aligned
        // once more inside it.
        const float offsetInCell = (required - c.SizeDelta()[axis]) * alignment;
        setChildAlongAxis(c, axis, start + offsetInCell);
      }
    }
    return;
  }

  const LayoutSizes totals = Totals(Axis(axis));
  float position = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // Spare room goes one of two ways. With nothing flexible the whole row shifts by the
    // alignment; padding is subtracted here because startOffset adds it again. Otherwise flexible
    // children absorb it: a surplus of 100 over flexible values 1 and 3 gives 25 per unit, so they
    // grow by 25 and 75.
    if (totals.flexible == 0.0f)
      position = startOffset(axis, totals.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
    else if (totals.flexible > 0.0f)
      flexibleMultiplier = surplus / totals.flexible;
  }
  float minMaxLerp = 0.0f;
  // Tells how far the children sit between min and preferred. With totals of 100 and 200 and a
  // size of 150 it is 0.5, so each child gets half of its own range. Below the total min it stays
  // 0 and the children run past the edge. The test avoids dividing by zero, and with equal totals
  // min is already the right size.
  if (totals.min != totals.preferred)
    minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);

  for (int i = 0; i < count; ++i) {
    RectTransform& c = child(i);
    float min, preferred, flexible;
    childSizes(c, axis, controlSize, forceExpand, min, preferred, flexible);
    const float childSize = glm::mix(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize) {
      setChildAlongAxis(c, axis, position, childSize);
    } else {
      const float offsetInCell = (childSize - c.SizeDelta()[axis]) * alignment;
      setChildAlongAxis(c, axis, position + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so uncontrolled children keep the spacing
    // worked out for their cells.
    position += childSize + spacing;
  }
}

// ---- [Grid] ----

void GridLayoutGroup::MixSettings(FrameSignature& s) const {
  LayoutGroup::MixSettings(s);
  s.Mix(cellSize);
  s.Mix(spacing);
  // The corner takes the two lowest bits, the axis the next one and the constraint those above, so
  // the values do not overlap.
  s.Mix(int(startCorner) | int(startAxis) << 2 | int(constraint) << 3);
  s.Mix(constraintCount);
}

// The horizontal call settles the columns, the vertical one the rows. The flexible total of -1
// ends up as 0 in inputOf, so a grid asks for no spare room by itself.
void GridLayoutGroup::CalculateLayout(Axis axis) {
  const int count = int(children_.size());
  const int fixed = std::max(constraintCount, 1);
  if (axis == Axis::Horizontal) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
      // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      minColumns = preferredColumns = (count + fixed - 1) / fixed;
    } else {
      // Prefers a roughly square block, for example 4 columns for 10 children, while the minimum
      // stays at one column.
      preferredColumns = int(std::ceil(std::sqrt(double(count))));
    }
    setTotals(0, padding.Horizontal() + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
              padding.Horizontal() + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1.0f);
    return;
  }
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = (count + fixed - 1) / fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = fixed;
  } else {
    // This width is final only because the horizontal placing came first. Adding one spacing makes
    // up for the last column having no gap after it, and 0.001 keeps rounding from losing a column
    // that fits exactly. A width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3
    // columns, so 7 children need 3 rows.
    const float width = self().Size().x;
    const int columns = std::max(
        1, int(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = (count + columns - 1) / columns;
  }
  const float space = padding.Vertical() + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
  setTotals(1, space, space, -1.0f);
}

void GridLayoutGroup::SetLayout(Axis axis) {
  const int count = int(children_.size());
  if (axis == Axis::Horizontal) {
    // Sizes now, so that children laying out their own content know them; places with the height pass.
    for (RectTransform* c : children_) {
      c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  // Leaves before the clamps below, whose upper bound would be 0 and so under their lower bound of
  // 1.
  if (count == 0) return;
  const glm::vec2 size = self().Size();
  const int fixed = std::max(constraintCount, 1);
  int cellsX = 1, cellsY = 1;
  // Counts cells by the same formula as the measuring pass, so that both agree on the columns. At
  // least one is returned, even where not a single cell fits.
  const auto fitting = [&](int a) {
    const float step = cellSize[a] + spacing[a];
    const float inner = size[a] - (a == 0 ? padding.Horizontal() : padding.Vertical());
    return step <= 0.0f ? INT_MAX : std::max(1, int(std::floor((inner + spacing[a] + 0.001f) / step)));
  };
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = fixed;
    if (count > cellsX) cellsY = (count + cellsX - 1) / cellsX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = fixed;
    if (count > cellsY) cellsX = (count + cellsY - 1) / cellsY;
  } else {
    cellsX = fitting(0);
    cellsY = fitting(1);
  }
  // Splits the corner by its enum order: an odd value means right, 2 and above mean lower.
  // LowerRight is 3 and gives 1 and 1.
  const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
  // perMainAxis is how many cells are filled before the next line begins. The actual counts leave
  // out unused cells, so that alignment works on the occupied block: 3 children with room for 5
  // columns give actualX = 3 and actualY = 1.
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
  }
  const glm::vec2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
  const glm::vec2 start(startOffset(0, required.x), startOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    // With 3 cells per line, child 4 lands at x = 1, y = 1 when rows fill first; child 5 lands at
    // x = 1, y = 2 when columns do.
    int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Counts from the opposite edge of the occupied block: among 3 columns, column 0 becomes
    // column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    setChildAlongAxis(*children_[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
    setChildAlongAxis(*children_[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
  }
}

// ---- [Fitter] ----

void ContentSizeFitter::Awake() {
  rect_ = &RequireRect(*this);
  rect_->Node().fitter = this;
}
void ContentSizeFitter::OnEnable() { detail::MarkLayoutDirty(); }
void ContentSizeFitter::OnDisable() { detail::MarkLayoutDirty(); }
void ContentSizeFitter::OnDestroy() {
  if (rect_ && rect_->Node().fitter == this) rect_->Node().fitter = nullptr;
}

// The size comes from inputOf on the fitter's own element, so it takes in the totals, padding
// included, of a group on the same object. Those must already be computed for this axis.
void ContentSizeFitter::Fit(Axis axis) {
  const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = rect_ ? *rect_ : RequireRect(*this);
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                              : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis, size);
}

// ---- [Pass] ----

namespace {

// Borrowed pointers to the components of one element. Either may be null, but collect adds no
// entry where both are.
struct Controller {
  LayoutGroup* group;
  ContentSizeFitter* fitter;
};

// Adds an element before it descends, which puts parents ahead of their descendants in the list.
// An inactive object cuts off its whole subtree, and so does a child without a RectTransform,
// while an element with neither group nor fitter is still searched.
void collect(const RectTransform& rect, std::vector<Controller>& out) {
  if (!rect.gameObject().ActiveInHierarchy()) return;
  const detail::UINode& node = rect.Node();
  LayoutGroup* group = live(node.layoutGroup) ? node.layoutGroup : nullptr;
  ContentSizeFitter* fitter = live(node.fitter) ? node.fitter : nullptr;
  if (group || fitter) out.push_back({group, fitter});
  const Transform& t = rect.transform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (const RectTransform* child = RectOf(*t.GetChild(i))) collect(*child, out);
}

}  // namespace

void detail::RunLayout(RectTransform& root) {
  static std::vector<Controller> controllers;  // the pass never nests: one list serves every canvas
  controllers.clear();
  collect(root, controllers);
  // Children are gathered once for both axes, before any measuring, because both CalculateLayout
  // and SetLayout walk that list.
  for (const Controller& c : controllers)
    if (c.group) c.group->Gather();
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    // Going backwards reaches nested groups first, so a parent's inputOf reads totals from this
    // pass rather than the last one.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
      if (it->group) it->group->CalculateLayout(axis);
    for (const Controller& c : controllers) {
      // The fitter goes first because SetLayout on the same element spreads the children over the
      // size it has just set.
      if (c.fitter) c.fitter->Fit(axis);
      if (c.group) c.group->SetLayout(axis);
    }
  }
}

// Disabled components contribute nothing, since they have no effect on the layout either.
void detail::MixLayoutSettings(const UINode& node, FrameSignature& s) {
  if (live(node.layoutGroup)) node.layoutGroup->MixSettings(s);
  if (const LayoutElement* e = node.layoutElement; live(e)) {
    s.Mix(e->ignoreLayout);
    s.Mix(glm::vec3(e->minWidth, e->preferredWidth, e->flexibleWidth));
    s.Mix(glm::vec3(e->minHeight, e->preferredHeight, e->flexibleHeight));
  }
  // Each fit mode has three values and takes two bits, hence the shift by 2.
  if (const ContentSizeFitter* f = node.fitter; live(f)) s.Mix(int(f->horizontalFit) | int(f->verticalFit) << 2);
}

}  // namespace Kestrune::Engine::UI
