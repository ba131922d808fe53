// One SVG file opened with librsvg: its own size, the sprite hints on its root element and rasters of it
// at any pixel size. Art files may carry `data-pivot="x y"` (fraction from the lower-left corner) and
// `data-border="left bottom right top"` (9-slice insets in SVG pixels) on their <svg> element.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

typedef struct _RsvgHandle RsvgHandle;

namespace Kestrune::Engine {

class SvgFile {
 public:
  // Null (and a log line naming the file) when it is missing or not a readable SVG.
  static std::optional<SvgFile> Open(const std::filesystem::path& file);
  ~SvgFile();
  SvgFile(SvgFile&& other) noexcept;
  SvgFile& operator=(SvgFile&& other) noexcept;
  SvgFile(const SvgFile&) = delete;
  SvgFile& operator=(const SvgFile&) = delete;

  // The document's size in pixels (its width and height, else its viewBox).
  glm::vec2 Size() const { return size_; }
  std::optional<glm::vec2> Pivot() const { return pivot_; }
  std::optional<glm::vec4> Border() const { return border_; }
  // The whole document scaled to width x height pixels; null and a log line when rendering fails.
  std::optional<Image> Rasterize(int width, int height) const;

 private:
  SvgFile() = default;
  RsvgHandle* handle_ = nullptr;
  std::filesystem::path file_;
  glm::vec2 size_{0.0f};
  std::optional<glm::vec2> pivot_;
  std::optional<glm::vec4> border_;
};

}  // namespace Kestrune::Engine
