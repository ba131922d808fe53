/*
 * Turns small SVG files into sprites and atlases through an ArtLibrary, then checks the numbers
 * they carry and the pixels they leave on screen. Most tests write their SVGs to a scratch folder
 * first, since the library reads from that folder at load time, and then compare rects, world
 * sizes, pivots, borders and texture identity. Where colour matters, a sprite is drawn between
 * Begin and Finish and the target read back at known world points. The last test reads the shipped
 * art instead and looks at its alpha directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Svg.h"

namespace Kestrune::Engine {
namespace {

using RenderTesting::At;
using RenderTesting::ColorNear;
using RenderTesting::SolidSvg;

class ArtTest : public RenderTesting::RenderTest {
 protected:
  // Must stay declared before art: members are built in declaration order, and art's initialiser
  // asks this one for its root.
  RenderTesting::TempAssets assets;
  ArtLibrary art{assets.Root()};
};

TEST_F(ArtTest, SpritesAreCachedByPathAndSizeAndKeepTheirWorldSize) {
  assets.Write("Image/Box.svg", SolidSvg(200, 100, "#ff0000"));
  const auto own = art.LoadSprite("Image/Box");
  ASSERT_TRUE(own);
  // The extension is optional, and both spellings must reach one cache entry, so the pointers are
  // compared and not just the contents.
  EXPECT_EQ(art.LoadSprite("Image/Box.svg"), own);
  EXPECT_EQ(own->rect, (PixelRect{0, 0, 200, 100}));
  EXPECT_EQ(own->Size(), glm::vec2(2.0f, 1.0f));  // 100 pixels per unit at the file's own size
  EXPECT_EQ(own->name, "Box");

  // Drawn at half size on a small window: half the pixels, the same size in the world.
  const auto half = art.LoadSprite("Image/Box", {.scale = 0.5f});
  EXPECT_NE(half->texture, own->texture);
  // 200 x 100 at scale 0.5 is 100 x 50 pixels. To stay 2 x 1 units, the sprite has to carry 50
  // pixels per unit instead of 100.
  EXPECT_EQ(half->rect, (PixelRect{0, 0, 100, 50}));
  EXPECT_EQ(half->Size(), own->Size());
  // One side given: the other keeps the aspect. Same raster size: the same texture.
  const auto wide = art.LoadSprite("Image/Box", {.pixelSize = {100, 0}});
  // A zero side is worked out from the aspect: 100 wide gives 100 * 100 / 200 = 50 high, the
  // raster the half-scale load already made.
  EXPECT_EQ(wide->texture, half->texture);
  // Another pivot is another sprite over the same texture.
  const auto low = art.LoadSprite("Image/Box", {.pivot = glm::vec2(0.5f, 0.0f)});
  EXPECT_NE(low, own);
  EXPECT_EQ(low->texture, own->texture);
  // With the pivot on the bottom edge, the quad starts at y = 0 in its own space.
  EXPECT_EQ(low->LocalBounds().y, 0.0f);

  // A cached sprite costs no file read: it survives its file going away, until Clear.
  std::filesystem::remove(assets.Root() / "Image/Box.svg");
  EXPECT_EQ(art.LoadSprite("Image/Box"), own);
  art.Clear();
  Log::Capture log;
  EXPECT_EQ(art.LoadSprite("Image/Box"), nullptr);
  // Clear drops the library's references only. The shared pointer held here keeps the sprite, and
  // through it the texture, alive.
  EXPECT_EQ(own->texture->Width(), 200);  // still usable by whoever holds it
}

TEST_F(ArtTest, FileHintsGiveThePivotAndSliceBorderScaledWithTheRaster) {
  assets.Write("Image/Panel.svg", SolidSvg(100, 80, "#ffffff", "data-pivot=\"0.25 0\" data-border=\"10 20 30 40\""));
  const auto own = art.LoadSprite("Image/Panel");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->pivot, glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(own->border, glm::vec4(10, 20, 30, 40));
  const auto doubled = art.LoadSprite("Image/Panel", {.scale = 2.0f, .pivot = glm::vec2(0.5f)});
  // The border is in raster pixels, so it doubles with them. The pivot is a fraction of the
  // picture and does not scale; here the caller's pivot wins over the file's hint.
  EXPECT_EQ(doubled->border, glm::vec4(20, 40, 60, 80));
  EXPECT_EQ(doubled->pivot, glm::vec2(0.5f));
}

TEST_F(ArtTest, MissingOrBrokenSvgGivesNoSpriteAndALogLineNamingIt) {
  // Cut off inside a tag, so it cannot be parsed; the next one parses but its root gives no width,
  // height or view box.
  assets.Write("Image/Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect");
  assets.Write("Image/NoSize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>");
  for (const char* path : {"Image/Missing", "Image/Broken", "Image/NoSize"}) {
    // A new capture for each path, so a line logged for an earlier one cannot satisfy this check.
    Log::Capture log;
    EXPECT_EQ(art.LoadSprite(path), nullptr) << path;
    EXPECT_TRUE(log.Contains(path)) << path;
  }
  Log::Capture log;
  EXPECT_EQ(art.LoadAtlas("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(ArtTest, AtlasPacksEverySvgOfItsFolderIntoOneTexture) {
  assets.Write("Atlas/Fruit/Apple.svg", SolidSvg(120, 120, "#ff0000"));
  assets.Write("Atlas/Fruit/Lime.svg", SolidSvg(40, 60, "#00ff00", "data-pivot=\"0.5 0\""));
  assets.Write("Atlas/Fruit/Plum.svg", SolidSvg(90, 30, "#0000ff"));
  assets.Write("Atlas/Fruit/notes.txt", "not art");
  const auto atlas = art.LoadAtlas("Fruit");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(art.LoadAtlas("Fruit"), atlas);
  // Four files were written, but the text file must not become a sprite.
  ASSERT_EQ(atlas->sprites.size(), 3u);
  EXPECT_EQ(atlas->Find("Grape"), nullptr);
  const auto lime = atlas->Find("Lime");
  ASSERT_TRUE(lime);
  EXPECT_EQ(lime->pivot, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(lime->Size(), glm::vec2(0.4f, 0.6f));

  std::vector<PixelRect> rects;
  for (const auto& [name, sprite] : atlas->sprites) {
    EXPECT_EQ(sprite->texture, atlas->texture) << name;
    const PixelRect r = sprite->rect;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= atlas->texture->Width() &&
                r.y + r.height <= atlas->texture->Height())
        << name;
    // Two rects are apart when one lies wholly to the left, right, above or below the other;
    // touching edges are allowed. Comparing with the earlier rects covers each pair once.
    for (const PixelRect& o : rects)
      EXPECT_TRUE(r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height)
          << name << " overlaps another sprite";
    rects.push_back(r);
  }

  // Each draws its own colour, edge to edge, with nothing of its neighbours.
  const struct {
    const char* name;
    Color color;
  } expected[] = {{"Apple", {1, 0, 0, 1}}, {"Lime", {0, 1, 0, 1}}, {"Plum", {0, 0, 1, 1}}};
  for (const auto& e : expected) {
    const auto sprite = atlas->Find(e.name);
    // The model scales by 4 / size and shifts by the pivot's distance from the centre. Lime is 0.4
    // x 0.6 with its pivot at the bottom: scaled by 10 and 6.67 and moved to y = -2, it covers -2
    // to 2 both ways like the others.
    const glm::vec2 size = sprite->Size();
    Begin();
    // Scaled to fill four by four units around the origin.
    renderer.DrawSprite({.sprite = sprite.get(),
                         .model = glm::scale(At(glm::vec3(sprite->pivot - 0.5f, 0.0f) * 4.0f),
                                             glm::vec3(4.0f / size.x, 4.0f / size.y, 1.0f))});
    const Image image = Finish();
    // The outer points lie 0.1 units inside the edges, under two pixels at 16 per unit, where a
    // bleeding neighbour or the white background would show first.
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(-1.9f, -1.9f, 0), glm::vec3(1.9f, 1.9f, 0)})
      EXPECT_TRUE(ColorNear(ColorAt(image, p), e.color)) << e.name << " at " << p.x << ", " << p.y;
  }
}

// Loading costs no raster: a picture is drawn from its SVG when something first draws it (or asks for it
// early), and then looks as it always did.
TEST_F(ArtTest, RastersWaitForTheFirstDrawAndThenShowTheArt) {
  assets.Write("Image/Red.svg", SolidSvg(100, 100, "#ff0000"));
  assets.Write("Image/Blue.svg", SolidSvg(100, 100, "#0000ff"));
  assets.Write("Atlas/Pair/Green.svg", SolidSvg(50, 50, "#00ff00"));
  assets.Write("Atlas/Pair/White.svg", SolidSvg(30, 30, "#ffffff"));
  const auto red = art.LoadSprite("Image/Red");
  const auto blue = art.LoadSprite("Image/Blue");
  const auto atlas = art.LoadAtlas("Pair");
  ASSERT_TRUE(red && blue && atlas);
  for (const Texture* texture : {red->texture.get(), blue->texture.get(), atlas->texture.get()})
    EXPECT_FALSE(texture->Realized());
  blue->texture->Realize();  // done ahead, as the start window does while it waits
  EXPECT_TRUE(blue->texture->Realized());
  red->texture->Prefetch();  // made on a worker, as the loading screen's logo is
  // Prefetch does not count as realized yet; the draw below has to complete it.
  EXPECT_FALSE(red->texture->Realized());

  // Each case comes to its draw by another route: red prefetched, blue already realized, and the
  // atlas untouched. All must end up realized and in the right colour.
  const struct {
    std::shared_ptr<const Sprite> sprite;
    Color color;
  } cases[] = {{red, {1, 0, 0, 1}}, {blue, {0, 0, 1, 1}}, {atlas->Find("Green"), {0, 1, 0, 1}}};
  for (const auto& c : cases) {
    Begin();
    const glm::vec2 size = c.sprite->Size();
    renderer.DrawSprite({.sprite = c.sprite.get(),
                         .model = glm::scale(At(glm::vec3(0.0f)), glm::vec3(4.0f / size.x, 4.0f / size.y, 1.0f))});
    const Image image = Finish();
    EXPECT_TRUE(c.sprite->texture->Realized()) << c.sprite->name;
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(-1.9f, -1.9f, 0), glm::vec3(1.9f, 1.9f, 0)})
      EXPECT_TRUE(ColorNear(ColorAt(image, p), c.color)) << c.sprite->name << " at " << p.x << ", " << p.y;
  }
}

TEST_F(ArtTest, StarterArtLoadsAndIsDrawnWithSoftEdges) {
  ArtLibrary shipped(KESTRUNE_ASSET_DIR);
  for (const char* name : {"Panel", "Button", "Circle", "IconStar"}) {
    const std::string path = std::string("Image/Common/") + name;
    // Opened without the library, because the alpha checks need the raster in memory and not a
    // texture.
    const auto svg = SvgFile::Open(std::filesystem::path(KESTRUNE_ASSET_DIR) / (path + ".svg"));
    ASSERT_TRUE(svg) << name;
    const std::optional<Image> image = svg->Rasterize(int(svg->Size().x), int(svg->Size().y));
    ASSERT_TRUE(image) << name;
    const glm::u8vec4 centre = image->Pixel(image->width / 2, image->height / 2);
    EXPECT_EQ(centre.a, 255) << name << " is opaque in the middle";
    EXPECT_LT(image->Pixel(0, 0).a, 16) << name << " leaves its corner clear";
    // A shadow: partly covered pixels under the shape.
    int soft = 0;
    // Walks down the middle column to the bottom edge. A plain antialiased edge gives only a pixel
    // or two of partial alpha, so more than three means a real fade.
    for (int y = image->height / 2; y < image->height; ++y) {
      const int a = image->Pixel(image->width / 2, y).a;
      soft += a > 10 && a < 200;
    }
    EXPECT_GT(soft, 3) << name << " has a soft shadow";
    EXPECT_TRUE(shipped.LoadSprite(path)) << name;
  }
  for (const char* sliced : {"Image/Common/Panel", "Image/Common/Button"}) {
    const auto sprite = shipped.LoadSprite(sliced);
    EXPECT_GT(sprite->border.x, 0.0f) << sliced;
    // Left and right borders together must leave some width between them, or a sliced panel has no
    // middle to stretch. The next check does the same for the height.
    EXPECT_LT(sprite->border.x + sprite->border.z, float(sprite->rect.width)) << sliced;
    EXPECT_LT(sprite->border.y + sprite->border.w, float(sprite->rect.height)) << sliced;
  }
}

}  // namespace
}  // namespace Kestrune::Engine
