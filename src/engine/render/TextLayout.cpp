// Sections: [UTF-8 and tags] decoding into sized characters · [Breaks] where a line may wrap ·
// [Layout] lines, alignment and quads.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace Kestrune::Engine {
namespace {

// ---- [UTF-8 and tags] ----

struct SizedChar {
  char32_t codepoint;
  // Kept per character because a size tag can change it in the middle of a line.
  int size;
};

// Decodes one code point at `i`, moving past it; a malformed sequence reads as U+FFFD.
char32_t decodeUtf8(std::string_view text, size_t& i) {
  // char may be signed; without the cast, bytes from 0x80 up could turn negative and upset the
  // shifts and comparisons.
  const auto byte = [&](size_t k) { return uint8_t(text[k]); };
  const uint8_t lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A stray continuation byte or an impossible lead is skipped alone, so the caller's loop still
  // moves on.
  if (length == 0) {
    ++i;
    return U'\uFFFD';
  }
  // The mask drops the length bits of the lead. For E4 BD A0 the length is 3, the mask 0x0F and cp
  // starts at 4; the next bytes make it 0x13D, then 0x4F60.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // A cut-off sequence is one replacement character, however much of it is there.
    if (i + size_t(k) >= text.size() || (byte(i + size_t(k)) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, since it may start a valid character of
      // its own.
      i += size_t(k);
      return U'\uFFFD';
    }
    cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
  }
  i += size_t(length);
  // Indexed by length, this rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte
  // sequence must reach. Surrogates and values past 0x10FFFF are refused as well.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return U'\uFFFD';
  return cp;
}

// "<size=N>" at `i`: its length and N, else 0.
size_t sizeTag(std::string_view text, size_t i, float& size) {
  constexpr std::string_view open = "<size=";
  if (text.compare(i, open.size(), open) != 0) return 0;
  size_t k = i + open.size(), digits = 0;
  while (k < text.size() && ((text[k] >= '0' && text[k] <= '9') || text[k] == '.')) ++k, ++digits;
  if (digits == 0 || k >= text.size() || text[k] != '>') return 0;
  size = std::strtof(std::string(text.substr(i + open.size(), digits)).c_str(), nullptr);
  // For "<size=24>" k stops at 8, the closing bracket, and the result is 9 bytes. A size of 0
  // makes the tag ordinary text.
  return size > 0.0f ? k + 1 - i : 0;
}

std::vector<SizedChar> decode(std::string_view text, int baseSize, bool richText) {
  std::vector<SizedChar> out;
  out.reserve(text.size());
  // A stack, so nested tags return to the size around them. The base size at the bottom is never
  // popped; a surplus closing tag is therefore shown as text.
  std::vector<int> sizes{baseSize};
  constexpr std::string_view close = "</size>";
  for (size_t i = 0; i < text.size();) {
    if (richText && text[i] == '<') {
      float size = 0.0f;
      if (const size_t length = sizeTag(text, i, size)) {
        sizes.push_back(std::max(1, int(std::lround(size))));
        i += length;
        continue;
      }
      if (sizes.size() > 1 && text.compare(i, close.size(), close) == 0) {
        sizes.pop_back();
        i += close.size();
        continue;
      }
    }
    char32_t cp = decodeUtf8(text, i);
    // Dropping the carriage return makes "\r\n" a single line end.
    if (cp == U'\r') continue;
    if (cp == U'\t') cp = U' ';
    out.push_back({cp, sizes.back()});
  }
  return out;
}

// ---- [Breaks] ----

bool isSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Chinese typesetting keeps closing punctuation off the start of a line and opening marks off its end.
bool noBreakBefore(char32_t c) {
  constexpr std::u32string_view marks = U"，。、！？；：）」』】〉》”’…·,.!?;:)]}%";
  return marks.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c) {
  constexpr std::u32string_view marks = U"（「『【〈《“‘([{";
  return marks.find(c) != std::u32string_view::npos;
}

// A break falls after a run of spaces, never before one, so spaces stay on the line they end.
// After a space the punctuation tables are not consulted; they matter only beside CJK characters,
// where a break needs no space.
bool canBreakBefore(char32_t previous, char32_t current) {
  if (isSpace(current)) return false;
  if (isSpace(previous)) return true;
  return (isCjk(current) || isCjk(previous)) && !noBreakBefore(current) && !noBreakAfter(previous);
}

}  // namespace

