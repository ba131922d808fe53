/*
 * Turns SVG files into sprites through four caches: SVG facts by file, textures by file and pixel
 * size, sprites by texture plus pivot and density, and whole atlases by folder and scale. A load
 * first settles the final pixel size, because that size is part of the keys, and only then looks
 * for a cached result. Textures receive a callback that reopens the SVG by path and rasterises it
 * later, so a load itself reads just sizes, pivots and borders. Failed loads are not cached, so
 * the next call tries the disk again.
 */
#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Svg.h"

namespace Kestrune::Engine {
namespace {

// Gap between atlas sprites, so linear filtering at a sprite's edge never reaches its neighbour.
constexpr int kAtlasPadding = 2;
constexpr int kMaxAtlasSize = 8192;

// The suffix is appended, not swapped in, so a dotted name survives: "Card.v2" becomes
// "Card.v2.svg".
std::filesystem::path svgPath(const std::filesystem::path& root, std::string_view path) {
  std::filesystem::path file = root / std::filesystem::path(path);
  if (file.extension() != ".svg") file += ".svg";
  return file;
}

// An explicit pixelSize wins over scale, and one missing side follows the SVG's aspect. For an SVG
// of 200 x 100, a pixelSize of (0, 50) gives 100 x 50, and a raster scale of 0.5 then makes it 50
// x 25. Each side is kept at 1 pixel or more, however small the scale.
glm::ivec2 rasterSize(glm::vec2 own, const SpriteLoadOptions& options, float rasterScale) {
  glm::vec2 size = options.pixelSize;
  if (size.x <= 0 && size.y <= 0) {
    size = own * (options.scale > 0.0f ? options.scale : 1.0f);
  } else {
    if (size.x <= 0) size.x = own.x * size.y / own.y;
    if (size.y <= 0) size.y = own.y * size.x / own.x;
  }
  return glm::max(glm::ivec2(glm::round(size * rasterScale)), glm::ivec2(1));
}

// Shelf packing: tallest first, rows left to right. Returns the atlas size, or (0, 0) when nothing up to
// the largest size holds them all.
glm::ivec2 pack(const std::vector<glm::ivec2>& sizes, std::vector<glm::ivec2>& positions) {
  // Indices are sorted instead of the sizes, so positions[i] still belongs to sizes[i], which
  // LoadAtlas relies on.
  std::vector<size_t> order(sizes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].y > sizes[b].y; });
  positions.assign(sizes.size(), glm::ivec2(0));
  // Tries widths 64, 128 and so on up to kMaxAtlasSize, laying everything out afresh each time.
  // Boxes of 30 x 20 and 30 x 10 at width 64: the first goes to (2, 2), the second would need 34 +
  // 30 + 2 = 66 and drops to (2, 24). The height is then 24 + 10 + 2 = 36, so the result is 64 x
  // 36.
  for (int width = 64; width <= kMaxAtlasSize; width *= 2) {
    int x = kAtlasPadding, y = kAtlasPadding, shelf = 0;
    bool fits = true;
    for (size_t i : order) {
      const glm::ivec2 s = sizes[i];
      if (s.x + 2 * kAtlasPadding > width) {
        fits = false;
        break;
      }
      if (x + s.x + kAtlasPadding > width) {
        x = kAtlasPadding;
        y += shelf + kAtlasPadding;
        shelf = 0;
      }
      positions[i] = {x, y};
      x += s.x + kAtlasPadding;
      shelf = std::max(shelf, s.y);
    }
    const int height = y + shelf + kAtlasPadding;
    // The height may not exceed the width, which also keeps it within kMaxAtlasSize.
    if (fits && height <= width) return {width, height};
  }
  return {0, 0};
}

}  // namespace

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
  const auto it = sprites.find(spriteName);
  return it != sprites.end() ? it->second : nullptr;
}

