/*
 * Lays out a string in screen pixels and draws it scaled back to canvas units. Setters mark
 * vertices dirty, and layout as well where the measured size may change. Submit(), Layout() and
 * ShownFontSize() each run relayout() first, so they work on the current rectangle and settings.
 * LayoutInput() measures into separate layouts and leaves the drawn one untouched. The localiser
 * is a single function shared by all labels.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/components/RenderResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasDraw.h"

namespace Kestrune::Engine::UI {
namespace {

std::function<std::string(const std::string&)>& localizer() {
  static std::function<std::string(const std::string&)> f;
  return f;
}

// Anchors are numbered in rows of three, top row first: the remainder gives the column and the
// quotient the row. Number 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
TextAlign horizontalOf(TextAnchor a) {
  switch (int(a) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

TextVerticalAlign verticalOf(TextAnchor a) {
  switch (int(a) / 3) {
    case 0: return TextVerticalAlign::Top;
    case 1: return TextVerticalAlign::Middle;
    default: return TextVerticalAlign::Bottom;
  }
}

Rect scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

}  // namespace

void Text::SetLocalizer(std::function<std::string(const std::string&)> f) { localizer() = std::move(f); }

std::string Text::Localize(const std::string& key) { return localizer() ? localizer()(key) : key; }

void Text::changed() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

void Text::SetLocalizedText(std::string key) {
  // The lookup has to come before key is moved from. The result is stored as plain text, so
  // installing another localiser later does not change labels already set.
  std::string shown = Localize(key);
  key_ = std::move(key);
  SetText(std::move(shown));
}

void Text::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  // Alignment moves the glyphs inside the rectangle but not the measured size, so the parents need
  // no new layout.
  SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  changed();
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  if (on == bestFit_ && minSize == bestFitMin_ && maxSize == bestFitMax_) return;
  bestFit_ = on;
  // Swapped limits are put in order and the lower one is kept at 1 or more: 40 and 10 are stored
  // as 10 and 40.
  bestFitMin_ = std::max(1.0f, std::min(minSize, maxSize));
  bestFitMax_ = std::max(minSize, maxSize);
  changed();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  changed();
}

void Text::SetRichText(bool rich) {
  if (rich == richText_) return;
  richText_ = rich;
  changed();
}

void Text::SetOutline(float width, Color color) {
  outlineWidth_ = width;
  outlineColor_ = color;
  SetVerticesDirty();
}

void Text::SetShadow(bool on, glm::vec2 offset, Color color) {
  shadow_ = on;
  shadowOffset_ = offset;
  shadowColor_ = color;
  SetVerticesDirty();
}

void Text::SetFont(Font* font) {
  if (font == font_) return;
  font_ = font;
  changed();
}

Font& Text::UsedFont() const { return font_ ? *font_ : RenderResources::DefaultFont(); }

// Falls back to 1 while there is no positive pixel scale, because LayoutInput() and Submit()
// divide by this.
float Text::LayoutScale() const { return pixelScale() > 0.0f ? pixelScale() : 1.0f; }

TextStyle Text::styleFor(float size, const Rect& rect, bool wrap) const {
  const float s = LayoutScale();
  TextStyle style;
  // Lengths given in canvas units, here and for the box, outline and shadow offset, are multiplied
  // by s. Line spacing is passed as it is.
  style.fontSize = size * s;
  // A plain label is laid out white and tinted when drawn, so colour fades never lay it out again.
  style.color = plainColor() ? Color(1.0f) : color();
  style.align = horizontalOf(alignment_);
  style.verticalAlign = verticalOf(alignment_);
  style.box = scaled(rect, s);
  style.wrap = wrap;
  style.lineSpacing = lineSpacing_;
  style.richText = richText_;
  style.outlineWidth = outlineWidth_ * s;
  style.outlineColor = outlineColor_;
  style.shadow = shadow_;
  style.shadowOffset = shadowOffset_ * s;
  style.shadowColor = shadowColor_;
  return style;
}

void Text::relayout() {
  Font& font = UsedFont();
  const Rect r = rectTransform().rect();
  if (!bestFit_) {
    shownSize_ = fontSize_;
    layout_.Set(font, text_, styleFor(fontSize_, r, wrap_));
    return;
  }
  // Everything the search depends on; the style's colour does not change what fits.
  FrameSignature key;
  key.Mix(uint64_t(std::hash<std::string>{}(text_)));
  key.Mix(glm::vec4(r.x, r.y, r.width, r.height));
  key.Mix(glm::vec4(bestFitMin_, bestFitMax_, lineSpacing_, LayoutScale()));
  // The alignment takes the low four bits, wrap bit 4 and rich text bit 5, so they cannot overlap:
  // alignment 4 with both on gives 4 + 16 + 32 = 52.
  key.Mix(int(alignment_) | int(wrap_) << 4 | int(richText_) << 5);
  key.Mix(static_cast<const void*>(&font));
  key.Mix(uint64_t(font.Generation()));
  if (key.Value() == fitKey_ && shownSize_ > 0.0f) {
    layout_.Set(font, text_, styleFor(shownSize_, r, wrap_));
    return;
  }
  const float boxWidth = r.width * LayoutScale(), boxHeight = r.height * LayoutScale();
  // Only whole sizes inside the limits are tried: 10.5 to 40 searches 11 to 40. best starts at the
  // smallest, which is used even when nothing fits.
  int lo = int(std::ceil(bestFitMin_)), hi = int(std::floor(bestFitMax_)), best = lo;
  // A binary search, which relies on text that fits at one size also fitting at smaller ones. From
  // 10 to 40 it tries 25; if that fits it tries 33, and if that does not, 29.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    layout_.Set(font, text_, styleFor(float(mid), r, wrap_));
    const Rect b = layout_.Bounds();
    // Half a pixel of slack absorbs rounding. With wrapping on, only the height decides.
    const bool fits = b.height <= boxHeight + 0.5f && (wrap_ || b.width <= boxWidth + 0.5f);
    if (fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  shownSize_ = float(best);
  // The last size tried may have been one that did not fit, so the chosen one is laid out again.
  layout_.Set(font, text_, styleFor(shownSize_, r, wrap_));
  fitKey_ = key.Value();
}

const TextLayout& Text::Layout() {
  relayout();
  return layout_;
}

float Text::ShownFontSize() {
  relayout();
  return shownSize_;
}

LayoutSizes Text::LayoutInput(Axis axis) const {
  if (text_.empty()) return {0.0f, 0.0f, -1.0f};
  Font& font = UsedFont();
  const float s = LayoutScale();
  if (axis == Axis::Horizontal) {
    // The width is measured on unwrapped lines with an empty rectangle, so it does not depend on
    // the current width. Both axes use fontSize_, even with best fit on.
    measureWidth_.Set(font, text_, styleFor(fontSize_, Rect{}, false));
    return {0.0f, measureWidth_.Bounds().width / s, -1.0f};
  }
  // A wrapped height depends on the rectangle's present width, so the width has to be settled
  // before this is asked.
  measureHeight_.Set(font, text_, styleFor(fontSize_, rectTransform().rect(), wrap_));
  return {0.0f, measureHeight_.Bounds().height / s, -1.0f};
}

void Text::Submit(detail::DrawContext& context) {
  if (text_.empty()) return;
  relayout();
  if (layout_.Quads().empty()) return;
  const float s = LayoutScale();
  TextDraw draw;
  draw.text = &layout_;
  // Undoes the pixel scale of the layout: at s = 2, a size of 36 is laid out at 72 and drawn at
  // half scale.
  draw.model = glm::scale(transform().LocalToWorldMatrix(), {1.0f / s, 1.0f / s, 1.0f});
  Color tint = Tint();
  tint.a *= context.alpha;
  // This must follow the same plainColor() test as styleFor(): a plain label was laid out white
  // and gets its colour here, any other already carries it in the layout.
  draw.tint = plainColor() ? drawColor(context) : tint;
  draw.sortingLayer = context.sortingLayer;
  draw.sortingOrder = context.sortingOrder;
  draw.layer = gameObject().Layer();
  draw.material = spriteMaterial(context);

  FrameSignature& sig = context.signature;
  // The signature has to take in whatever can alter the picture, since the layout's address stays
  // the same when its contents change.
  sig.Mix(static_cast<const void*>(&layout_));
  sig.Mix(uint64_t(Version()));
  sig.Mix(uint64_t(layout_.Quads().size()));
  sig.Mix(uint64_t(layout_.GetFont()->Generation()));
  sig.Mix(draw.model);
  sig.Mix(draw.tint);
  sig.Mix(draw.sortingOrder);
  sig.Mix(static_cast<const void*>(draw.material));
  // A material's values can change behind the same pointer, so they are mixed in one by one.
  if (draw.material)
    for (const auto& [name, value] : draw.material->Floats()) sig.Mix(value);
  context.renderer.DrawText(draw);
}

}  // namespace Kestrune::Engine::UI