// ---- [Layout] ----

TextLayout::TextLayout(Font& font, std::string_view text, const TextStyle& style) { Set(font, text, style); }

void TextLayout::Set(Font& font, std::string_view text, const TextStyle& style) {
  // The generation is part of the test because quads hold atlas positions, which are stale once
  // the font has emptied its atlas, even with the same text and style.
  if (font_ == &font && text_ == text && style_ == style && generation_ == font.Generation()) return;
  font_ = &font;
  text_ = std::string(text);
  style_ = style;
  build();
}

void TextLayout::Refresh() {
  if (font_ && generation_ != font_->Generation()) build();
}

void TextLayout::build() {
  // A full atlas empties itself while glyphs are added; once emptied, the second pass fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Noted before the first glyph is asked for, so that an atlas emptied at any point of this
    // pass shows up in the comparison at the end.
    generation_ = font_->Generation();
    quads_.clear();
    lineCount_ = 0;
    missing_ = 0;
    bounds_ = {style_.box.x, style_.box.y, 0.0f, 0.0f};

    const int baseSize = std::clamp(int(std::lround(style_.fontSize)), 1, 512);
    const std::vector<SizedChar> chars = decode(text_, baseSize, style_.richText);
    std::vector<GlyphInfo> glyphs(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i].codepoint == U'\n') continue;
      glyphs[i] = font_->Glyph(chars[i].codepoint, chars[i].size);
      if (!glyphs[i].provided) ++missing_;
    }

    // Lines as [begin, end) of chars, end before the line's trailing spaces.
    struct Line {
      size_t begin, end;
      float width;
    };
    std::vector<Line> lines;
    const bool wrap = style_.wrap && style_.box.width > 0.0f;
    // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
    // lines.
    const auto finish = [&](size_t begin, size_t end) {
      size_t last = end;
      while (last > begin && isSpace(chars[last - 1].codepoint)) --last;
      float width = 0.0f;
      for (size_t k = begin; k < last; ++k) width += glyphs[k].advance;
      lines.push_back({begin, last, width});
    };
    // With glyphs 10 wide and a box of 50, "aaa bbb" overflows at index 5. The line is cut at
    // lastBreak 4, trimmed to end at 3 with width 30, and the next starts at 4 with x back at 10.
    size_t lineStart = 0, lastBreak = 0;
    float x = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
      const char32_t c = chars[i].codepoint;
      if (c == U'\n') {
        finish(lineStart, i);
        lineStart = lastBreak = i + 1;
        x = 0.0f;
        continue;
      }
      if (i > lineStart && canBreakBefore(chars[i - 1].codepoint, c)) lastBreak = i;
      // Spaces may hang past the box without wrapping. Requiring i > lineStart leaves at least one
      // character on a line, even when a glyph is wider than the box.
      if (wrap && i > lineStart && !isSpace(c) && x + glyphs[i].advance > style_.box.width) {
        // Back to the last break; a word longer than the line breaks where it overflows.
        const size_t at = lastBreak > lineStart ? lastBreak : i;
        finish(lineStart, at);
        lineStart = lastBreak = at;
        x = 0.0f;
        for (size_t k = lineStart; k < i; ++k) x += glyphs[k].advance;
      }
      x += glyphs[i].advance;
    }
    // Runs for empty text and after a final newline too, so there is at least one line to measure.
    finish(lineStart, chars.size());

    // Vertical metrics per line: the tallest size on it (an empty line takes the size it was typed in).
    struct Placed {
      float baseline, x;
    };
    std::vector<Placed> placed(lines.size());
    std::map<int, FontMetrics> metricsBySize;
    const auto metrics = [&](int size) {
      auto it = metricsBySize.find(size);
      if (it == metricsBySize.end()) it = metricsBySize.emplace(size, font_->Metrics(size)).first;
      return it->second;
    };
    float top = 0.0f, blockHeight = 0.0f, blockWidth = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
      FontMetrics m{};
      const size_t begin = lines[l].begin, end = lines[l].end;
      // For a blank line `begin` is its own newline. After a final newline it equals chars.size(),
      // hence the step back to the last character.
      if (end == begin) m = metrics(chars.empty() ? baseSize : chars[std::min(begin, chars.size() - 1)].size);
      for (size_t k = begin; k < end; ++k) {
        const FontMetrics c = metrics(chars[k].size);
        m.ascent = std::max(m.ascent, c.ascent);
        m.descent = std::max(m.descent, c.descent);
        m.lineHeight = std::max(m.lineHeight, c.lineHeight);
      }
      // Spare height is split above and below: a line height of 24 with ascent 16 and descent 4
      // gives 2, putting the baseline 18 under the top.
      const float leading = std::max(0.0f, m.lineHeight - m.ascent - m.descent) * 0.5f;
      placed[l].baseline = top - leading - m.ascent;
      const bool last = l + 1 == lines.size();
      // Spacing counts between lines only: two lines of 24 at 1.5 take 36 + 24 = 60.
      const float advance = last ? m.lineHeight : m.lineHeight * style_.lineSpacing;
      top -= advance;
      blockHeight += advance;
      blockWidth = std::max(blockWidth, lines[l].width);
    }

    // Alignment in the box.
    const Rect& box = style_.box;
    float blockTop = box.y + box.height;
    // y points up, so the block hangs from blockTop: a block of 60 in a box from 0 to 100 starts
    // at 80 and leaves 20 on either side.
    if (style_.verticalAlign == TextVerticalAlign::Middle) blockTop = box.y + box.height * 0.5f + blockHeight * 0.5f;
    if (style_.verticalAlign == TextVerticalAlign::Bottom) blockTop = box.y + blockHeight;
    float left = box.x + box.width;
    for (size_t l = 0; l < lines.size(); ++l) {
      float lx = box.x;
      if (style_.align == TextAlign::Center) lx = box.x + (box.width - lines[l].width) * 0.5f;
      if (style_.align == TextAlign::Right) lx = box.x + box.width - lines[l].width;
      placed[l].x = lx;
      placed[l].baseline += blockTop;
      left = std::min(left, lx);
    }
    lineCount_ = int(lines.size());
    bounds_ = {lines.empty() ? box.x : left, blockTop - blockHeight, blockWidth, blockHeight};

    // Quads: shadows under outlines under the fill, each pass over every glyph.
    const int outline = std::clamp(int(std::lround(style_.outlineWidth)), 0, 32);
    const auto emit = [&](glm::vec2 shift, int outlineWidth, uint32_t color) {
      for (size_t l = 0; l < lines.size(); ++l) {
        float pen = placed[l].x;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
          // Asking for outlined glyphs can also fill the atlas, so the generation is compared only
          // after these passes.
          const GlyphInfo g = outlineWidth > 0 ? font_->Glyph(chars[k].codepoint, chars[k].size, outlineWidth)
                                               : glyphs[k];
          if (g.atlasRect.width > 0) {
            const glm::vec2 corner(pen + g.offset.x + shift.x, placed[l].baseline + g.offset.y + shift.y);
            const float w = float(g.atlasRect.width), h = float(g.atlasRect.height);
            const glm::vec2 t(float(g.atlasRect.x), float(g.atlasRect.y));
            // `corner` is the upper left and y points up, while atlas rows run down; the lower
            // corner therefore takes t.y + h.
            quads_.push_back({{{corner.x, corner.y - h}, {corner.x + w, corner.y}, {t.x, t.y + h}, {t.x + w, t.y}},
                              color});
          }
          // The plain glyph's advance is used in outlined passes too, which keeps shadow, outline
          // and fill in step.
          pen += glyphs[k].advance;
        }
      }
    };
    // The shadow takes the outline's width so that it matches the outlined shape.
    if (style_.shadow) emit(style_.shadowOffset, outline, PackPremultiplied(style_.shadowColor));
    if (outline > 0) emit({0.0f, 0.0f}, outline, PackPremultiplied(style_.outlineColor));
    emit({0.0f, 0.0f}, 0, PackPremultiplied(style_.color));
    // If the second pass was disturbed as well, generation_ stays behind the font's, and the next
    // Set or Refresh builds again.
    if (generation_ == font_->Generation()) return;
  }
}

}  // namespace Kestrune::Engine
