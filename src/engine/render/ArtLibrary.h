// The game's art, loaded by path from SVG files under the asset folder: single images ("Image/…") and
// atlases (every SVG of one "Atlas/<name>/" folder packed into one texture, sprites named by file).
// Rasters are made when first drawn (Texture::Realize makes one sooner), at the pixel size they will be
// drawn, and kept by path and size until Clear.
// A raster scale below 1 shrinks every raster for a window smaller than the reference, keeping sprite sizes.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Engine {

struct SpriteLoadOptions {
  glm::ivec2 pixelSize{0};         // raster size; 0 = the SVG's own size times `scale` (one 0 keeps the aspect)
  float scale = 1.0f;
  std::optional<glm::vec2> pivot{};  // default: the file's data-pivot, else the centre
  float pixelsPerUnit = 100.0f;    // at the SVG's own size, so a larger raster keeps its world size
};

struct SpriteAtlas {
  std::string name;
  std::shared_ptr<Texture> texture;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;

  // Null when the atlas has no sprite of that name.
  std::shared_ptr<const Sprite> Find(std::string_view spriteName) const;
};

class ArtLibrary {
 public:
  explicit ArtLibrary(std::filesystem::path assetRoot = Paths::AssetDir());

  // `path` below the asset root, with or without ".svg" ("Image/Common/Panel"). Null and a log line when
  // the file is missing or broken.
  std::shared_ptr<const Sprite> LoadSprite(std::string_view path, const SpriteLoadOptions& options = {});
  // `name` of a folder below "Atlas/"; `scale` is the raster size relative to the SVGs' own.
  std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view name, float scale = 1.0f);
  // Drops the cache; sprites still held elsewhere stay valid.
  void Clear();

  // Multiplies every raster's pixel size (clamped to 1/8..1) from the next load on; a sprite's world and
  // canvas size stay the same, only its pixels per unit follow.
  void SetRasterScale(float scale);
  float RasterScale() const { return rasterScale_; }

 private:
  struct SvgInfo {
    glm::vec2 size;
    std::optional<glm::vec2> pivot;
    std::optional<glm::vec4> border;
  };
  std::filesystem::path root_;
  float rasterScale_ = 1.0f;
  std::map<std::string, SvgInfo, std::less<>> infos_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace Kestrune::Engine
