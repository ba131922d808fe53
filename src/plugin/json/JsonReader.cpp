// Sections: [Scanning helpers] [Entry and errors] [White space and comments] [Values] [Collections]
// [Literals and numbers] [Strings]
#include "plugin/json/JsonReader.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Format.h"
#include "plugin/json/JArray.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JValue.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

// [Scanning helpers] -------------------------------------------------------------------------------------------

namespace {

// Bytes that end the plain run of a string: both quotes, the backslash and control characters.
constexpr std::array<bool, 256> kStringStop = [] {
  // Bytes from 0x80 up stay false, so UTF-8 inside a string is copied as it stands, without being
  // checked.
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) table[static_cast<size_t>(c)] = true;
  table['"'] = table['\''] = table['\\'] = true;
  return table;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first byte from p on that kStringStop holds, or end. Several bytes are tested at once: sixteen with
// SSE2, else eight in a word, where a lane flags a quote, a backslash or a byte below 0x20 (flags above the
// first hit may be spurious; the first is exact).
const char* FindStringStop(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i apostrophe = _mm_set1_epi8('\'');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The unsigned maximum with 0x1F equals 0x1F only for bytes up to 0x1F; a signed comparison
    // would also flag the bytes of UTF-8 sequences.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, apostrophe)),
                                      _mm_or_si128(_mm_cmpeq_epi8(chunk, backslash), control));
    // Bit i of the mask stands for byte i, so the number of trailing zeros is the offset of the
    // first hit.
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  // The word trick needs the first byte in the lowest lane; on other byte orders the loop at the
  // end does all the work.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    // Subtracting 1 from a zero lane borrows and sets its high bit. The borrow can only disturb
    // higher lanes, which are later bytes, so the lowest flag stays exact.
    const auto zeroLanes = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t hits = zeroLanes(word ^ (kOnes * '"')) | zeroLanes(word ^ (kOnes * '\'')) |
                            zeroLanes(word ^ (kOnes * '\\')) | ((word - kOnes * 0x20) & ~word & kHighs);
      // A flag is the top bit of its lane: a hit in byte 2 sets bit 23, and 23 / 8 gives 2.
      if (hits != 0) return p + std::countr_zero(hits) / 8;
      p += 8;
    }
  }
  while (p != end && !kStringStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// Expects a code point with surrogates already combined. U+20AC, for example, takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    const char bytes[2] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 2);
  } else if (code < 0x10000) {
    const char bytes[3] = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[4] = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 4);
  }
}

}  // namespace

// [Entry and errors] -------------------------------------------------------------------------------------------

JTokenPtr JsonReader::Read(std::string_view text) {
  JsonReader reader(text);
  // A byte order mark is skipped by moving p_ only; begin_ stays, so error positions still count
  // its three bytes.
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) reader.p_ += 3;
  reader.SkipSpace();
  // Text of nothing but white space and comments ends here, which also keeps ReadValue from
  // looking at a byte past the end.
  if (reader.p_ == reader.end_) return nullptr;
  return reader.ReadValue();
}

JTokenPtr JsonReader::ReadWhole(std::string_view text) {
  JsonReader reader(text);
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) reader.p_ += 3;
  reader.SkipSpace();
  if (reader.p_ == reader.end_) return nullptr;
  JTokenPtr value = reader.ReadValue();
  reader.SkipSpace();
  if (reader.p_ != reader.end_) reader.Fail("Text after the JSON value", reader.p_);
  return value;
}

thread_local JsonReader::Scratch JsonReader::tScratch;

JsonReader::Scratch& JsonReader::ClaimScratch(std::unique_ptr<Scratch>& own) {
  if (!tScratch.busy) {
    tScratch.busy = true;
    return tScratch;
  }
  own = std::make_unique<Scratch>();
  return *own;
}

JsonReader::JsonReader(std::string_view text)
    : begin_(text.data()),
      p_(text.data()),
      end_(text.data() + text.size()),
      arena_(detail::TokenArena::Open(text.size())),
      lists_(ClaimScratch(ownScratch_)),
      members_(lists_.members),
      items_(lists_.items),
      scratch_(lists_.text) {}

