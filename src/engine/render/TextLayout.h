// Text laid out as glyph quads: UTF-8 in English and Chinese, alignment in a box, wrapping to its width,
// line spacing, outline, shadow and rich size tags ("<size=40>big</size>"). Units are the font's pixels,
// y up; a model matrix places the result on the UI canvas or in the world. A label keeps its layout and
// lays out again only when its text or style changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32.0f;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  Rect box{};          // the local area the text is aligned in; a zero size aligns around (box.x, box.y)
  bool wrap = false;   // break lines to fit box.width
  float lineSpacing = 1.0f;
  bool richText = true;
  float outlineWidth = 0.0f;  // pixels; 0 = none
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool shadow = false;
  glm::vec2 shadowOffset{3.0f, -3.0f};
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.3f};

  bool operator==(const TextStyle&) const = default;
};

struct TextQuad {
  SpriteQuad quad;  // texels of the font's atlas
  uint32_t color;   // premultiplied RGBA8
};

class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(Font& font, std::string_view text, const TextStyle& style);

  // Lays out anew only when the font, text or style differ from the last time.
  void Set(Font& font, std::string_view text, const TextStyle& style);
  // Lays out again if the font's atlas was emptied since; the renderer calls it before drawing.
  void Refresh();

  const std::vector<TextQuad>& Quads() const { return quads_; }
  Font* GetFont() const { return font_; }
  const std::string& Text() const { return text_; }
  const TextStyle& Style() const { return style_; }
  int LineCount() const { return lineCount_; }
  // The laid-out block after alignment (widest line by the lines' total height).
  Rect Bounds() const { return bounds_; }
  // Characters the font has no glyph for (drawn as its missing-glyph box).
  int MissingGlyphs() const { return missing_; }

 private:
  void build();

  Font* font_ = nullptr;
  std::string text_;
  TextStyle style_;
  uint32_t generation_ = 0;
  std::vector<TextQuad> quads_;
  int lineCount_ = 0;
  Rect bounds_;
  int missing_ = 0;
};

}  // namespace Kestrune::Engine
