// Text: a label on the canvas through the engine's text layout (English and Chinese, rich size tags such
// as "<size=60>big</size>"), aligned in its element's rectangle, wrapped to its width or running over it,
// optionally shrunk to fit (best fit). Glyphs are rasterised at the size they show on screen, so text stays
// sharp at any window size. Displayed texts of the game go through its localiser: SetLocalizedText asks
// the localiser the game installed (SetLocalizer) and remembers the key.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Kestrune::Engine::UI {

class Text : public Copyable<Text, Graphic> {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // Shows what the localiser makes of `key` (the key itself without a localiser).
  void SetLocalizedText(std::string key);
  const std::string& LocalizationKey() const { return key_; }
  static void SetLocalizer(std::function<std::string(const std::string&)> localizer);
  static std::string Localize(const std::string& key);

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);  // false: lines run over the rectangle's width
  bool BestFit() const { return bestFit_; }
  // On: the largest size from minSize to maxSize that fits the rectangle is used instead of FontSize.
  void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool RichText() const { return richText_; }
  void SetRichText(bool rich);
  void SetOutline(float width, Color color = {0.0f, 0.0f, 0.0f, 1.0f});
  void SetShadow(bool on, glm::vec2 offset = {3.0f, -3.0f}, Color color = {0.0f, 0.0f, 0.0f, 0.3f});
  Font* GetFont() const { return font_; }
  void SetFont(Font* font);  // null: the default font

  // The text laid out as it will be drawn, in screen pixels (needs the GL context for the font).
  const TextLayout& Layout();
  // The font size in canvas units it is drawn at (FontSize, or what best fit chose).
  float ShownFontSize();
  // Screen pixels per canvas unit the text is laid out for.
  float LayoutScale() const;
  Font& UsedFont() const;

  LayoutSizes LayoutInput(Axis axis) const override;

 protected:
  void Submit(detail::DrawContext& context) override;

 private:
  bool plainColor() const { return outlineWidth_ <= 0.0f && !shadow_; }
  TextStyle styleFor(float size, const Rect& rect, bool wrap) const;
  void changed();
  void relayout();

  std::string text_;
  std::string key_;
  float fontSize_ = 36.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool bestFit_ = false;
  float bestFitMin_ = 10.0f;
  float bestFitMax_ = 40.0f;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  float outlineWidth_ = 0.0f;
  Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  bool shadow_ = false;
  glm::vec2 shadowOffset_{3.0f, -3.0f};
  Color shadowColor_{0.0f, 0.0f, 0.0f, 0.3f};
  Font* font_ = nullptr;

  TextLayout layout_;
  float shownSize_ = 0.0f;
  // Best fit searches only when something it depends on changed.
  uint64_t fitKey_ = 0;
  mutable TextLayout measureWidth_, measureHeight_;
};

}  // namespace Kestrune::Engine::UI
