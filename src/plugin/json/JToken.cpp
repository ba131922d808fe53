// Sections: [Parse] [From and Create] [Text] [Navigation] [Accessor defaults]
#include "plugin/json/JToken.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/Format.h"
#include "plugin/json/JArray.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JValue.h"
#include "plugin/json/JsonReader.h"
#include "plugin/json/JsonWriter.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

// [Parse] ------------------------------------------------------------------------------------------------------

JTokenPtr JToken::Parse(std::string_view text) { return JsonReader::Read(text); }

JTokenPtr JToken::ParseWhole(std::string_view text) { return JsonReader::ReadWhole(text); }

// Answers def when the reader yields no token as well as when it throws, so callers cannot tell
// the two apart.
JTokenPtr JToken::OptParse(std::string_view text, JTokenPtr def) noexcept {
  try {
    auto token = Parse(text);
    return token ? token : def;
  } catch (const std::exception&) {
    return def;
  }
}

// [From and Create] --------------------------------------------------------------------------------------------

JTokenPtr JToken::From(bool value) { return detail::MakeToken<JBool>(value); }
JTokenPtr JToken::From(int32_t value) { return detail::MakeToken<JInt>(value); }
JTokenPtr JToken::From(int64_t value) { return detail::MakeToken<JLong>(value); }
JTokenPtr JToken::From(float value) { return detail::MakeToken<JFloat>(value); }
JTokenPtr JToken::From(double value) { return detail::MakeToken<JDouble>(value); }

// A null pointer must be caught before std::string is built from it, which would be undefined. An
// empty text is not null and becomes a JString.
JTokenPtr JToken::From(const char* value) {
  if (value == nullptr) return detail::MakeToken<JNull>();
  return detail::MakeToken<JString>(std::string(value));
}

// Copies the characters, so the token does not depend on the buffer behind the view.
JTokenPtr JToken::From(std::string_view value) { return detail::MakeToken<JString>(std::string(value)); }
JTokenPtr JToken::From(std::string value) { return detail::MakeToken<JString>(std::move(value)); }

JTokenPtr JToken::From(const std::optional<std::string>& value) {
  if (!value) return detail::MakeToken<JNull>();
  return detail::MakeToken<JString>(value);
}

namespace {

// The dereferenced value has the plain type T, so the call picks the overload for T and not the
// optional one again: an optional int32_t of 5 becomes a JInt, an empty one a JNull.
template <typename T>
JTokenPtr FromOptional(const std::optional<T>& value) {
  if (!value) return detail::MakeToken<JNull>();
  return JToken::From(*value);
}

}  // namespace

JTokenPtr JToken::From(std::optional<bool> value) { return FromOptional(value); }
JTokenPtr JToken::From(std::optional<int32_t> value) { return FromOptional(value); }
JTokenPtr JToken::From(std::optional<int64_t> value) { return FromOptional(value); }
JTokenPtr JToken::From(std::optional<float> value) { return FromOptional(value); }
JTokenPtr JToken::From(std::optional<double> value) { return FromOptional(value); }
JTokenPtr JToken::From(std::nullptr_t) { return detail::MakeToken<JNull>(); }
// Hands back the very token it was given, not a copy; a null pointer becomes a JNull, so the
// result can be dereferenced.
JTokenPtr JToken::From(JTokenPtr token) { return token ? token : detail::MakeToken<JNull>(); }

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer releases it with std::free.
  // When demangling fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The pointer form of any_cast answers null on a mismatch instead of throwing, which lets Create
// try one type after another. It matches the exact type only, with no conversion.
template <typename T>
const T* AnyAs(const std::any& value) {
  return std::any_cast<T>(&value);
}

// A token held in the box under one of the pointer types of the family.
template <typename T>
bool TakeToken(const std::any& value, JTokenPtr& token) {
  // Answers true even when the box holds a null pointer of this type; token is then null, and
  // Create turns it into a JNull through From.
  const auto* held = AnyAs<std::shared_ptr<T>>(value);
  if (held) token = *held;
  return held != nullptr;
}

// Touches array only when the box holds a vector of exactly this element type. An empty vector
// still counts as a match and gives an empty array.
template <typename T>
bool AddSequence(const std::any& value, JArrayPtr& array) {
  const auto* sequence = AnyAs<std::vector<T>>(value);
  if (!sequence) return false;
  array = detail::MakeToken<JArray>();
  for (const auto& element : *sequence) {
    if constexpr (std::is_same_v<T, std::any>) {
      // Boxed elements go back through Create, so nested vectors become nested arrays, and one
      // element of an unsupported type makes the whole conversion throw.
      array->Add(JToken::Create(element));
    } else {
      // The cast matters for std::vector<bool>, whose elements can be proxy objects: it gives From
      // a real bool to choose its overload by.
      array->Add(JToken::From(static_cast<T>(element)));
    }
  }
  return true;
}

}  // namespace

