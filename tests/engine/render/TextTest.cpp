#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;

// Ink: pixels darker than the white background.
struct Ink {
  int count = 0;
  // The limits start inverted so that the first ink pixel replaces both. Without ink they keep
  // these values, so look at count before using them.
  glm::vec2 min{1e9f}, max{-1e9f}, centroid{0.0f};  // picture pixels, y down
};

// Judges by the green channel alone, which is enough for dark text on white. Soft edge pixels
// lighter than the threshold are not counted.
Ink FindInk(const Image& image, float threshold = 0.5f) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.PixelColor(x, y).g < threshold) {
        ++ink.count;
        ink.min = glm::min(ink.min, glm::vec2(x, y));
        ink.max = glm::max(ink.max, glm::vec2(x, y));
        // Holds a running sum until the division after the loops, which is skipped when there is
        // no ink.
        ink.centroid += glm::vec2(x, y);
      }
  if (ink.count > 0) ink.centroid /= float(ink.count);
  return ink;
}

// Adds a font and text helpers to the render fixture. At Draw's default scale one picture pixel is
// two layout pixels, so expected sizes in pixels are half the font sizes.
class TextTest : public RenderTesting::RenderTest {
 protected:
  // Runs once for the whole suite, so the font is opened a single time. GL has to be ready before
  // that, as the font keeps its atlas in a texture.
  static void SetUpTestSuite() {
    RenderTesting::RequireGl();
    font = std::make_unique<Font>();
  }
  // Frees the font at the end of the suite rather than during static destruction, when the
  // graphics state may be gone.
  static void TearDownTestSuite() { font.reset(); }

  // The layout's pixels at 1/32 of a unit: a 180 x 320 pixel box fills the 90 x 160 target.
  Image Draw(TextLayout& layout, glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / 32.0f))) {
    Begin();
    renderer.DrawText({.text = &layout, .model = model});
    return Finish();
  }
  static TextStyle Boxed(TextStyle style = {}) {
    // Replaces any box the caller set. The box starts at its lower left corner, so this one is
    // centred on the origin.
    style.box = {-90.0f, -160.0f, 180.0f, 320.0f};
    return style;
  }

  static std::unique_ptr<Font> font;
};
std::unique_ptr<Font> TextTest::font;

TEST_F(TextTest, DefaultFontIsTheSimplifiedChineseFaceOfNotoSansCjk) {
  // The font file is a collection of regional faces that draw some shared Chinese characters
  // differently, so the right index matters as well as the right file.
  EXPECT_EQ(font->FamilyName(), "Noto Sans CJK SC");
  EXPECT_EQ(font->FaceIndex(), 2);
}

TEST_F(TextTest, EnglishAndBothChineseScriptsHaveEveryGlyphAndDrawInk) {
  for (const char* text : {"Relax, pop a bubble!", "简体中文：敲木鱼，吹泡泡", "繁體中文：敲木魚，吹泡泡"}) {
    TextLayout layout(*font, text, Boxed({.fontSize = 16.0f, .wrap = true}));
    EXPECT_EQ(layout.MissingGlyphs(), 0) << text;
    EXPECT_GT(layout.Quads().size(), 8u) << text;
    const Ink ink = FindInk(Draw(layout));
    EXPECT_GT(ink.count, 60) << text;
  }
  // Holds simplified and traditional forms of the same characters, such as 鱼 and 魚, as one face
  // has to serve both.
  for (const char32_t c : std::u32string_view(U"Relax简体繁體敲木鱼魚與泡，：")) EXPECT_TRUE(font->HasGlyph(c));
  // The check itself works: the face has no emoji.
  Log::Capture log;
  // The four bytes are one code point, so one glyph is missing. The log capture has to exist
  // before this line, since the layout reports the gap while it is built.
  const TextLayout emoji(*font, "\xF0\x9F\x98\x80", {});
  EXPECT_EQ(emoji.MissingGlyphs(), 1);
  EXPECT_TRUE(log.Contains("U+1F600"));
}

