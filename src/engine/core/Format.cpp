/*
 * Makes one pass from left to right, copying text and filling placeholders; inserted arguments are
 * not scanned again, so braces inside an argument stay literal.
 */
#include "engine/core/Format.h"

namespace Kestrune::Engine::detail {

std::string FormatImpl(std::string_view text, const std::string* args, size_t count) {
  std::string out;
  out.reserve(text.size() + 16 * count);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') index = index * 10 + size_t(text[j++] - '0');
      // With two arguments "{1}" is replaced, while "{}", "{2}" and "{1" fall through and their
      // brace is copied as text.
      if (j > i + 1 && j < text.size() && text[j] == '}' && index < count) {
        out += args[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace Kestrune::Engine::detail
