/*
 * Rasterises glyphs on demand with SDL_ttf and packs their coverage into one growing alpha atlas.
 * Glyph looks in the cache first; on a miss rasterise renders the character, trims it to its ink,
 * asks place for a spot and writes the pixels to both the CPU copy and the texture. All sizes and
 * outlines share a single open face, so sized must run before each use of it. When the largest
 * atlas is full, resetAtlas drops every glyph and packing begins again.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

constexpr int kFirstAtlasSize = 1024;
constexpr int kMaxAtlasSize = 4096;
constexpr int kGlyphPadding = 1;
// Must stay below 1024: glyphKey gives the pixel size 10 bits, and a larger value would run into
// the outline's bits.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 32;

// Bits 0 to 20 hold the codepoint (Unicode ends at 0x10FFFF, which fits), 21 to 30 the pixel size,
// and the outline starts at 31. Glyph clamps size and outline before calling, so neither is
// negative.
uint64_t glyphKey(char32_t codepoint, int pixelSize, int outline) {
  return uint64_t(codepoint) | uint64_t(pixelSize) << 21 | uint64_t(outline) << 31;
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
  const std::string message = Format(
      "[Render] The font {0} can not be opened ({1}); the game's font comes with the package fonts-noto-cjk",
      file.string(), why);
  Log::Error(message);
  throw FontError(message);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::filesystem::path Font::DefaultFile() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"; }

Font::Font(const std::filesystem::path& file, int faceIndex) : file_(file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) fail(file, "no such file");
  // SDL_ttf counts its starts, so each Font pairs this call with one TTF_Quit.
  if (TTF_Init() != 0) fail(file, std::string("SDL_ttf does not start: ") + TTF_GetError());

  // Each face opened of the CJK collection costs milliseconds at start, so the face that is looked at
  // and chosen is the one kept.
  TTF_Font* chosen = nullptr;
  // A negative index asks for a search. Face 0 stays open throughout as the fallback, other faces
  // that do not match are closed at once, and the loop ends at the first family name ending in "
  // SC".
  if (faceIndex < 0) {
    faceIndex = 0;
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), facePixelSize_, 0);
    const long faces = first ? TTF_FontFaces(first) : 0;
    // Face 0 of the CJK collection has Japanese glyph forms; Chinese text wants the "SC" face.
    for (long i = 0; i < faces && !chosen; ++i) {
      TTF_Font* face = i == 0 ? first : TTF_OpenFontIndex(file.c_str(), facePixelSize_, i);
      if (!face) continue;
      const char* family = TTF_FontFaceFamilyName(face);
      if (family && endsWith(family, " SC")) {
        faceIndex = int(i);
        chosen = face;
      } else if (i != 0) {
        TTF_CloseFont(face);
      }
    }
    if (!chosen) chosen = first;  // no Chinese face: the first one serves
    else if (first && chosen != first) TTF_CloseFont(first);
  }
  faceIndex_ = faceIndex;
  base_ = chosen ? chosen : TTF_OpenFontIndex(file.c_str(), facePixelSize_, faceIndex);
  if (!base_) {
    // The error text is copied before TTF_Quit. The quit has to happen here, because the
    // destructor does not run when a constructor throws.
    const std::string why = TTF_GetError();
    TTF_Quit();
    fail(file, why);
  }
  if (const char* family = TTF_FontFaceFamilyName(base_)) familyName_ = family;

  atlasSize_ = kFirstAtlasSize;
  atlasPixels_.assign(size_t(atlasSize_) * size_t(atlasSize_), 0);
  atlasTexture_ = std::make_unique<Texture>(atlasSize_, atlasSize_, TextureFormat::Alpha8, atlasPixels_.data());
  shelfX_ = shelfY_ = kGlyphPadding;
}

Font::~Font() {
  // The face must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  TTF_CloseFont(base_);
  TTF_Quit();
}

bool Font::HasGlyph(char32_t codepoint) const { return TTF_GlyphIsProvided32(base_, Uint32(codepoint)) != 0; }

// Returns the one shared face after switching it, so a later call with other values changes what
// an earlier caller holds. facePixelSize_ and faceOutline_ mirror the face's state and must change
// only along with it.
TTF_Font* Font::sized(int pixelSize, int outline) {
  // One opened face serves every size and outline: a face of the CJK collection costs megabytes, and
  // glyphs are cached in the atlas anyway, so SDL_ttf's own cache being flushed by a switch costs little.
  if (pixelSize != facePixelSize_) {
    if (TTF_SetFontSize(base_, pixelSize) != 0) fail(file_, TTF_GetError());
    facePixelSize_ = pixelSize;
  }
  if (outline != faceOutline_) {
    TTF_SetFontOutline(base_, outline);
    faceOutline_ = outline;
  }
  return base_;
}

FontMetrics Font::Metrics(int pixelSize) {
  TTF_Font* font = sized(std::clamp(pixelSize, 1, kMaxPixelSize), 0);
  // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned to make
  // it a positive distance.
  return {float(TTF_FontAscent(font)), float(-TTF_FontDescent(font)), float(TTF_FontLineSkip(font))};
}

// The new entry is inserted only after rasterise returns, so an atlas reset on the way clears the
// old glyphs but not this one. Such a reset also ends references handed out earlier.
const GlyphInfo& Font::Glyph(char32_t codepoint, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  const uint64_t key = glyphKey(codepoint, pixelSize, outline);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const GlyphInfo glyph = rasterise(codepoint, pixelSize, outline);
  return glyphs_.insert_or_assign(key, glyph).first->second;
}

GlyphInfo Font::rasterise(char32_t codepoint, int pixelSize, int outline) {
  GlyphInfo glyph;
  // The outline is placed centred on the plain glyph's ink, which SDL_ttf's own placement of outlined
  // glyphs does not quite do.
  GlyphInfo plain;
  // Has to come before sized below: on a miss this nested call switches the shared face to outline
  // 0.
  if (outline > 0) plain = Glyph(codepoint, pixelSize, 0);

  TTF_Font* font = sized(pixelSize, outline);
  glyph.provided = TTF_GlyphIsProvided32(font, Uint32(codepoint)) != 0;
  if (!glyph.provided && !warnedMissing_[codepoint]) {
    warnedMissing_[codepoint] = true;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(codepoint));
    Log::Warning(Format("[Render] {0} has no glyph for {1}", familyName_, hex));
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, Uint32(codepoint), &minX, &maxX, &minY, &maxY, &advance);
  glyph.advance = float(advance);

  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, Uint32(codepoint), SDL_Color{255, 255, 255, 255});
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (!surface) return glyph;
  // The ink's box inside the surface (the surface spans the whole line height).
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  // Steps by pitch because surface rows may be padded beyond width * 4 bytes.
  const auto alphaAt = [&](int x, int y) {
    Uint32 pixel;
    std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    return uint8_t(pixel >> 24);  // ARGB8888
  };
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // No pixel had any alpha, as with a space: the glyph keeps its advance and takes no room in the
  // atlas.
  if (x1 < 0) {
    SDL_FreeSurface(surface);
    return glyph;
  }
  const int width = x1 - x0 + 1, height = y1 - y0 + 1;
  glm::ivec2 at;
  // May grow or reset the atlas, replacing atlasPixels_ and changing atlasSize_, so the pixels can
  // be written only afterwards.
  if (!place(width, height, at)) {
    SDL_FreeSurface(surface);
    return glyph;
  }
  std::vector<uint8_t> coverage(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t a = alphaAt(x0 + x, y0 + y);
      coverage[size_t(y) * size_t(width) + size_t(x)] = a;
      // The CPU copy has to match the texture, since growing the atlas uploads it again from here.
      atlasPixels_[size_t(at.y + y) * size_t(atlasSize_) + size_t(at.x + x)] = a;
    }
  SDL_FreeSurface(surface);
  atlasTexture_->Update({at.x, at.y, width, height}, coverage.data());
  glyph.atlasRect = {at.x, at.y, width, height};

  if (outline == 0) {
    // The pen starts at the surface's left edge, or further right when the ink reaches left of the pen.
    const int penX = std::max(0, -minX);
    // With minX = -3 the pen sits at surface column 3, so ink starting at column 0 gets offset -3.
    // Vertically, an ascent of 30 with ink from row 8 puts the top 22 above the baseline.
    glyph.offset = {float(x0 - penX), float(TTF_FontAscent(font) - y0)};
  } else {
    // Half the extra size goes to each side: plain ink of 20 x 24 at (2, 22) with an outlined box
    // of 26 x 30 gives (-1, 25). Only the size and offset of `plain` are used, so they still hold
    // if place has just reset the atlas.
    const glm::vec2 plainSize(float(plain.atlasRect.width), float(plain.atlasRect.height));
    glyph.offset = {plain.offset.x - (float(width) - plainSize.x) * 0.5f,
                    plain.offset.y + (float(height) - plainSize.y) * 0.5f};
  }
  return glyph;
}

bool Font::place(int width, int height, glm::ivec2& at) {
  if (width + 2 * kGlyphPadding > kMaxAtlasSize || height + 2 * kGlyphPadding > kMaxAtlasSize) return false;
  // The first attempt fills and grows the atlas up to kMaxAtlasSize, then resets it. The second
  // starts on an empty atlas, where a box that passed the check above fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (;;) {
      if (shelfX_ + width + kGlyphPadding > atlasSize_) {
        shelfX_ = kGlyphPadding;
        shelfY_ += shelfHeight_ + kGlyphPadding;
        shelfHeight_ = 0;
      }
      if (shelfX_ + width + kGlyphPadding <= atlasSize_ && shelfY_ + height + kGlyphPadding <= atlasSize_) {
        at = {shelfX_, shelfY_};
        shelfX_ += width + kGlyphPadding;
        shelfHeight_ = std::max(shelfHeight_, height);
        return true;
      }
      if (atlasSize_ >= kMaxAtlasSize) break;
      // Double the atlas; glyphs keep their texel places, and vertices carry texels, so quads already made
      // stay right.
      const int grown = atlasSize_ * 2;
      // Rows are copied one at a time because the stride changes: texel (10, 3) moves from index 3
      // * 1024 + 10 = 3082 to 3 * 2048 + 10 = 6154.
      std::vector<uint8_t> pixels(size_t(grown) * size_t(grown), 0);
      for (int y = 0; y < atlasSize_; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(grown)], &atlasPixels_[size_t(y) * size_t(atlasSize_)],
                    size_t(atlasSize_));
      atlasPixels_ = std::move(pixels);
      atlasSize_ = grown;
      atlasTexture_->Resize(grown, grown, atlasPixels_.data());
    }
    resetAtlas();
  }
  return false;
}

// Keeps the atlas at its present size but makes every earlier atlasRect stale. generation_ goes up
// with each reset and not when the atlas grows, as growth leaves texel places alone.
void Font::resetAtlas() {
  Log::Warning(Format("[Render] Glyph atlas of {0} is full; it starts again", familyName_));
  glyphs_.clear();
  std::fill(atlasPixels_.begin(), atlasPixels_.end(), uint8_t(0));
  atlasTexture_->Resize(atlasSize_, atlasSize_, atlasPixels_.data());
  shelfX_ = shelfY_ = kGlyphPadding;
  shelfHeight_ = 0;
  ++generation_;
}

}  // namespace Kestrune::Engine
