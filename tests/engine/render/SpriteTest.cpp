/*
 * Checks sprites at two levels: the quads that BuildSpriteQuads produces, compared as numbers, and
 * the pixels that reach the screen. The pixel tests write a small SVG into a temporary asset
 * folder, load it through ArtLibrary and draw it between Begin and Finish. They then sample the
 * finished image at world positions, choosing points just inside and just outside the expected
 * edges.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;

// White is also what the samples expect where no sprite was drawn, after a Begin without a colour.
const Color kWhite{1.0f}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

// A sprite over a texture that is never drawn: for the geometry alone.
Sprite GeometrySprite(int width, int height, float ppu, glm::vec4 border = glm::vec4(0.0f)) {
  // The texture made below needs GL even though nothing is drawn with it.
  RenderTesting::RequireGl();
  Sprite s;
  s.texture = std::make_shared<Texture>(64, 64);
  // The rect starts away from (0, 0) so that texel coordinates have to include its origin.
  s.rect = {4, 8, width, height};
  s.pixelsPerUnit = ppu;
  s.border = border;
  return s;
}

TEST(SpriteGeometryTest, SlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
  // Three units square at 10 pixels per unit, with borders of 10 texels, or one unit. At 6 x 3 the
  // middle column gets 6 - 2 = 4 units, from -2 to 2.
  const Sprite sprite = GeometrySprite(30, 30, 10.0f, {10, 10, 10, 10});
  std::vector<SpriteQuad> quads;
  BuildSpriteQuads(sprite, SpriteDrawMode::Sliced, {6.0f, 3.0f}, false, false, quads);
  // Three rows of three, starting at the lower left: index 4 is the centre and index 8 the upper
  // right.
  ASSERT_EQ(quads.size(), 9u);
  // Bottom row, left to right: borders one unit wide, the middle takes the rest.
  EXPECT_FLOAT_EQ(quads[0].p0.x, -3.0f);
  EXPECT_FLOAT_EQ(quads[0].p1.x, -2.0f);
  EXPECT_FLOAT_EQ(quads[1].p1.x, 2.0f);
  EXPECT_FLOAT_EQ(quads[2].p1.x, 3.0f);
  EXPECT_FLOAT_EQ(quads[0].p0.y, -1.5f);
  EXPECT_FLOAT_EQ(quads[8].p1.y, 1.5f);
  // The middle piece shows the middle of the rect (texels, rows from the top).
  EXPECT_EQ(quads[4].uv0, glm::vec2(14.0f, 28.0f));
  // With the rect at (4, 8), the middle spans x 4 + 10 to 4 + 20 and rows 8 + 10 to 8 + 20. uv0
  // belongs to the lower left corner, so its row is the larger one.
  EXPECT_EQ(quads[4].uv1, glm::vec2(24.0f, 18.0f));

  // Smaller than its borders: they shrink together and no middle is left.
  quads.clear();
  // Two one-unit borders do not fit into one unit, so both are halved. The middle row and column
  // have no size left and only the four corners are made.
  BuildSpriteQuads(sprite, SpriteDrawMode::Sliced, {1.0f, 1.0f}, false, false, quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[0].p1.x - quads[0].p0.x, 0.5f);
  // The corner still shows all 10 of its texels: it is squeezed, not cropped.
  EXPECT_EQ(quads[0].uv1.x - quads[0].uv0.x, 10.0f);
}

TEST(SpriteGeometryTest, TiledSpriteRepeatsAndCropsTheLastTile) {
  // One tile is 2 x 1 units, so a width of 5 takes two whole tiles and a half one.
  const Sprite sprite = GeometrySprite(20, 10, 10.0f);
  std::vector<SpriteQuad> quads;
  BuildSpriteQuads(sprite, SpriteDrawMode::Tiled, {5.0f, 1.0f}, false, false, quads);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[0].p1.x - quads[0].p0.x, 2.0f);
  EXPECT_FLOAT_EQ(quads[2].p1.x - quads[2].p0.x, 1.0f);
  EXPECT_EQ(quads[2].uv1.x - quads[2].uv0.x, 10.0f);  // half a tile of texels
  EXPECT_FLOAT_EQ(quads[2].p1.x, 2.5f);

  // A tiny tile over a huge area stretches its tiles rather than making millions of quads.
  quads.clear();
  // At two units a tile this width would need 50000 quads.
  BuildSpriteQuads(sprite, SpriteDrawMode::Tiled, {100000.0f, 1.0f}, false, false, quads);
  EXPECT_LE(quads.size(), 256u);
}

// Draws SVG sprites given as text and hands the image to the test, which samples it by world
// position.
class SpriteRenderTest : public RenderTesting::RenderTest {
 protected:
  // Writes the SVG under the name it is then loaded by, so sprites used together need different
  // names. Without a pivot argument the SVG's own data-pivot applies. The caller must hold the
  // returned pointer while drawing, as Draw passes on only the raw one.
  std::shared_ptr<const Sprite> Load(const std::string& name, const std::string& svg, float ppu,
                                     std::optional<glm::vec2> pivot = std::nullopt) {
    assets.Write("Image/" + name + ".svg", svg);
    return art.LoadSprite("Image/" + name, {.pivot = pivot, .pixelsPerUnit = ppu});
  }
  // Takes the draw by value and overwrites its sprite and model, so callers set just the other
  // fields.
  void Draw(const std::shared_ptr<const Sprite>& sprite, glm::vec3 at, SpriteDraw draw = {}) {
    draw.sprite = sprite.get();
    draw.model = At(at);
    renderer.DrawSprite(draw);
  }

  // Must stay above art: members are initialised in this order and art's initialiser asks for the
  // folder. On the way out art is destroyed first, while the folder's owner still exists.
  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
};

TEST_F(SpriteRenderTest, SvgSpriteAppearsWhereItIsPlaced) {
  const auto centred = Load("Red", RenderTesting::SolidSvg(32, 32, "#ff0000"), 32.0f);
  // A pivot of (0, 0) puts the lower left corner, not the centre, on the position given to Draw.
  const auto corner = Load("Blue", RenderTesting::SolidSvg(32, 32, "#0000ff", "data-pivot=\"0 0\""), 32.0f);
  ASSERT_TRUE(centred && corner);
  Begin();
  Draw(centred, {1.0f, 2.0f, 0.0f});   // one unit square centred on (1, 2)
  Draw(corner, {-2.0f, -3.0f, 0.0f});  // one unit square from (-2, -3) up and right
  const Image image = Finish();
  // Red covers x 0.5 to 1.5 and y 1.5 to 2.5, so (1.4, 2.4) is just inside its corner, while x =
  // 1.7 and y = 1.3 are 0.2 outside.
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 2.0f, 0.0f}), kRed));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.4f, 2.4f, 0.0f}), kRed));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.7f, 2.0f, 0.0f}), kWhite));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 1.3f, 0.0f}), kWhite));
  // Blue covers x -2 to -1 and y -3 to -2, so this is its centre and the next point lies left of
  // it.
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.5f, -2.5f, 0.0f}), kBlue));
  EXPECT_TRUE(ColorNear(ColorAt(image, {-2.3f, -2.5f, 0.0f}), kWhite));
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.0f, 0.0f, 0.0f}), kWhite));
}

TEST_F(SpriteRenderTest, SortingLayerThenOrderThenSubmissionDecideWhatIsOnTop) {
  const auto red = Load("Red", RenderTesting::SolidSvg(16, 16, "#ff0000"), 16.0f);
  const auto blue = Load("Blue", RenderTesting::SolidSvg(16, 16, "#0000ff"), 16.0f);
  // Both sprites cover the same square, so the colour at its centre tells which one is on top.
  // redFirst sets which is submitted first.
  struct Case {
    const char* name;
    int redLayer, redOrder, blueLayer, blueOrder;
    bool redFirst;
    Color top;
  };
  // The layer is compared before the order, so layer 1 at order -100 beats layer 0 at order 100.
  // In the last case 70000 is limited to 32767, which ties with blue, and blue wins as the later
  // submission.
  const Case cases[] = {
      {"later submission wins a tie", 0, 0, 0, 0, true, kBlue},
      {"later submission wins a tie, swapped", 0, 0, 0, 0, false, kRed},
      {"higher order wins", 0, 5, 0, 1, true, kRed},
      {"negative order is below", 0, -1, 0, 0, false, kBlue},
      {"higher sorting layer beats order", 1, -100, 0, 100, true, kRed},
      {"orders beyond 16 bits clamp, not wrap", 0, 70000, 0, 32767, true, kBlue},
  };
  for (const Case& c : cases) {
    Begin();
    const SpriteDraw redDraw{.sortingLayer = c.redLayer, .sortingOrder = c.redOrder};
    const SpriteDraw blueDraw{.sortingLayer = c.blueLayer, .sortingOrder = c.blueOrder};
    if (c.redFirst) Draw(red, {0, 0, 0}, redDraw);
    Draw(blue, {0, 0, 0}, blueDraw);
    if (!c.redFirst) Draw(red, {0, 0, 0}, redDraw);
    EXPECT_TRUE(ColorNear(ColorAt(Finish(), {0, 0, 0}), c.top)) << c.name;
  }
}

TEST_F(SpriteRenderTest, ColourAndAlphaBlendInPremultipliedAlpha) {
  const auto white = Load("White", RenderTesting::SolidSvg(16, 16, "#ffffff"), 16.0f);
  // The colour text closes the fill attribute and opens a fill-opacity one, whose closing quote
  // SolidSvg adds. This relies on SolidSvg pasting the colour in unchanged.
  const auto glass = Load("Glass", RenderTesting::SolidSvg(16, 16, "#00ff00\" fill-opacity=\"0.5"), 16.0f);
  Begin(kBlue);
  // Here the tint brings the alpha: half red over blue gives (0.5, 0, 0.5).
  Draw(white, {-1.0f, 0.0f, 0.0f}, {.color = {1.0f, 0.0f, 0.0f, 0.5f}});
  // Here the picture brings the alpha: half green over blue gives (0, 0.5, 0.5). Applying alpha
  // twice would leave only 0.25 green.
  Draw(glass, {1.0f, 0.0f, 0.0f});
  Draw(white, {0.0f, 2.0f, 0.0f}, {.color = {1.0f, 1.0f, 0.0f, 1.0f}});
  const Image image = Finish();
  EXPECT_TRUE(ColorNear(ColorAt(image, {-1.0f, 0.0f, 0.0f}), {0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {1.0f, 0.0f, 0.0f}), {0.0f, 0.5f, 0.5f, 1.0f}));
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.0f, 2.0f, 0.0f}), kYellow));
}

TEST_F(SpriteRenderTest, FlipsMirrorThePictureAroundThePivot) {
  // Quarters: red upper left, green upper right, blue lower left, yellow lower right.
  const auto quarters = Load("Quarters",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
                             "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/>"
                             "<rect x=\"16\" width=\"16\" height=\"16\" fill=\"#00ff00\"/>"
                             "<rect y=\"16\" width=\"16\" height=\"16\" fill=\"#0000ff\"/>"
                             "<rect x=\"16\" y=\"16\" width=\"16\" height=\"16\" fill=\"#ffff00\"/></svg>",
                             16.0f);
  // Two opposite corners are enough, as each flip combination puts a different colour in the upper
  // left.
  struct Case {
    bool flipX, flipY;
    Color upperLeft, lowerRight;
  };
  const Case cases[] = {
      {false, false, kRed, kYellow}, {true, false, kGreen, kBlue},
      {false, true, kBlue, kGreen},  {true, true, kYellow, kRed},
  };
  for (const Case& c : cases) {
    Begin();
    // The sprite is 32 / 16 = 2 units wide around the origin, so (-0.5, 0.5) and (0.5, -0.5) are
    // the centres of two quarters.
    Draw(quarters, {0, 0, 0}, {.flipX = c.flipX, .flipY = c.flipY});
    const Image image = Finish();
    EXPECT_TRUE(ColorNear(ColorAt(image, {-0.5f, 0.5f, 0}), c.upperLeft)) << c.flipX << c.flipY;
    EXPECT_TRUE(ColorNear(ColorAt(image, {0.5f, -0.5f, 0}), c.lowerRight)) << c.flipX << c.flipY;
  }
}

TEST_F(SpriteRenderTest, SlicedAndTiledModesDrawAtTheRequestedSize) {
  // A blue frame ten pixels wide around red.
  const auto framed = Load("Framed",
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\" "
                           "data-border=\"10 10 10 10\"><rect width=\"30\" height=\"30\" fill=\"#0000ff\"/>"
                           "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>",
                           10.0f);
  // Left half red, right half green: tiles show as stripes.
  const auto stripes = Load("Stripes",
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                            "<rect width=\"8\" height=\"16\" fill=\"#ff0000\"/>"
                            "<rect x=\"8\" width=\"8\" height=\"16\" fill=\"#00ff00\"/></svg>",
                            16.0f);
  Begin();
  // Covers x -2 to 2 and y 0.5 to 3.5. The frame stays one unit wide, which leaves red from x -1
  // to 1 and y 1.5 to 2.5.
  Draw(framed, {0.0f, 2.0f, 0.0f}, {.drawMode = SpriteDrawMode::Sliced, .size = {4.0f, 3.0f}});
  Draw(stripes, {0.0f, -2.0f, 0.0f}, {.drawMode = SpriteDrawMode::Tiled, .size = {4.0f, 1.0f}});
  const Image image = Finish();
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.0f, 2.0f, 0}), kRed));
  // Tells slicing from plain stretching, which would widen the frame to 4 / 3 units and end the
  // red at about 0.67.
  EXPECT_TRUE(ColorNear(ColorAt(image, {0.8f, 2.0f, 0}), kRed));
  for (const glm::vec3 border : {glm::vec3(-1.6f, 2.0f, 0), glm::vec3(1.6f, 2.0f, 0), glm::vec3(0.0f, 3.1f, 0)})
    EXPECT_TRUE(ColorNear(ColorAt(image, border), kBlue));
  EXPECT_TRUE(ColorNear(ColorAt(image, {2.3f, 2.0f, 0}), kWhite));
  // Four one-unit tiles from x = -2: red then green in each.
  for (int tile = 0; tile < 4; ++tile) {
    // Tile n starts at x = -2 + n and each colour is half a unit wide, so the stripe centres are
    // 0.25 and 0.75 further on.
    EXPECT_TRUE(ColorNear(ColorAt(image, {-1.75f + float(tile), -2.0f, 0}), kRed)) << tile;
    EXPECT_TRUE(ColorNear(ColorAt(image, {-1.25f + float(tile), -2.0f, 0}), kGreen)) << tile;
  }
}

}  // namespace
}  // namespace Kestrune::Engine