JsonReader::~JsonReader() {
  // Tokens of a half-read text go first; the arena then lives on with what the caller holds.
  members_.clear();
  items_.clear();
  // One huge text must not leave its lists with the thread for good.
  constexpr size_t kKeptEntries = 4096;
  if (members_.capacity() > kKeptEntries) members_.shrink_to_fit();
  if (items_.capacity() > kKeptEntries) items_.shrink_to_fit();
  if (scratch_.capacity() > kKeptEntries * 16) {
    scratch_.clear();
    scratch_.shrink_to_fit();
  }
  lists_.busy = false;
  arena_->Close();
}

// Positions are zero-based byte offsets from the start of the text, not characters or lines.
void JsonReader::Fail(std::string_view what, const char* at) const {
  throw JsonException(Engine::Format("{0} at position {1}", what, static_cast<int64_t>(at - begin_)));
}

void JsonReader::FailUnexpected() const {
  if (p_ == end_) Fail("Unexpected end of JSON text", p_);
  const auto c = static_cast<unsigned char>(*p_);
  // Only printable ASCII is quoted as a character; other bytes are shown as two hex digits, so the
  // message itself stays plain ASCII.
  if (c >= 32 && c <= 126) Fail(Engine::Format("Unexpected character '{0}'", static_cast<char>(c)), p_);
  constexpr char kHex[] = "0123456789ABCDEF";
  Fail(Engine::Format("Unexpected byte 0x{0}{1}", kHex[c >> 4], kHex[c & 0xF]), p_);
}

// [White space and comments] ----------------------------------------------------------------------------------

void JsonReader::SkipSpaceAndComments() {
  while (p_ != end_) {
    const char c = *p_;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++p_;
    } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '/') {
      const void* lineEnd = std::memchr(p_, '\n', static_cast<size_t>(end_ - p_));
      // A line comment may also be ended by the end of the text; that is no error.
      p_ = lineEnd ? static_cast<const char*>(lineEnd) + 1 : end_;
    } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '*') {
      const char* close = nullptr;
      for (const char* q = p_ + 2; q + 1 < end_; ++q) {
        if (q[0] == '*' && q[1] == '/') {
          close = q;
          break;
        }
      }
      if (!close) Fail("Unterminated comment", p_);
      p_ = close + 2;
    } else {
      // A slash that starts no comment also ends up here and is left for the caller to reject.
      return;
    }
  }
}

// [Values] -----------------------------------------------------------------------------------------------------

void JsonReader::Enter() {
  // The limit itself is allowed: level 512 passes and level 513 throws. This bounds the recursion
  // between ReadValue and the collection readers.
  if (++depth_ > kMaxDepth) Fail(Engine::Format("JSON nested deeper than {0} levels", kMaxDepth), p_);
}

JTokenPtr JsonReader::ReadValue() {
  switch (*p_) {
    case '{': return ReadObject();
    case '[': return ReadArray();
    case '"':
    case '\'': return Make<JString>(detail::TextView{}, ReadText());
    case 't': return ReadLiteral("true");
    case 'f': return ReadLiteral("false");
    case 'n': return ReadLiteral("null");
    default:
      if (*p_ == '-' || IsDigit(*p_)) return ReadNumber();
      FailUnexpected();
  }
}

// [Collections] ------------------------------------------------------------------------------------------------

JTokenPtr JsonReader::ReadObject() {
  Enter();
  ++p_;
  const size_t base = members_.size();
  SkipSpace();
  if (p_ != end_ && *p_ == '}') {
    ++p_;
  } else {
    for (;;) {
      if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) FailUnexpected();
      std::string_view name = ReadText();
      // A decoded name lives in the scratch text, which the members below reuse.
      if (name.data() == scratch_.data()) name = decodedNames_.emplace_front(name);
      SkipSpace();
      if (p_ == end_ || *p_ != ':') FailUnexpected();
      ++p_;
      SkipSpace();
      if (p_ == end_) FailUnexpected();
      JTokenPtr value = ReadValue();
      value->SetName(name);  // while the token is fresh in the cache
      members_.push_back({name, std::move(value)});
      SkipSpace();
      if (p_ == end_) FailUnexpected();
      if (*p_ == ',') {
        ++p_;
        SkipSpace();
      } else if (*p_ == '}') {
        ++p_;
        break;
      } else {
        FailUnexpected();
      }
    }
  }
  auto object = Make<JObject>(detail::InArena{arena_});
  object->Adopt(members_.data() + base, members_.data() + members_.size());
  members_.resize(base);
  --depth_;
  return object;
}

