// Sections: [Strings] [Numbers] [Entry points] [JsonWriter]
#include "plugin/json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kestrune::Plugin::Json {

// [Strings] ----------------------------------------------------------------------------------------------------

namespace {

// Bytes written as they are: 32–126 without '"' and '\\'.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> table{};
  for (int c = 32; c <= 126; ++c) table[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return table;
}();

constexpr char kHex[] = "0123456789ABCDEF";

char* WriteUnit(char* p, uint32_t unit) {
  p[0] = '\\';
  p[1] = 'u';
  p[2] = kHex[(unit >> 12) & 0xF];
  p[3] = kHex[(unit >> 8) & 0xF];
  p[4] = kHex[(unit >> 4) & 0xF];
  p[5] = kHex[unit & 0xF];
  return p + 6;
}

// Decodes one UTF-8 sequence at s; returns its length, or 0 when the bytes there are not valid UTF-8.
size_t DecodeUtf8(const unsigned char* s, const unsigned char* end, uint32_t& code) {
  const unsigned char lead = s[0];
  size_t length;
  uint32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (static_cast<size_t>(end - s) < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[i] & 0x3Fu);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Writes the escape of the character at s and moves s past it.
char* WriteEscape(char* p, const unsigned char*& s, const unsigned char* end) {
  const unsigned char c = *s;
  char simple = 0;
  switch (c) {
    case '"': simple = '"'; break;
    case '\\': simple = '\\'; break;
    case '\b': simple = 'b'; break;
    case '\t': simple = 't'; break;
    case '\n': simple = 'n'; break;
    case '\f': simple = 'f'; break;
    case '\r': simple = 'r'; break;
    default: break;
  }
  if (simple != 0) {
    ++s;
    p[0] = '\\';
    p[1] = simple;
    return p + 2;
  }
  if (c < 0x80) {
    ++s;
    return WriteUnit(p, c);
  }
  uint32_t code = 0;
  const size_t length = DecodeUtf8(s, end, code);
  if (length == 0) {
    ++s;
    return WriteUnit(p, 0xFFFD);
  }
  s += length;
  if (code < 0x10000) return WriteUnit(p, code);
  code -= 0x10000;
  return WriteUnit(WriteUnit(p, 0xD800 + (code >> 10)), 0xDC00 + (code & 0x3FF));
}

// Copies the plain bytes from s on to p and returns how many there were. Several bytes are tested at once:
// sixteen with SSE2, else eight in a word, where a lane flags '"', '\\', a byte below 0x20, 0x7F or 0x80 and
// above (flags above the first hit may be spurious, the first is exact). Whole chunks are stored, so up to
// 16 bytes past the copy may be overwritten.
size_t CopyPlain(char* p, const unsigned char* s, const unsigned char* end) {
  const unsigned char* const start = s;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  while (end - s >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chunk);
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                                      _mm_or_si128(_mm_cmpeq_epi8(chunk, del), control));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits) | _mm_movemask_epi8(chunk));
    if (mask != 0) return static_cast<size_t>(s - start) + std::countr_zero(mask);
    s += 16;
    p += 16;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const auto zeroLanes = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    while (end - s >= 8) {
      uint64_t word;
      std::memcpy(&word, s, 8);
      std::memcpy(p, &word, 8);
      const uint64_t hits = zeroLanes(word ^ (kOnes * '"')) | zeroLanes(word ^ (kOnes * '\\')) |
                            zeroLanes(word ^ (kOnes * 0x7F)) | ((word - kOnes * 0x20) & ~word & kHighs) |
                            (word & kHighs);
      if (hits != 0) return static_cast<size_t>(s - start) + std::countr_zero(hits) / 8;
      s += 8;
      p += 8;
    }
  }
  while (s != end && kPlain[*s]) *p++ = static_cast<char>(*s++);
  return static_cast<size_t>(s - start);
}

// [Numbers] ----------------------------------------------------------------------------------------------------