// Tries the supported types in turn: nothing, tokens, text, numbers, then vectors. Because a match
// must be exact, an unlisted type such as short or a vector of JObjectPtr reaches the throw at the
// end.
JTokenPtr JToken::Create(const std::any& value) {
  if (!value.has_value() || AnyAs<std::nullptr_t>(value)) return detail::MakeToken<JNull>();
  JTokenPtr token;
  // any_cast does not follow inheritance: a box holding a shared_ptr<JInt> does not match
  // shared_ptr<JToken>, so each pointer type needs its own test.
  if (TakeToken<JToken>(value, token) || TakeToken<JObject>(value, token) || TakeToken<JArray>(value, token) ||
      TakeToken<JCollection>(value, token) || TakeToken<JValue>(value, token) || TakeToken<JString>(value, token) ||
      TakeToken<JBool>(value, token) || TakeToken<JInt>(value, token) || TakeToken<JLong>(value, token) ||
      TakeToken<JFloat>(value, token) || TakeToken<JDouble>(value, token) || TakeToken<JNull>(value, token) ||
      TakeToken<JNone>(value, token))
    return From(token);
  if (const auto* text = AnyAs<std::string>(value)) return From(*text);
  if (const auto* text = AnyAs<std::string_view>(value)) return From(*text);
  // A string literal put into a std::any is held as a const char*, so it is found here.
  if (const auto* text = AnyAs<const char*>(value)) return From(*text);
  if (const auto* text = AnyAs<std::optional<std::string>>(value)) return From(*text);
  if (const auto* flag = AnyAs<bool>(value)) return From(*flag);
  if (const auto* number = AnyAs<int32_t>(value)) return From(*number);
  if (const auto* number = AnyAs<float>(value)) return From(*number);
  if (const auto* number = AnyAs<int64_t>(value)) return From(*number);
  // int64_t is long on some platforms and long long on others, and the box tells those two types
  // apart even at equal size.
  if (const auto* number = AnyAs<long long>(value)) return From(static_cast<int64_t>(*number));
  if (const auto* number = AnyAs<double>(value)) return From(*number);
  JArrayPtr array;
  // The chain stops at the first match, which has filled array by then.
  if (AddSequence<std::any>(value, array) || AddSequence<JTokenPtr>(value, array) ||
      AddSequence<std::string>(value, array) || AddSequence<bool>(value, array) ||
      AddSequence<int32_t>(value, array) || AddSequence<int64_t>(value, array) || AddSequence<float>(value, array) ||
      AddSequence<double>(value, array))
    return array;
  throw JInvalidTypeException(Engine::Format("Can not cast from {0} to {1}!", TypeName(value.type()), "JToken"));
}

// [Text] -------------------------------------------------------------------------------------------------------

bool JToken::Equals(const JToken& other) const { return this == &other; }

// Hashes the address to agree with Equals, which compares identity. A type that overrides one has
// to override the other, or equal tokens could get different hashes.
size_t JToken::GetHashCode() const { return std::hash<const void*>{}(this); }

std::string JToken::ToString() const {
  std::string text;
  // The writer lives inside WriteTo, so it is gone, and its text complete, before the string is
  // returned.
  WriteTo(text);
  return text;
}

void JToken::WriteTo(std::string& out) const {
  JsonWriter writer(out, false);
  Write(writer);
}

std::string JToken::ToFormatString() const {
  std::string text;
  {
    JsonWriter writer(text, true);  // completes the text when it goes
    Write(writer);
  }
  // Returned only after the inner block has destroyed the writer; inside the block the end of the
  // text could still be missing.
  return text;
}

// [Navigation] -------------------------------------------------------------------------------------------------

void JToken::Fail(std::string_view operation) const { throw JInvalidTypeException(operation, type_, name_); }

// Defaults for tokens without children. Fail always throws, so no value is returned; JObject and
// JArray override all five of these functions.
JTokenPtr JToken::operator[](int32_t) const { Fail("Get[int]"); }
JTokenPtr JToken::operator[](std::string_view) const { Fail("Get[string]"); }
void JToken::Set(int32_t, JTokenPtr) { Fail("Set[int]"); }
void JToken::Set(std::string_view, JTokenPtr) { Fail("Set[string]"); }
int32_t JToken::Count() const { Fail("Count"); }

// Names the JNone after the whole path, whereas the collection version below names it after the
// single part that could not be followed.
JTokenPtr JToken::Get(std::string_view path) const { return detail::MakeToken<JNone>(std::string(path)); }