JTokenPtr JsonReader::ReadArray() {
  Enter();
  ++p_;
  const size_t base = items_.size();
  SkipSpace();
  if (p_ != end_ && *p_ == ']') {
    ++p_;
  } else {
    for (;;) {
      if (p_ == end_) FailUnexpected();
      JTokenPtr value = ReadValue();
      items_.push_back(std::move(value));
      SkipSpace();
      if (p_ == end_) FailUnexpected();
      if (*p_ == ',') {
        ++p_;
        SkipSpace();
      } else if (*p_ == ']') {
        ++p_;
        break;
      } else {
        FailUnexpected();
      }
    }
  }
  auto array = Make<JArray>(detail::InArena{arena_});
  array->items_.assign(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(base)),
                       std::make_move_iterator(items_.end()));
  items_.resize(base);
  --depth_;
  return array;
}

// [Literals and numbers] ---------------------------------------------------------------------------------------

JTokenPtr JsonReader::ReadLiteral(std::string_view word) {
  const size_t available = static_cast<size_t>(end_ - p_);
  const size_t compared = available < word.size() ? available : word.size();
  if (std::memcmp(p_, word.data(), compared) != 0) Fail("Invalid literal", p_);
  if (compared < word.size()) Fail("Unexpected end of JSON text", end_);
  p_ += word.size();
  if (word[0] == 'n') return Make<JNull>();
  return Make<JBool>(word[0] == 't');
}

JTokenPtr JsonReader::ReadNumber() {
  const char* const start = p_;
  const bool negative = *p_ == '-';
  if (negative) ++p_;
  if (p_ == end_) FailUnexpected();
  if (!IsDigit(*p_)) Fail("Invalid number", start);
  // The digits of integer and fraction part as one integer; past 19 significant digits it is not used.
  uint64_t mantissa = 0;
  int significant = 0;
  const auto addDigit = [&](char c) {
    const auto digit = static_cast<uint64_t>(c - '0');
    if (mantissa != 0 || digit != 0) ++significant;
    mantissa = mantissa * 10 + digit;  // unsigned: wraps harmlessly when too long
  };
  if (*p_ == '0') {
    ++p_;
    if (p_ != end_ && IsDigit(*p_)) Fail("Invalid number (leading zero)", start);
  } else {
    // No leading zero here, so every digit is significant.
    const char* const digits = p_;
    for (; p_ != end_ && IsDigit(*p_); ++p_) mantissa = mantissa * 10 + static_cast<uint64_t>(*p_ - '0');
    significant = static_cast<int>(p_ - digits);
  }
  // The common case: a small integer, done.
  if (significant <= 9 && (p_ == end_ || (*p_ != '.' && *p_ != 'e' && *p_ != 'E'))) {
    const auto value = static_cast<int32_t>(mantissa);
    return Make<JInt>(negative ? -value : value);
  }
  bool isDouble = false;
  int exponent = 0;
  if (p_ != end_ && *p_ == '.') {
    isDouble = true;
    ++p_;
    if (p_ == end_) FailUnexpected();
    if (!IsDigit(*p_)) Fail("Invalid number", start);
    for (; p_ != end_ && IsDigit(*p_); ++p_) {
      addDigit(*p_);
      --exponent;
    }
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    isDouble = true;
    ++p_;
    bool negativeExponent = false;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
    if (p_ == end_) FailUnexpected();
    if (!IsDigit(*p_)) Fail("Invalid number", start);
    int written = 0;
    for (; p_ != end_ && IsDigit(*p_); ++p_) written = written < 100000 ? written * 10 + (*p_ - '0') : written;
    exponent += negativeExponent ? -written : written;
  }
  if (isDouble) {
    // Up to 15 digits and powers of ten up to 22 are exact in a double, so one multiplication or division
    // rounds correctly; everything else goes through the full conversion.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value;
    if (significant <= 15 && exponent >= -22 && exponent <= 22) {
      value = static_cast<double>(mantissa);
      value = exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
      if (negative) value = -value;
    } else {
      const auto result = std::from_chars(start, p_, value);
      if (result.ec != std::errc() || result.ptr != p_) Fail("Number out of range", start);
    }
    return Make<JDouble>(value);
  }
  constexpr uint64_t kInt64Max = static_cast<uint64_t>(INT64_MAX);
  if (significant > 19 || mantissa > kInt64Max + (negative ? 1 : 0)) Fail("Integer out of 64-bit range", start);
  // Unsigned negation is defined, and so is the conversion back to signed.
  const auto value = static_cast<int64_t>(negative ? 0 - mantissa : mantissa);
  if (value >= INT32_MIN && value <= INT32_MAX) return Make<JInt>(static_cast<int32_t>(value));
  return Make<JLong>(value);
}

