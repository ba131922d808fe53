// Sections: [Setup] · [Bounds] where the content is against the view · [Pointer] · [Motion] inertia and
// the elastic ends, once a frame · [Position] normalized position and scrollbars
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"

namespace Kestrune::Engine::UI {
namespace {

// How far content dragged past an end actually goes: less and less the further the finger pulls.
float rubberDelta(float overStretching, float viewSize) {
  // The result levels off toward viewSize and takes the sign of the pull. In a view of 1000, a
  // pull of 100 gives 1 - 1/1.055 of the view, about 52 units, and a pull of 1000 about 355.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward target, for the elastic ends.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is 0. dt has to be above 0 because the overshoot
  // branch divides by it; LateUpdate checks that first.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x), between 0 and 1 for any dt above 0.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the step has crossed the target from the side it started on. Landing exactly there
  // with velocity 0 keeps the spring from swinging past the end.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

// ---- [Setup] ----

ScrollRect::ScrollRect(const ScrollRect& other)
    : Copyable(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar) {}

void ScrollRect::RemapClonedRefs(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
  map.Remap(horizontalScrollbar);
  map.Remap(verticalScrollbar);
}

void ScrollRect::OnEnable() {
  hookScrollbars();
  // Having no previous state makes the next LateUpdate with content refresh the scrollbars and
  // call onValueChanged even if nothing moved.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  unhookScrollbars();
  // The finger is forgotten here because a dragPointer_ left at 0 or above makes OnBeginDrag
  // refuse later drags.
  dragPointer_ = -1;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::hookScrollbars() {
  // Earlier listeners go first, so hooking again does not leave a bar with two of them.
  unhookScrollbars();
  if (Scrollbar* bar = horizontalScrollbar.get()) {
    hookedH_ = bar;
    hookH_ = bar->onValueChanged.Add([this](float v) {
      if (!updatingScrollbars_) setNormalized(v, 0);
    });
  }
  if (Scrollbar* bar = verticalScrollbar.get()) {
    hookedV_ = bar;
    hookV_ = bar->onValueChanged.Add([this](float v) {
      if (!updatingScrollbars_) setNormalized(v, 1);
    });
  }
}

void ScrollRect::unhookScrollbars() {
  // Removal goes through the bars remembered when hooking, since the public scrollbar fields may
  // have been pointed elsewhere in between.
  if (Scrollbar* bar = hookedH_.get()) bar->onValueChanged.Remove(hookH_);
  if (Scrollbar* bar = hookedV_.get()) bar->onValueChanged.Remove(hookV_);
  hookedH_ = nullptr;
  hookedV_ = nullptr;
}

// ---- [Bounds] ----

RectTransform& ScrollRect::viewRect() const { return viewport ? *viewport : RequireRect(*this); }

// Refreshes both boxes in the viewport's local units. calculateOffset reads them as they are, so
// this has to run before it, and again after the content moves.
void ScrollRect::updateBounds() {
  RectTransform& view = viewRect();
  const Rect v = view.rect();
  viewBounds_ = {{v.x, v.y}, {v.x + v.width, v.y + v.height}};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // The content's corners as the viewport sees them.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  const glm::mat4 toView = view.transform().WorldToLocalMatrix();
  // The extremes of the four corners give an upright box even when the content is turned or scaled
  // against the view.
  for (const glm::vec3& corner : content->GetWorldCorners()) {
    const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view counts as filling it, placed by its pivot.
  glm::vec2 size = hi - lo, centre = (hi + lo) * 0.5f;
  const glm::vec2 excess = viewBounds_.Size() - size;
  const glm::vec2 pivot = content->Pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] <= 0.0f) continue;
    // Shifts the centre so that the edge the pivot sits on stays in place. With a view 100 high,
    // content 60 high and pivot y 1, the excess is 40: the centre drops by 20 and the size becomes
    // 100, leaving the top where it was.
    centre[a] -= excess[a] * (pivot[a] - 0.5f);
    size[a] = viewBounds_.Size()[a];
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that closes the gap left at an end once the content has moved by delta, or 0
// where there is none. With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves 20
// empty on the left and returns -20. Content counts as at least view-sized, so only one end of an
// axis can have a gap.
glm::vec2 ScrollRect::calculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const glm::vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    const float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Moves the content on the unlocked axes only, then refreshes the bounds to match. The caller must
// have checked that content is set.
void ScrollRect::setContentPosition(glm::vec2 position) {
  const glm::vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position == now) return;
  content->SetAnchoredPosition(position);
  updateBounds();
}

// ---- [Pointer] ----

void ScrollRect::OnPointerDown(const PointerEvent&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  // One finger drags at a time; a second is ignored until the first lets go.
  if (!content || dragPointer_ >= 0) return;
  // From where the finger went down: the content catches up with the distance the drag took to start.
  const auto local = ScreenPointToLocalPoint(viewRect(), event.pressPosition);
  if (!local) return;
  updateBounds();
  dragPointer_ = event.pointerId;
  pointerStart_ = *local;
  contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (event.pointerId != dragPointer_ || !content) return;
  const auto local = ScreenPointToLocalPoint(viewRect(), event.position);
  if (!local) return;
  updateBounds();
  // Measured from the start of the drag rather than added up per event, so the content returns
  // exactly when the finger does.
  glm::vec2 position = contentStart_ + (*local - pointerStart_);
  // The bounds describe where the content is now, so the offset is asked for the step from there
  // to the wanted position.
  const glm::vec2 offset = calculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The content is already back at its end, and the offset points against the pull, so
    // subtracting lets it out again by the reduced distance. Pulled 100 past the end of a 1000
    // view, it rests about 52 past it.
    if (offset.x != 0.0f) position.x -= rubberDelta(offset.x, viewBounds_.Size().x);
    if (offset.y != 0.0f) position.y -= rubberDelta(offset.y, viewBounds_.Size().y);
  }
  setContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
  // velocity_ is kept, so LateUpdate carries the content on from the speed of the drag.
  if (event.pointerId == dragPointer_) dragPointer_ = -1;
}

// ---- [Motion] ----

void ScrollRect::LateUpdate() {
  if (!content) return;
  updateBounds();
  const float dt = Time::UnscaledDeltaTime();
  glm::vec2 offset = calculateOffset(glm::vec2(0.0f));
  if (dt > 0.0f) {
    if (!IsDragging() && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
      glm::vec2 position = content->AnchoredPosition();
      for (int a = 0; a < 2; ++a) {
        // The spring takes over an axis that is past its end, starting from the speed it already
        // has; the other axis can coast meanwhile.
        if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
          float speed = velocity_[a];
          position[a] = smoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
          if (std::abs(speed) < 1.0f) speed = 0.0f;
          velocity_[a] = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowing independent of the frame rate: at 0.135, half
          // a second leaves about 0.37 of the speed however many frames it took.
          velocity_[a] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.0f;
        }
      }
      if (movementType == MovementType::Clamped) {
        // Checked again for the new position, because this step may itself have run past an end.
        offset = calculateOffset(position - content->AnchoredPosition());
        position += offset;
      }
      setContentPosition(position);
    }
    if (IsDragging() && inertia && hasPrev_) {
      // Speed comes from how far the content really moved, blended in at about 16% per frame of
      // 0.016 s. A finger that rests before letting go therefore lets the speed fade.
      const glm::vec2 moved = (content->AnchoredPosition() - prevPosition_) / dt;
      velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
    }
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      content->AnchoredPosition() != prevPosition_) {
    updateScrollbars(offset);
    onValueChanged.Invoke(NormalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content->AnchoredPosition();
    hasPrev_ = true;
  }
}

// ---- [Position] ----

glm::vec2 ScrollRect::NormalizedPosition() {
  updateBounds();
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float contentSize = contentBounds_.Size()[a], viewSize = viewBounds_.Size()[a];
    // Content that fits has no hidden length to divide by, so the answer is just 0 or 1.
    if (contentSize <= viewSize + 0.001f)
      out[a] = viewBounds_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
    else
      out[a] = (viewBounds_.min[a] - contentBounds_.min[a]) / (contentSize - viewSize);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  setNormalized(position.x, 0);
  setNormalized(position.y, 1);
}

// The inverse of NormalizedPosition: 0.25 with 600 hidden puts the content's low edge 150 below
// the view's. It bypasses setContentPosition, so it also moves an axis that dragging leaves
// locked.
void ScrollRect::setNormalized(float value, int axis) {
  if (!content) return;
  updateBounds();
  const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  const float wanted = position[axis] + contentMin - contentBounds_.min[axis];
  if (std::abs(position[axis] - wanted) <= 0.01f) return;
  position[axis] = wanted;
  content->SetAnchoredPosition(position);
  // Leftover speed would carry the content away from the place just set.
  velocity_[axis] = 0.0f;
  updateBounds();
}

void ScrollRect::updateScrollbars(glm::vec2 offset) {
  // SetValue calls the listeners hooked above. Without the flag, a bar with 5 steps would round
  // 0.3 to 0.25 and pull the content back to that place.
  updatingScrollbars_ = true;
  const glm::vec2 normalized = NormalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars[a];
    if (!bar) continue;
    const float contentSize = contentBounds_.Size()[a];
    // The handle shrinks as the content is pulled past an end: 400 of 1000 visible gives 0.4, and
    // 100 past the end gives 0.3.
    bar->SetSize(contentSize > 0.0f
                     ? std::clamp((viewBounds_.Size()[a] - std::abs(offset[a])) / contentSize, 0.0f, 1.0f)
                     : 1.0f);
    bar->SetValue(normalized[a]);
  }
  updatingScrollbars_ = false;
}

}  // namespace Kestrune::Engine::UI