// Follows the path one part at a time: "a.0.b" takes member a, element 0 of that array, then its
// member b. An empty part, as in "a..b" or after a final dot, is looked up as the name "". A
// missing object member gives a JNone, but on an array a part that is no number or is out of range
// throws.
JTokenPtr JCollection::Get(std::string_view path) const {
  // Needs the collection to be owned by a shared_ptr already; otherwise shared_from_this throws
  // std::bad_weak_ptr.
  JTokenPtr current = Self<JCollection>();
  for (size_t start = 0;;) {
    const size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    // Reached when parts remain but the token has no children. If "a" is missing, "a.b" ends here
    // on the second pass with a JNone named "b".
    if (!current->IsObject() && !current->IsArray()) return detail::MakeToken<JNone>(std::string(part));
    current = (*current)[part];
    if (dot == std::string_view::npos) return current;
    start = dot + 1;
  }
}

// [Accessor defaults] ------------------------------------------------------------------------------------------

std::any JToken::AsValue() const { Fail("AsValue"); }
// The accessors come in three families with different defaults: the As functions throw through
// Fail, the Get functions answer an empty value, and the Opt functions hand back the caller's
// default. A token type overrides those it can answer.
bool JToken::AsBool() const { Fail("AsBool"); }
int32_t JToken::AsInt() const { Fail("AsInt"); }
int64_t JToken::AsLong() const { Fail("AsLong"); }
float JToken::AsFloat() const { Fail("AsFloat"); }
double JToken::AsDouble() const { Fail("AsDouble"); }
std::optional<std::string> JToken::AsString() const { Fail("AsString"); }
JCollectionPtr JToken::AsCollection() const { Fail("AsCollection"); }
JArrayPtr JToken::AsArray() const { Fail("AsArray"); }
JObjectPtr JToken::AsObject() const { Fail("AsObject"); }

std::any JToken::GetValue() const { return {}; }
std::optional<bool> JToken::GetBool() const { return std::nullopt; }
std::optional<int32_t> JToken::GetInt() const { return std::nullopt; }
std::optional<int64_t> JToken::GetLong() const { return std::nullopt; }
std::optional<float> JToken::GetFloat() const { return std::nullopt; }
std::optional<double> JToken::GetDouble() const { return std::nullopt; }
std::optional<std::string> JToken::GetString() const { return std::nullopt; }
// For collections the empty answer is a null pointer, so callers must test it before use.
JCollectionPtr JToken::GetCollection() const { return nullptr; }
JArrayPtr JToken::GetArray() const { return nullptr; }
JObjectPtr JToken::GetObject() const { return nullptr; }

std::any JToken::OptValue(std::any def) const { return def; }
bool JToken::OptBool(bool def) const { return def; }
int32_t JToken::OptInt(int32_t def) const { return def; }
int64_t JToken::OptLong(int64_t def) const { return def; }
float JToken::OptFloat(float def) const { return def; }
double JToken::OptDouble(double def) const { return def; }
std::optional<std::string> JToken::OptString(std::optional<std::string> def) const { return def; }
JCollectionPtr JToken::OptCollection(JCollectionPtr def) const { return def; }
JArrayPtr JToken::OptArray(JArrayPtr def) const { return def; }
JObjectPtr JToken::OptObject(JObjectPtr def) const { return def; }

// A null def becomes an absent default, and if the token has no text either, the result is an
// empty string.
std::string JToken::OptString(const char* def) const {
  return OptString(def ? std::optional<std::string>(def) : std::nullopt).value_or(std::string());
}

// Wrapping def in an optional selects the overridable overload; passing the string itself would
// call this same function without end.
std::string JToken::OptString(const std::string& def) const {
  return OptString(std::optional<std::string>(def)).value_or(std::string());
}

std::string JToken::OptString() const { return OptString(std::optional<std::string>()).value_or(std::string()); }

// The null default shows whether the token is a collection. If it is not, the caller gets a new
// empty array that belongs to no tree, so adding to it does not change this token. The array and
// object versions below work the same way.
JCollectionPtr JToken::OptCollection() const {
  auto collection = OptCollection(JCollectionPtr());
  return collection ? collection : detail::MakeToken<JArray>();
}

JArrayPtr JToken::OptArray() const {
  auto array = OptArray(JArrayPtr());
  return array ? array : detail::MakeToken<JArray>();
}

JObjectPtr JToken::OptObject() const {
  auto object = OptObject(JObjectPtr());
  return object ? object : detail::MakeToken<JObject>();
}

}  // namespace Kestrune::Plugin::Json