TEST_F(TextTest, WrappingKeepsEveryLineInsideTheWidth) {
  struct Case {
    const char* text;
    bool wrap;
    // A lower limit for the wrapped cases, whose breaks depend on glyph widths, and the exact
    // count for the others.
    int minLines;
  };
  const Case cases[] = {
      {"The quick brown fox naps under the warm sun", false, 1},
      {"The quick brown fox naps under the warm sun", true, 3},
      {"轻轻敲一下木鱼，心就静下来了", true, 2},           // Chinese breaks between characters
      {"Supercalifragilisticexpialidocious", true, 2},      // one word longer than the line
      {"two\nlines", false, 2},
  };
  for (const Case& c : cases) {
    TextLayout layout(*font, c.text, Boxed({.fontSize = 24.0f, .wrap = c.wrap}));
    if (c.wrap) {
      EXPECT_GE(layout.LineCount(), c.minLines) << c.text;
      EXPECT_LE(layout.Bounds().width, 180.0f) << c.text;
      const Ink ink = FindInk(Draw(layout));
      EXPECT_GE(ink.min.x, 0.0f) << c.text;
      EXPECT_LE(ink.max.x, 89.0f) << c.text;
      // Lines must be spread downwards, not drawn over each other. Three lines at size 24 have two
      // gaps of 12 picture pixels, and 0.7 of that asks for more than 16.8 rows.
      EXPECT_GT(ink.max.y - ink.min.y, 0.7f * float(layout.LineCount() - 1) * 24.0f / 2.0f) << c.text;
    } else {
      EXPECT_EQ(layout.LineCount(), c.minLines) << c.text;
    }
  }
}

TEST_F(TextTest, AlignmentMovesTheInkWithinTheBox) {
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    glm::vec2 centroid;  // expected ink centre in picture pixels, within 12
  };
  // Expected centres are 12 pixels in from the sides and 8 from the top or bottom of the 90 x 160
  // picture. Left, centre and right are 33 apart, so a tolerance of 12 cannot confuse them.
  const Case cases[] = {
      {TextAlign::Left, TextVerticalAlign::Top, {12, 8}},
      {TextAlign::Center, TextVerticalAlign::Middle, {45, 80}},
      {TextAlign::Right, TextVerticalAlign::Bottom, {78, 152}},
      {TextAlign::Right, TextVerticalAlign::Top, {78, 8}},
      {TextAlign::Left, TextVerticalAlign::Bottom, {12, 152}},
  };
  for (const Case& c : cases) {
    TextLayout layout(*font, "Hi", Boxed({.fontSize = 24.0f, .align = c.align, .verticalAlign = c.vertical}));
    const Ink ink = FindInk(Draw(layout));
    // Has to stop the test: without ink the centroid is (0, 0), which would pass as top left.
    ASSERT_GT(ink.count, 10);
    EXPECT_NEAR(ink.centroid.x, c.centroid.x, 12.0f) << int(c.align) << int(c.vertical);
    EXPECT_NEAR(ink.centroid.y, c.centroid.y, 12.0f) << int(c.align) << int(c.vertical);
  }
}

TEST_F(TextTest, WorldSpaceTextFollowsItsModelMatrix) {
  // No box is given, so the text is centred on its own origin and the matrix decides where that
  // lands.
  TextLayout layout(*font, "木鱼", {.fontSize = 32.0f, .align = TextAlign::Center,
                                    .verticalAlign = TextVerticalAlign::Middle});
  // Centred on (1, -2), one layout pixel = 1/64 unit: about one unit wide, half a unit high.
  const Image image = Draw(layout, glm::scale(At({1.0f, -2.0f, 0.0f}), glm::vec3(1.0f / 64.0f)));
  const Ink ink = FindInk(image);
  const PixelRect area{0, 0, 90, 160};
  const glm::vec3 centre = camera.WorldToScreenPoint(cameraWorld, area, {1.0f, -2.0f, 0.0f});
  EXPECT_NEAR(ink.centroid.x, centre.x, 2.0f);
  // Screen points count y from the bottom and picture rows from the top, hence the subtraction.
  // For y = -2 the screen point is 80 - 2 * 16 = 48, which is row 112.
  EXPECT_NEAR(ink.centroid.y, 160.0f - centre.y, 3.0f);
  // Two characters of 32 layout pixels make 64, which is one unit or 16 picture pixels.
  EXPECT_NEAR(ink.max.x - ink.min.x, 16.0f, 3.0f);
}

