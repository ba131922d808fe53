/*
 * Parses an SVG with librsvg and draws it into pixels with cairo. Open reads the whole file into
 * memory, settles a positive size and picks the optional hints out of the raw text. Each SvgFile
 * owns one librsvg handle, which moves hand over and the destructor releases. Rasterize draws that
 * handle into a temporary cairo surface and copies the result into an Image, so one opened file
 * can give rasters of several sizes.
 */
#include "engine/render/Svg.h"

#include <librsvg/rsvg.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

// The numbers of attribute `name` on the root <svg> tag; empty when absent or not `count` numbers.
std::vector<float> rootNumbers(const std::string& text, const std::string& name, size_t count) {
  const size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  const size_t close = text.find('>', open);
  const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  // The leading space keeps a longer attribute name with the same ending from matching.
  const size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  // Skips the space, the name, the equals sign and the quote: 13 characters for data-pivot.
  const char* p = tag.c_str() + at + name.size() + 3;
  std::vector<float> values;
  while (values.size() < count) {
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    // strtof consumed nothing, so there are fewer numbers than asked for and the whole attribute
    // is dropped.
    if (end == p) return {};
    values.push_back(v);
    p = end;
    while (*p == ' ' || *p == ',') ++p;
  }
  return values;
}

// Takes ownership of `error` and frees it, so the caller must not use it afterwards; null is
// accepted.
std::string errorText(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace

std::optional<SvgFile> SvgFile::Open(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("[Render] SVG not found: " + file.string());
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), gsize(text.size()), &error);
  if (!handle) {
    Log::Error("[Render] SVG " + file.string() + " can not be read: " + errorText(error));
    return std::nullopt;
  }
  SvgFile svg;
  // From here `svg` owns the handle, so the early return below releases it through the destructor.
  svg.handle_ = handle;
  svg.file_ = file;
  double width = 0.0, height = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    // Relative or missing width/height: fall back to the viewBox.
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox) {
      width = viewBox.width;
      height = viewBox.height;
    }
  }
  if (width <= 0.0 || height <= 0.0) {
    Log::Error("[Render] SVG " + file.string() + " has no size (give it width and height or a viewBox)");
    return std::nullopt;
  }
  svg.size_ = {float(width), float(height)};
  if (const auto v = rootNumbers(text, "data-pivot", 2); !v.empty()) svg.pivot_ = glm::vec2(v[0], v[1]);
  if (const auto v = rootNumbers(text, "data-border", 4); !v.empty()) svg.border_ = glm::vec4(v[0], v[1], v[2], v[3]);
  return svg;
}

SvgFile::~SvgFile() {
  if (handle_) g_object_unref(handle_);
}

// Nulling the source's handle keeps its destructor from releasing the same document a second time.
SvgFile::SvgFile(SvgFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), file_(std::move(other.file_)), size_(other.size_),
      pivot_(other.pivot_), border_(other.border_) {}

// Swapping leaves the old handle with `other`, whose destructor releases it later; assigning an
// object to itself changes nothing.
SvgFile& SvgFile::operator=(SvgFile&& other) noexcept {
  std::swap(handle_, other.handle_);
  std::swap(file_, other.file_);
  std::swap(size_, other.size_);
  std::swap(pivot_, other.pivot_);
  std::swap(border_, other.border_);
  return *this;
}

std::optional<Image> SvgFile::Rasterize(int width, int height) const {
  // Checked before cairo allocates anything: at the upper limit a raster already takes 16384 x
  // 16384 x 4 bytes, which is 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("[Render] SVG " + file_.string() + " can not be drawn at " + std::to_string(width) + "x" +
               std::to_string(height));
    return std::nullopt;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0.0, 0.0, double(width), double(height)};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(handle_, cr, &viewport, &error);
  cairo_destroy(cr);
  // Pending drawing must reach the surface's memory before its bytes are read directly.
  cairo_surface_flush(surface);
  std::optional<Image> image;
  if (!drawn) {
    Log::Error("[Render] SVG " + file_.string() + " can not be drawn: " + errorText(error));
  } else {
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; we keep premultiplied R, G, B, A bytes.
    image.emplace(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
      // Cairo may pad its rows, so the source steps by the stride while the output is packed at
      // width * 4 bytes.
      const unsigned char* row = data + size_t(y) * size_t(stride);
      uint8_t* out = &image->pixels[size_t(y) * size_t(width) * 4];
      for (int x = 0; x < width; ++x) {
        uint32_t argb;
        // Copying into an integer reads the word in native order, so the shifts hold on either
        // endianness: 0x80402010 is stored as the bytes 40, 20, 10, 80 (hex).
        std::memcpy(&argb, row + size_t(x) * 4, 4);
        out[x * 4 + 0] = uint8_t(argb >> 16);
        out[x * 4 + 1] = uint8_t(argb >> 8);
        out[x * 4 + 2] = uint8_t(argb);
        out[x * 4 + 3] = uint8_t(argb >> 24);
      }
    }
  }
  // Reached whether drawing worked or not; `data` points into this surface, so it must outlive the
  // copy loop.
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace Kestrune::Engine
