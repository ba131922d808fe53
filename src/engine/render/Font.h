// A font face of the game (Noto Sans CJK, its Simplified Chinese face by default) and its glyph cache: each
// glyph is rasterised once per pixel size and outline width with SDL_ttf into one atlas texture, so a
// label costs quads and never a texture of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace Kestrune::Engine {

// The font file is missing or unreadable; the message names the package that ships it.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GlyphInfo {
  float advance = 0.0f;   // pixels the pen moves
  PixelRect atlasRect;    // ink in the atlas, rows from the top; empty for blanks such as spaces
  glm::vec2 offset{0.0f};  // upper-left corner of the ink from the pen on the baseline, y up
  bool provided = true;   // false: the face has no such glyph (it draws its missing-glyph box)
};

struct FontMetrics {
  float ascent = 0.0f;      // above the baseline
  float descent = 0.0f;     // below the baseline, positive
  float lineHeight = 0.0f;  // baseline to baseline
};

class Font {
 public:
  // The package fonts-noto-cjk installs it.
  static std::filesystem::path DefaultFile();

  // faceIndex -1 picks the face with Simplified Chinese glyph forms ("… SC") when the file has one, else 0.
  // Throws FontError when the file is missing or unreadable.
  explicit Font(const std::filesystem::path& file = DefaultFile(), int faceIndex = -1);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& FamilyName() const { return familyName_; }
  int FaceIndex() const { return faceIndex_; }
  bool HasGlyph(char32_t codepoint) const;
  FontMetrics Metrics(int pixelSize);

  // The glyph at `pixelSize` (1..512), with an outline of `outline` pixels (0..32) when asked; rasterised
  // into the atlas on first use. The reference stays valid until the atlas is emptied (see Generation).
  const GlyphInfo& Glyph(char32_t codepoint, int pixelSize, int outline = 0);

  Texture& AtlasTexture() { return *atlasTexture_; }
  // Grows by one each time a full atlas is emptied to make room; layouts from an older generation point at
  // glyphs that are gone and must be laid out again.
  uint32_t Generation() const { return generation_; }

 private:
  TTF_Font* sized(int pixelSize, int outline);
  GlyphInfo rasterise(char32_t codepoint, int pixelSize, int outline);
  bool place(int width, int height, glm::ivec2& at);
  void resetAtlas();

  std::filesystem::path file_;
  int faceIndex_ = 0;
  std::string familyName_;
  TTF_Font* base_ = nullptr;  // the one opened face; sized() sets its size and outline per use
  int facePixelSize_ = 32, faceOutline_ = 0;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  std::unordered_map<char32_t, bool> warnedMissing_;

  // Glyph atlas: one coverage byte per texel, packed in shelves, grown by doubling.
  int atlasSize_ = 0;
  std::vector<uint8_t> atlasPixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unique_ptr<Texture> atlasTexture_;
  uint32_t generation_ = 0;
};

}  // namespace Kestrune::Engine