// Lays out significant digits (no trailing zeros) with the decimal exponent of the first one the way the
// general format does: plain, unless the exponent is below -4 or at least the precision.
char* LayoutGeneral(char* p, const char* digits, int count, int exponent, int precision) {
  if (exponent < -4 || exponent >= precision) {
    *p++ = digits[0];
    if (count > 1) {
      *p++ = '.';
      p = std::copy(digits + 1, digits + count, p);
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) {
      *p++ = static_cast<char>('0' + e / 100);
      e %= 100;
    }
    *p++ = static_cast<char>('0' + e / 10);
    *p++ = static_cast<char>('0' + e % 10);
  } else if (exponent >= 0) {
    const int whole = exponent + 1;
    for (int i = 0; i < whole; ++i) *p++ = i < count ? digits[i] : '0';
    if (count > whole) {
      *p++ = '.';
      p = std::copy(digits + whole, digits + count, p);
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
    p = std::copy(digits, digits + count, p);
  }
  return p;
}

// The general format with `precision` digits by the slow exact route, with the exponent letter upper case.
template <typename T>
char* WritePrecise(char* p, T value, int precision) {
  const auto result = std::to_chars(p, p + kMaxNumberText, value, std::chars_format::general, precision);
  for (char* q = p; q != result.ptr; ++q)
    if (*q == 'e') *q = 'E';
  return result.ptr;
}

// The shortest of `digits` or the type's full precision that reads back as the same value: 15 digits of
// the largest double round up past it, and the next start would refuse the save.
template <typename T>
char* WriteRoundTrip(char* p, T value, int digits) {
  char* end = WritePrecise(p, value, digits);
  T back{};
  const auto read = std::from_chars(p, end, back, std::chars_format::general);
  if (read.ec == std::errc() && read.ptr == end && back == value) return end;
  return WritePrecise(p, value, std::numeric_limits<T>::max_digits10);
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The general format with 15 digits. A double is closer to any 15-digit decimal that reads back as it than
// half a unit of the 15th digit, so such a decimal is exactly the 15-digit rounding. The candidate comes from
// one multiplication and is accepted only if it reads back (one exact division); values that have no such
// decimal, and very small or large ones, take the precise conversion.
char* WriteDouble15(char* p, double value, bool roundTrip) {
  const double magnitude = std::fabs(value);
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  // Two tries, as log10 may be one off next to a power of ten.
  for (int attempt = 0; attempt < 2 && exponent >= -8 && exponent <= 14; ++attempt) {
    const int scale = 14 - exponent;  // 0 … 22, so the power of ten is exact
    const double scaled = magnitude * kPowersOfTen[scale];
    if (scaled >= 1e15) {
      ++exponent;
      continue;
    }
    if (scaled < 1e14) {
      --exponent;
      continue;
    }
    const auto candidate = static_cast<uint64_t>(std::llround(scaled));
    const bool readsBack = static_cast<double>(candidate) / kPowersOfTen[scale] == magnitude;
    if (candidate >= 1'000'000'000'000'000u || !readsBack) break;
    char digits[15];  // 10^14 ≤ candidate < 10^15: exactly 15 digits, in two halves of 32-bit arithmetic
    auto high = static_cast<uint32_t>(candidate / 100'000'000u);
    auto low = static_cast<uint32_t>(candidate % 100'000'000u);
    for (int i = 14; i >= 7; --i, low /= 10) digits[i] = static_cast<char>('0' + low % 10);
    for (int i = 6; i >= 0; --i, high /= 10) digits[i] = static_cast<char>('0' + high % 10);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;
    if (value < 0) *p++ = '-';
    return LayoutGeneral(p, digits, count, exponent, 15);
  }
  return roundTrip ? WriteRoundTrip(p, value, 15) : WritePrecise(p, value, 15);
}

bool HasPointOrExponent(const char* begin, const char* end) {
  for (const char* q = begin; q != end; ++q)
    if (*q == '.' || *q == 'E') return true;
  return false;
}

// Below this a whole number has at most `digits` digits, so the general format writes it plainly.
template <typename T>
constexpr T kPlainWholeLimit = sizeof(T) == sizeof(double) ? T(1e15) : T(1e7);

template <typename T>
char* WriteGeneral(char* p, T value, bool json) {
  if (!std::isfinite(value)) {
    // JSON has no such numbers; null keeps the document readable.
    const char* text = json ? "null" : std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    const size_t length = std::strlen(text);
    std::memcpy(p, text, length);
    return p + length;
  }
  char* const start = p;
  // Whole numbers are common (counters, prices) and need no rounding work.
  if (std::fabs(value) < kPlainWholeLimit<T> && value == std::trunc(value)) {
    if (value == 0 && std::signbit(value)) *p++ = '-';
    p = WriteIntegerText(p, static_cast<int64_t>(value));
  } else if constexpr (sizeof(T) == sizeof(double)) {
    p = WriteDouble15(p, value, json);
  } else {
    p = json ? WriteRoundTrip(p, value, 7) : WritePrecise(p, value, 7);
  }
  if (json && !HasPointOrExponent(start, p)) {
    *p++ = '.';
    *p++ = '0';
  }
  return p;
}

}  // namespace

// [Entry points] -----------------------------------------------------------------------------------------------

char* WriteIntegerText(char* p, int64_t value) { return std::to_chars(p, p + kMaxNumberText, value).ptr; }

char* WriteDoubleText(char* p, double value, bool json) { return WriteGeneral(p, value, json); }

char* WriteFloatText(char* p, float value, bool json) { return WriteGeneral(p, value, json); }

char* WriteQuotedText(char* p, std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = s + text.size();
  *p++ = '"';
  for (;;) {
    const size_t plain = CopyPlain(p, s, end);
    s += plain;
    p += plain;
    if (s == end) break;
    p = WriteEscape(p, s, end);
  }
  *p++ = '"';
  return p;
}

size_t QuotedLength(std::string_view text) {
  std::string buffer(QuotedRoom(text.size()), '\0');
  return static_cast<size_t>(WriteQuotedText(buffer.data(), text) - buffer.data());
}

// [JsonWriter] -------------------------------------------------------------------------------------------------

namespace {
// Size of the last large text this thread wrote: writing the save again grows the buffer once, not ten times.
thread_local size_t tLargeTextSize = 0;
constexpr size_t kFirstSize = 256;
}  // namespace

JsonWriter::~JsonWriter() {
  if (used_ > 4 * kFirstSize) tLargeTextSize = used_ + used_ / 8;
  out_.resize(used_);
}

void JsonWriter::Grow(size_t count) {
  size_t size = std::max(used_ + count, out_.size() * 2);
  size = std::max(size, out_.size() < kFirstSize ? kFirstSize : tLargeTextSize);
  out_.resize(size);
}

void JsonWriter::IndentedMember(std::string_view name, bool first, size_t nameWidth) {
  if (!first) Put(",", 1);
  NewLine();
  char* p = Room(QuotedRoom(name.size()) + nameWidth + 2);
  char* const start = p;
  p = WriteQuotedText(p, name);
  while (static_cast<size_t>(p - start) < nameWidth) *p++ = ' ';
  *p++ = ':';
  *p++ = ' ';
  Commit(p);
}

void JsonWriter::NewLine() {
  char* p = Room(1 + depth_ * 4);
  *p++ = '\n';
  p = std::fill_n(p, depth_ * 4, ' ');
  Commit(p);
}

}  // namespace Kestrune::Plugin::Json
