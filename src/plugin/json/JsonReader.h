// Reads JSON text into tokens in one pass: standard JSON plus /* */ and // comments and single-quoted
// strings. Malformed text, and nesting deeper than kMaxDepth, throw JsonException with the byte position.
#pragma once

#include <forward_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/json/JObject.h"
#include "plugin/json/TokenArena.h"

namespace Kestrune::Plugin::Json {

class JsonReader {
 public:
  static constexpr int kMaxDepth = 512;

  // The first value of the text, or no token when the text holds none; what follows it is not examined.
  static JTokenPtr Read(std::string_view text);
  // As Read, but the value must be the whole text: only white space and comments may follow it (a damaged
  // save that still begins with a value must not pass for the whole document).
  static JTokenPtr ReadWhole(std::string_view text);

 private:
  // The lists a reader fills and empties again, kept by the thread from one text to the next so that a small
  // text costs no allocation for them.
  struct Scratch {
    // Members and elements of the collections being read, nested ones above outer ones: a collection is
    // allocated once at its exact size when it is complete.
    std::vector<JObject::ReadMember> members;
    std::vector<JTokenPtr> items;
    std::string text;  // the latest string with escapes, decoded
    bool busy = false;
  };
  static thread_local Scratch tScratch;
  static Scratch& ClaimScratch(std::unique_ptr<Scratch>& own);

  explicit JsonReader(std::string_view text);
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  template <typename T, typename... Args>
  std::shared_ptr<T> Make(Args&&... args) {
    return std::allocate_shared<T>(detail::ArenaAllocator<T>(arena_), std::forward<Args>(args)...);
  }

  JTokenPtr ReadValue();
  JTokenPtr ReadObject();
  JTokenPtr ReadArray();
  JTokenPtr ReadNumber();
  JTokenPtr ReadLiteral(std::string_view word);
  // The text of the string at p_: a view into the JSON text, or into scratch_ when it holds escapes.
  std::string_view ReadText();
  void ReadStringRest(char quote, std::string& out);  // from p_ on, appending to out
  void ReadEscape(std::string& out);
  uint32_t ReadHex4();
  void SkipSpace() {
    if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ' && *p_ != '/') return;
    SkipSpaceAndComments();
  }
  void SkipSpaceAndComments();
  void Enter();

  [[noreturn]] void Fail(std::string_view what, const char* at) const;
  [[noreturn]] void FailUnexpected() const;

  const char* begin_;
  const char* p_;
  const char* end_;
  detail::TokenArena* arena_;
  int depth_ = 0;
  std::unique_ptr<Scratch> ownScratch_;  // only when the thread's own is taken
  Scratch& lists_;
  std::vector<JObject::ReadMember>& members_;
  std::vector<JTokenPtr>& items_;
  std::string& scratch_;
  std::forward_list<std::string> decodedNames_;  // names with escapes, kept while their object is read
};

}  // namespace Kestrune::Plugin::Json
