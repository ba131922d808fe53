// Writes tokens as JSON text into one growing string: the compact form (what every stored JSON looks like)
// or the indented form for diagnostics. Also the number and string texts the scalars share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrune::Plugin::Json {

// Room a number text may need.
constexpr size_t kMaxNumberText = 32;

// Each writes at p (which must have room) and returns the end. Integers: decimal digits with a leading '-'.
char* WriteIntegerText(char* p, int64_t value);
// The general format with up to 15 (double) or 7 (float) significant digits (as JSON, more when that many
// would not read back as the same value): '.', capital E, explicit exponent
// sign and at least two exponent digits. As JSON, ".0" is added when there is neither '.' nor 'E' (3.0) and
// non-finite values are written as null; as plain text they read NaN, Infinity, -Infinity.
char* WriteDoubleText(char* p, double value, bool json);
char* WriteFloatText(char* p, float value, bool json);
// The string between double quotes, with \" \\ \b \t \n \f \r and \uXXXX (UTF-16, upper case) for everything
// else outside 32–126. UTF-8 is decoded; a byte that is not valid UTF-8 is written as \uFFFD.
// Needs room for QuotedRoom(text.size()): the longest escape, and 16 bytes it may scribble on past the end.
char* WriteQuotedText(char* p, std::string_view text);
constexpr size_t QuotedRoom(size_t length) { return 6 * length + 2 + 16; }
size_t QuotedLength(std::string_view text);

class JsonWriter {
 public:
  // Appends to out; the text is complete when the writer is destroyed.
  JsonWriter(std::string& out, bool indented) : out_(out), used_(out.size()), indented_(indented) {}
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  bool Indented() const { return indented_; }

  void WriteNull() { Put("null", 4); }
  void WriteBool(bool value) { value ? Put("true", 4) : Put("false", 5); }
  void WriteInteger(int64_t value) { Commit(WriteIntegerText(Room(kMaxNumberText), value)); }
  void WriteDouble(double value) { Commit(WriteDoubleText(Room(kMaxNumberText), value, true)); }
  void WriteFloat(float value) { Commit(WriteFloatText(Room(kMaxNumberText), value, true)); }
  void WriteString(std::string_view text) { Commit(WriteQuotedText(Room(QuotedRoom(text.size())), text)); }

  void BeginObject() { Open('{'); }
  // nameWidth: the longest QuotedLength among the object's names, to align the colons (indented form only).
  void Member(std::string_view name, bool first, size_t nameWidth) {
    if (indented_) {
      IndentedMember(name, first, nameWidth);
      return;
    }
    char* p = Room(QuotedRoom(name.size()) + 2);
    if (!first) *p++ = ',';
    p = WriteQuotedText(p, name);
    *p++ = ':';
    Commit(p);
  }
  void EndObject(bool empty) { Close('}', empty); }
  void BeginArray() { Open('['); }
  void Element(bool first) {
    if (!first) Put(",", 1);
    if (indented_) NewLine();
  }
  void EndArray(bool empty) { Close(']', empty); }

 private:
  // The string is used as a buffer beyond used_ and cut to size at the end, so small writes cost a store.
  char* Room(size_t count) {
    if (out_.size() - used_ < count) Grow(count);
    return out_.data() + used_;
  }
  void Commit(char* end) { used_ = static_cast<size_t>(end - out_.data()); }
  void Grow(size_t count);
  void Put(const char* text, size_t length) {
    char* p = Room(length);
    for (size_t i = 0; i < length; ++i) p[i] = text[i];
    used_ += length;
  }
  void Open(char bracket) {
    Put(&bracket, 1);
    ++depth_;
  }
  void Close(char bracket, bool empty) {
    --depth_;
    if (indented_ && !empty) NewLine();
    Put(&bracket, 1);
  }
  void NewLine();
  void IndentedMember(std::string_view name, bool first, size_t nameWidth);

  std::string& out_;
  size_t used_;
  bool indented_;
  size_t depth_ = 0;
};

}  // namespace Kestrune::Plugin::Json