// [Strings] ----------------------------------------------------------------------------------------------------

std::string_view JsonReader::ReadText() {
  const char quote = *p_++;
  const char* const start = p_;
  // Most strings hold no escape: they are read straight out of the text.
  for (;;) {
    p_ = FindStringStop(p_, end_);
    if (p_ == end_) Fail("Unexpected end of JSON text", end_);
    const char c = *p_;
    if (c == quote) return std::string_view(start, static_cast<size_t>(p_++ - start));
    if (c == '\\') break;
    if (c != '"' && c != '\'') Fail("Control character in string", p_);
    ++p_;  // the other quote character is plain text here
  }
  scratch_.assign(start, static_cast<size_t>(p_ - start));
  ReadStringRest(quote, scratch_);
  return scratch_;
}

void JsonReader::ReadStringRest(char quote, std::string& out) {
  const char* run = p_;
  for (;;) {
    p_ = FindStringStop(p_, end_);
    if (p_ == end_) Fail("Unexpected end of JSON text", end_);
    const char c = *p_;
    if (c == quote) {
      out.append(run, static_cast<size_t>(p_ - run));
      ++p_;
      return;
    }
    if (c == '\\') {
      out.append(run, static_cast<size_t>(p_ - run));
      ReadEscape(out);
      run = p_;
    } else if (c == '"' || c == '\'') {
      ++p_;  // the other quote character is plain text here
    } else {
      Fail("Control character in string", p_);
    }
  }
}

// Starts on the backslash and leaves p_ behind the whole escape, including the second half of a
// surrogate pair. The backslash position is kept for error messages.
void JsonReader::ReadEscape(std::string& out) {
  const char* const at = p_;
  ++p_;
  if (p_ == end_) Fail("Unexpected end of JSON text", end_);
  const char c = *p_++;
  switch (c) {
    case '"':
    case '\'':
    case '\\':
    case '/': out.push_back(c); return;
    case 'b': out.push_back('\b'); return;
    case 'f': out.push_back('\f'); return;
    case 'n': out.push_back('\n'); return;
    case 'r': out.push_back('\r'); return;
    case 't': out.push_back('\t'); return;
    case 'u': break;
    default: Fail("Invalid escape sequence", at);
  }
  uint32_t code = ReadHex4();
  // A low half is valid only after a high half, and the branch below consumes that one itself, so
  // one met here has no partner.
  if (code >= 0xDC00 && code <= 0xDFFF) Fail("Lone low surrogate in \\u escape", at);
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("Lone high surrogate in \\u escape", at);
    p_ += 2;
    const uint32_t low = ReadHex4();
    if (low < 0xDC00 || low > 0xDFFF) Fail("Lone high surrogate in \\u escape", at);
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, code);
}

uint32_t JsonReader::ReadHex4() {
  // Checking the length once lets the loop read four bytes without testing for the end.
  if (end_ - p_ < 4) Fail("Unexpected end of JSON text", end_);
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = *p_;
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      Fail("Invalid \\u escape", p_);
    }
    // The first digit ends up highest: 00E9 yields 0xE9.
    code = (code << 4) | digit;
    ++p_;
  }
  return code;
}

}  // namespace Kestrune::Plugin::Json