TEST_F(TextTest, SizeTagsChangeTheGlyphHeightAndBadTagsStayText) {
  const auto height = [](const TextQuad& q) { return q.quad.p1.y - q.quad.p0.y; };
  const TextLayout mixed(*font, "H<size=72>H</size>H", {.fontSize = 24.0f});
  // Tags that are understood leave no quads, so only the three letters remain.
  ASSERT_EQ(mixed.Quads().size(), 3u);
  // 72 / 24 = 3. The tolerance leaves room for glyph sizes rounded to whole pixels.
  EXPECT_NEAR(height(mixed.Quads()[1]) / height(mixed.Quads()[0]), 3.0f, 0.25f);
  EXPECT_NEAR(height(mixed.Quads()[2]), height(mixed.Quads()[0]), 0.5f);
  // All on one baseline: the small glyphs sit at the bottom of the tall line, not at its top.
  EXPECT_NEAR(mixed.Quads()[0].quad.p0.y, mixed.Quads()[1].quad.p0.y, 2.0f);

  struct Case {
    const char* text;
    bool richText;
    size_t visible;  // characters with ink
  };
  // A tag that is not accepted shows up as its characters: 9 + 2 + 7 = 18 when rich text is off.
  // The tag with a space has 10 characters, and with the two letters less the space that makes 11.
  const Case cases[] = {
      {"<size=40>ab</size>", true, 2},
      {"<size=40>ab</size>", false, 18},
      {"</size>ab", true, 9},       // a closing tag with nothing open is text
      {"<size=>ab", true, 9},       // no number
      {"<size=40 >ab", true, 11},   // not quite the tag (the space has no ink)
      {"<size=40>ab", true, 2},     // never closed: runs to the end
  };
  for (const Case& c : cases) {
    const TextLayout layout(*font, c.text, {.fontSize = 20.0f, .richText = c.richText});
    EXPECT_EQ(layout.Quads().size(), c.visible) << c.text;
  }

  // The drawn ink grows with the tag too.
  TextLayout small(*font, "H", Boxed({.fontSize = 24.0f}));
  TextLayout big(*font, "<size=96>H</size>", Boxed({.fontSize = 24.0f}));
  const Ink a = FindInk(Draw(small)), b = FindInk(Draw(big));
  // 96 / 24 = 4. The small letter is under 12 picture pixels tall, so a single row changes the
  // ratio noticeably.
  EXPECT_NEAR((b.max.y - b.min.y) / (a.max.y - a.min.y), 4.0f, 0.8f);
}

TEST_F(TextTest, OutlineAndShadowDrawAroundTheLetters) {
  struct Case {
    const char* name;
    float outline;
    bool shadow;
    bool expectInk;
  };
  // White letters on white: only the dark outline or shadow can leave ink.
  const Case cases[] = {
      {"plain", 0.0f, false, false},
      {"outline", 3.0f, false, true},
      {"shadow", 0.0f, true, true},
  };
  for (const Case& c : cases) {
    TextStyle style = Boxed({.fontSize = 48.0f, .color = {1, 1, 1, 1}, .align = TextAlign::Center,
                             .verticalAlign = TextVerticalAlign::Middle});
    style.outlineWidth = c.outline;
    style.shadow = c.shadow;
    // Right and down, as layout y points up. It is set in every case but matters only where shadow
    // is on.
    style.shadowOffset = {4.0f, -4.0f};
    style.shadowColor = {0, 0, 0, 1};
    TextLayout layout(*font, "OK", style);
    const Ink ink = FindInk(Draw(layout));
    // Compares two booleans, so the plain case also fails if it leaves more than 20 dark pixels.
    EXPECT_EQ(ink.count > 20, c.expectInk) << c.name << " ink " << ink.count;
  }
}

TEST_F(TextTest, InvalidUtf8IsReplacedRatherThanRead) {
  // 0xFF can never occur in UTF-8, and 0xC3 promises a second byte that is not there. Each becomes
  // one replacement, and decoding must not run past the end.
  const TextLayout layout(*font, std::string("a\xFF\xC3", 3), {});
  EXPECT_EQ(layout.Quads().size(), 3u);  // 'a' and two replacement characters
  // These bytes begin a three-byte character, and the cut sequence gives one replacement, not one
  // per byte.
  const TextLayout cut(*font, std::string("\xE4\xB8", 2), {});  // half of a Chinese character
  EXPECT_EQ(cut.Quads().size(), 1u);
}

