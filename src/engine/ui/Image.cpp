/*
 * Turns a sprite and its element's rectangle into a draw. Simple, Sliced and Tiled images become
 * one sprite draw whose matrix fits the sprite to drawRect, while Filled ones go through
 * submitMesh and get their geometry from OnPopulateMesh. The setters ignore a value that is
 * already set, mark the vertices dirty otherwise, and also mark the layout where LayoutInput reads
 * the value.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasDraw.h"

namespace Kestrune::Engine::UI {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::SetType(ImageType type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so a caller that keeps sending 1.2 to a full bar causes
  // no rebuild.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  if (clockwise == fillClockwise_) return;
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
  // The multiplier is used as a divisor in LayoutInput and Submit, so it is kept above zero.
  multiplier = std::max(multiplier, 0.01f);
  if (multiplier == pixelsPerUnitMultiplier_) return;
  pixelsPerUnitMultiplier_ = multiplier;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform& rect = rectTransform();
  // The anchors are drawn together first so that the size delta stands for the whole size. A
  // sprite of 1.28 x 0.64 units becomes 128 x 64.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(sprite_->Size() * kReferencePixelsPerUnit);
}

LayoutSizes Image::LayoutInput(Axis axis) const {
  if (!sprite_) return {0.0f, 0.0f, -1.0f};
  const int a = int(axis);
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) {
    // Sliced and tiled images ask only for room for their two opposite borders, as the middle can
    // take any size. Borders of 20 + 20 pixels at 100 pixels per unit and a multiplier of 2 ask
    // for 20 units.
    const float border = a == 0 ? sprite_->border.x + sprite_->border.z : sprite_->border.y + sprite_->border.w;
    const float size = border / sprite_->pixelsPerUnit * kReferencePixelsPerUnit / pixelsPerUnitMultiplier_;
    return {size, size, -1.0f};
  }
  return {0.0f, sprite_->Size()[a] * kReferencePixelsPerUnit, -1.0f};
}

Rect Image::drawRect() const {
  const RectTransform& rect = rectTransform();
  Rect r = rect.rect();
  const bool keeps = preserveAspect_ && sprite_ && (type_ == ImageType::Simple || type_ == ImageType::Filled);
  if (!keeps || r.width <= 0.0f || r.height <= 0.0f) return r;
  const glm::vec2 own = sprite_->Size();
  if (own.x <= 0.0f || own.y <= 0.0f) return r;
  // The picture is shrunk along the side that has too much room, and the pivot shares out what is
  // left over. A square sprite in a 200 x 100 rectangle with pivot 0.5 becomes 100 wide and moves
  // right by 50.
  const float spriteAspect = own.x / own.y, rectAspect = r.width / r.height;
  const glm::vec2 pivot = rect.Pivot();
  if (spriteAspect > rectAspect) {
    const float height = r.width / spriteAspect;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  } else {
    const float width = r.height * spriteAspect;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  }
  return r;
}

void Image::Submit(detail::DrawContext& context) {
  const Rect r = drawRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  if (type_ == ImageType::Filled) {
    submitMesh(context, sprite_.get());
    return;
  }
  const Sprite& sprite = sprite_ ? *sprite_ : *detail::GetResources().white;
  SpriteDraw draw;
  draw.sprite = &sprite;
  draw.color = drawColor(context);
  glm::mat4 model = glm::translate(transform().LocalToWorldMatrix(), {r.x, r.y, 0.0f});
  if (type_ == ImageType::Simple || !sprite_) {
    const Rect b = sprite.LocalBounds();
    model = glm::scale(model, {r.width / b.width, r.height / b.height, 1.0f});
    // Read from the last step back: the sprite's lower-left corner goes to the origin, is scaled,
    // and then moves to the corner of the rectangle.
    model = glm::translate(model, {-b.x, -b.y, 0.0f});
  } else {
    // Borders keep their size in canvas units; the renderer stretches or repeats the middle.
    const float k = kReferencePixelsPerUnit / pixelsPerUnitMultiplier_;
    draw.drawMode = type_ == ImageType::Tiled ? SpriteDrawMode::Tiled : SpriteDrawMode::Sliced;
    // The size is given in sprite units and scaled back by k, so the whole still fills the
    // rectangle while the borders follow k. With a multiplier of 2, k is 50: a width of 200 is
    // passed as 4, and a border of 0.2 units draws 10 wide instead of 20.
    draw.size = {r.width / k, r.height / k};
    const Rect b = sprite.LocalBounds(draw.size);
    model = glm::scale(model, {k, k, 1.0f});
    model = glm::translate(model, {-b.x, -b.y, 0.0f});
  }
  draw.model = model;
  submitSprite(context, draw);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre of the square [-1, 1]² at `angle` leaves it.
glm::vec2 onSquare(float angle) {
  // Dividing by the larger component puts the point on an edge: 0 degrees gives (1, 0) and 45
  // degrees the corner (1, 1).
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

float originAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -0.5f * kPi;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 0.5f * kPi;
    case FillOrigin::Left: return kPi;
  }
  return 0.0f;
}

}  // namespace

void Image::OnPopulateMesh(UIMeshBuilder& mesh) {
  const Rect r = drawRect();
  const glm::vec4 uv = sprite_ ? OuterUV(*sprite_) : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  const Color c = color();
  const float amount = type_ == ImageType::Filled ? fillAmount_ : 1.0f;
  if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const glm::vec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
  const glm::vec2 uv0(uv.x, uv.y), uv1(uv.z, uv.w);

  if (type_ != ImageType::Filled || fillMethod_ != FillMethod::Radial360) {
    glm::vec2 a = p0, b = p1, ua = uv0, ub = uv1;
    if (type_ == ImageType::Filled) {
      const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
      // Only Right and Top fill from the far side; any other origin, even one meant for the other
      // axis, fills from the left or the bottom.
      const bool fromFar = axis == 0 ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
      if (fromFar) {
        // Position and UV are cut by the same fraction, so the picture is uncovered, not squeezed.
        // A quarter from the right over x 0 to 100 starts at x 75 and u 0.75.
        a[axis] = glm::mix(p1[axis], p0[axis], amount);
        ua[axis] = glm::mix(uv1[axis], uv0[axis], amount);
      } else {
        b[axis] = glm::mix(p0[axis], p1[axis], amount);
        ub[axis] = glm::mix(uv0[axis], uv1[axis], amount);
      }
    }
    mesh.AddQuad(a, b, ua, ub, c);
    return;
  }

  // A fan from the centre along the rectangle's edge, through every corner the wedge passes.
  const glm::vec2 centre = (p0 + p1) * 0.5f, half = (p1 - p0) * 0.5f;
  // Angles are measured on the square and stretched to the rectangle afterwards, so its corners
  // always lie at 45 degrees from the centre, whatever the aspect.
  const auto vertex = [&](glm::vec2 square) {
    const glm::vec2 t = (square + glm::vec2(1.0f)) * 0.5f;
    return mesh.AddVertex(centre + square * half, glm::mix(uv0, uv1, t), c);
  };
  const float start = originAngle(fillOrigin_), direction = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = amount * 2.0f * kPi;
  // Room for the start, four corners and the end, which a full turn uses up.
  std::array<float, 6> steps{};
  size_t count = 0;
  steps[count++] = 0.0f;
  std::array<float, 4> corners{};
  for (int k = 0; k < 4; ++k) {
    const float cornerAngle = 0.25f * kPi + 0.5f * kPi * float(k);
    // How far the sweep turns before it meets this corner, brought into one positive turn.
    // Clockwise from the bottom (-90 degrees), the corner at 45 gives -135, so 225. A quarter fill
    // then has the steps 0, 45 and 90 and makes two triangles.
    float t = std::fmod(direction * (cornerAngle - start), 2.0f * kPi);
    if (t < 0.0f) t += 2.0f * kPi;
    corners[size_t(k)] = t;
  }
  std::sort(corners.begin(), corners.end());
  for (float t : corners)
    if (t > 1e-5f && t < sweep - 1e-5f) steps[count++] = t;
  steps[count++] = sweep;

  const uint32_t hub = vertex({0.0f, 0.0f});
  uint32_t previous = vertex(onSquare(start));
  for (size_t i = 1; i < count; ++i) {
    const uint32_t next = vertex(onSquare(start + direction * steps[i]));
    mesh.AddTriangle(hub, previous, next);
    previous = next;
  }
}

}  // namespace Kestrune::Engine::UI