ArtLibrary::ArtLibrary(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

std::shared_ptr<const Sprite> ArtLibrary::LoadSprite(std::string_view path, const SpriteLoadOptions& options) {
  const std::filesystem::path file = svgPath(root_, path);
  const std::string fileKey = file.string();
  // A cached sprite must not cost a file read: the SVG's size and hints are kept on first load.
  std::optional<SvgFile> svg;
  // The final pixel size depends on the SVG's own size, so this lookup must come before any key
  // can be built. A file edited on disk keeps its old size and hints here until Clear.
  auto info = infos_.find(fileKey);
  if (info == infos_.end()) {
    svg = SvgFile::Open(file);
    if (!svg) return nullptr;
    info = infos_.emplace(fileKey, SvgInfo{svg->Size(), svg->Pivot(), svg->Border()}).first;
  }
  const SvgInfo& own = info->second;
  const glm::ivec2 size = rasterSize(own.size, options, rasterScale_);
  const glm::vec2 pivot = options.pivot.value_or(own.pivot.value_or(glm::vec2(0.5f)));
  const std::string textureKey = Format("{0}|{1}x{2}", fileKey, size.x, size.y);
  // Sprites that differ only in pivot or pixelsPerUnit get separate entries but share the texture
  // found under textureKey.
  const std::string spriteKey = Format("{0}|{1},{2}|{3}", textureKey, pivot.x, pivot.y, options.pixelsPerUnit);
  if (auto it = sprites_.find(spriteKey); it != sprites_.end()) return it->second;

  std::shared_ptr<Texture> texture;
  if (auto it = textures_.find(textureKey); it != textures_.end()) {
    texture = it->second;
  } else {
    // Rasterised when first drawn: most of the art a start loads (other windows, cards below the fold) is
    // not on screen yet, and some never is.
    texture = std::make_shared<Texture>(size.x, size.y, [file, size] {
      // Can run long after LoadSprite has returned, so the callback owns copies of the path and
      // size and opens the file again. If that fails, it hands back an empty pixel vector.
      const std::optional<SvgFile> svg = SvgFile::Open(file);
      std::optional<Image> image = svg ? svg->Rasterize(size.x, size.y) : std::nullopt;
      return image ? std::move(image->pixels) : std::vector<uint8_t>{};
    });
    textures_.emplace(textureKey, texture);
  }
  auto sprite = std::make_shared<Sprite>();
  // Taken from the rounded width, so rounding is allowed for too. An SVG 200 wide rastered at 100
  // gives 0.5: 100 pixels per unit become 50, the width stays 2 units, and a border of 20 becomes
  // 10.
  const float rasterScale = float(size.x) / own.size.x;
  sprite->texture = texture;
  sprite->rect = {0, 0, size.x, size.y};
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = options.pixelsPerUnit * rasterScale;
  sprite->border = own.border.value_or(glm::vec4(0.0f)) * rasterScale;
  sprite->name = file.stem().string();
  sprites_.emplace(spriteKey, sprite);
  return sprite;
}

std::shared_ptr<const SpriteAtlas> ArtLibrary::LoadAtlas(std::string_view name, float scale) {
  if (scale <= 0.0f) scale = 1.0f;
  // The key holds the product, so scale 1 at raster scale 0.5 and scale 0.5 at raster scale 1
  // share one atlas.
  scale *= rasterScale_;
  const std::filesystem::path folder = root_ / "Atlas" / std::filesystem::path(name);
  const std::string key = Format("{0}|{1}", folder.string(), scale);
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second;

  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
  if (ec || files.empty()) {
    Log::Error("[Render] Atlas " + std::string(name) + " has no SVG files in " + folder.string());
    return nullptr;
  }
  // Directory order is unspecified. Sorting, together with the stable sort in pack, gives the same
  // layout on every run.
  std::sort(files.begin(), files.end());

  struct Piece {
    std::filesystem::path file;
    float rasterScale;
    glm::vec2 pivot;
    glm::vec4 border;
  };
  std::vector<Piece> pieces;
  std::vector<glm::ivec2> sizes;
  for (const auto& file : files) {
    std::optional<SvgFile> svg = SvgFile::Open(file);
    // An SVG that does not open is left out of both pieces and sizes, which must stay index for
    // index alike.
    if (!svg) continue;
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(svg->Size() * scale)), glm::ivec2(1));
    // Each piece keeps its own scale because rounding differs: at scale 0.5 a width of 21 becomes
    // 11 pixels, not 10.5.
    pieces.push_back({file, float(size.x) / svg->Size().x, svg->Pivot().value_or(glm::vec2(0.5f)),
                      svg->Border().value_or(glm::vec4(0.0f))});
    sizes.push_back(size);
  }
  if (pieces.empty()) return nullptr;

  std::vector<glm::ivec2> positions;
  const glm::ivec2 atlasSize = pack(sizes, positions);
  if (atlasSize.x == 0) {
    Log::Error(Format("[Render] Atlas {0} does not fit in {1}x{1} pixels at scale {2}", name, kMaxAtlasSize, scale));
    return nullptr;
  }
  std::vector<std::filesystem::path> pieceFiles;
  for (const Piece& piece : pieces) pieceFiles.push_back(piece.file);
  // Like single sprites, the sheet is drawn when something first shows a piece of it.
  auto source = [pieceFiles, sizes, positions, atlasSize] {
    Image sheet(atlasSize.x, atlasSize.y);
    for (size_t i = 0; i < pieceFiles.size(); ++i) {
      const std::optional<SvgFile> svg = SvgFile::Open(pieceFiles[i]);
      const std::optional<Image> image = svg ? svg->Rasterize(sizes[i].x, sizes[i].y) : std::nullopt;
      if (!image) continue;
      // Copied row by row, since a sheet row is longer than a piece's row. At 4 bytes a pixel, a
      // piece at (2, 24) in a sheet 64 wide starts at byte (24 * 64 + 2) * 4 = 6152.
      for (int y = 0; y < image->height; ++y)
        std::memcpy(&sheet.pixels[(size_t(positions[i].y + y) * size_t(atlasSize.x) + size_t(positions[i].x)) * 4],
                    &image->pixels[size_t(y) * size_t(image->width) * 4], size_t(image->width) * 4);
    }
    // A member of a local is not moved on return by itself; without std::move the whole sheet
    // would be copied.
    return std::move(sheet.pixels);
  };

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = std::string(name);
  atlas->texture = std::make_shared<Texture>(atlasSize.x, atlasSize.y, std::move(source));
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string pieceName = pieces[i].file.stem().string();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = atlas->texture;
    sprite->rect = {positions[i].x, positions[i].y, sizes[i].x, sizes[i].y};
    sprite->pivot = pieces[i].pivot;
    sprite->pixelsPerUnit = 100.0f * pieces[i].rasterScale;
    sprite->border = pieces[i].border * pieces[i].rasterScale;
    sprite->name = pieceName;
    atlas->sprites.emplace(pieceName, std::move(sprite));
  }
  atlases_.emplace(key, atlas);
  return atlas;
}

// Only stores the factor. Sprites already handed out keep their raster, and entries made at the
// old scale stay cached until Clear.
void ArtLibrary::SetRasterScale(float scale) { rasterScale_ = std::clamp(scale, 0.125f, 1.0f); }

void ArtLibrary::Clear() {
  infos_.clear();
  textures_.clear();
  sprites_.clear();
  atlases_.clear();
}

}  // namespace Kestrune::Engine