TEST_F(TextTest, LabelsShareOneAtlasThatGrowsWithoutBreakingEarlierText) {
  TextLayout first(*font, "Bubble", Boxed({.fontSize = 24.0f}));
  const Ink before = FindInk(Draw(first));
  // Earlier tests may already have enlarged the shared atlas, so growth is measured from here and
  // not from a fixed width.
  const int atlasBefore = font->AtlasTexture().Width();

  // Many large Chinese glyphs fill the first atlas page.
  std::vector<std::unique_ptr<TextLayout>> labels;
  const std::u32string_view hanzi = U"一二三四五六七八九十百千万亿天地人和山水火木金土日月星云风雨雪花草树鸟鱼虫马牛羊";
  for (size_t i = 0; i < hanzi.size(); ++i) {
    std::string utf8;
    const char32_t c = hanzi[i];
    // Encodes one character as three UTF-8 bytes, which is valid from U+0800 to U+FFFF and so
    // covers this list. For example, U+4E00 becomes E4 B8 80.
    utf8 += char(0xE0 | (c >> 12));
    utf8 += char(0x80 | ((c >> 6) & 0x3F));
    utf8 += char(0x80 | (c & 0x3F));
    // Held by pointer so that a layout's address does not change when the vector grows. The
    // renderer is given these addresses below.
    labels.push_back(std::make_unique<TextLayout>(*font, utf8, TextStyle{.fontSize = 200.0f}));
  }
  EXPECT_GT(font->AtlasTexture().Width(), atlasBefore);

  Begin();
  for (auto& label : labels) renderer.DrawText({.text = label.get()});
  renderer.DrawText({.text = &first, .model = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / 32.0f))});
  const Image image = Finish();
  EXPECT_EQ(renderer.Stats().texts, int(labels.size()) + 1);
  // All the labels take their glyphs from the same atlas texture, which lets them go out in a
  // single draw call.
  EXPECT_EQ(renderer.Stats().drawCalls, 1);
  (void)image;
  // The early label draws the same after the atlas grew under it.
  const Ink after = FindInk(Draw(first));
  // This layout was built against the smaller atlas. Equal ink shows that it still finds its
  // glyphs in the larger one.
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(after.min, before.min);
}

// Sizes and outlines share one opened face: a glyph must not pick up the size or outline of the glyph
// rasterised before it.
TEST_F(TextTest, GlyphsAreTheSameWhateverSizesCameBefore) {
  struct Case {
    char32_t codepoint;
    int pixelSize, outline;
  };
  const Case cases[] = {{U'A', 40, 3}, {U'g', 18, 0}, {U'\u6c49', 64, 0}, {U'g', 18, 2}, {U'A', 40, 0}};
  Font mixed;
  for (const Case& c : cases) {
    mixed.Metrics(c.pixelSize * 2);  // leaves the face at another size
    const GlyphInfo got = mixed.Glyph(c.codepoint, c.pixelSize, c.outline);
    Font alone;
    const GlyphInfo want = alone.Glyph(c.codepoint, c.pixelSize, c.outline);
    SCOPED_TRACE(testing::Message() << uint32_t(c.codepoint) << " at " << c.pixelSize << " outline " << c.outline);
    EXPECT_EQ(got.advance, want.advance);
    EXPECT_EQ(got.atlasRect.width, want.atlasRect.width);
    EXPECT_EQ(got.atlasRect.height, want.atlasRect.height);
    EXPECT_EQ(got.offset, want.offset);
    mixed.Glyph(U'x', c.pixelSize + 7, 1);
    const FontMetrics m = mixed.Metrics(c.pixelSize), w = alone.Metrics(c.pixelSize);
    EXPECT_EQ(m.ascent, w.ascent);
    EXPECT_EQ(m.descent, w.descent);
    EXPECT_EQ(m.lineHeight, w.lineHeight);
  }
}

TEST(FontTest, MissingFontSaysWhichPackageToInstall) {
  Log::Capture log;
  try {
    Font font("/no/such/NotoSansCJK-Regular.ttc");
    // Reached only if the constructor did not throw, so a silent success fails the test too.
    FAIL() << "opened a font that does not exist";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-noto-cjk"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("/no/such/NotoSansCJK-Regular.ttc"), std::string::npos);
  }
  // The advice has to reach the log as well as the exception text.
  EXPECT_TRUE(log.Contains("fonts-noto-cjk"));
}

}  // namespace
}  // namespace Kestrune::Engine
