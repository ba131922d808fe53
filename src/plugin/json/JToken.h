// The base of the JSON value model: every stored and exchanged piece of state is a tree of tokens.
// Strict accessors (As…) throw, optional ones (Get…) answer nothing, lenient ones (Opt…) fall back to the
// caller's default and never throw; a missing object member reads as a JNone.
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "plugin/json/JType.h"
#include "plugin/json/JsonException.h"

namespace Kestrune::Plugin::Json {

class JToken;
class JNone;
class JNull;
class JValue;
class JBool;
class JInt;
class JLong;
class JFloat;
class JDouble;
class JString;
class JCollection;
class JObject;
class JArray;
class JsonWriter;

using JTokenPtr = std::shared_ptr<JToken>;
using JNonePtr = std::shared_ptr<JNone>;
using JNullPtr = std::shared_ptr<JNull>;
using JValuePtr = std::shared_ptr<JValue>;
using JBoolPtr = std::shared_ptr<JBool>;
using JIntPtr = std::shared_ptr<JInt>;
using JLongPtr = std::shared_ptr<JLong>;
using JFloatPtr = std::shared_ptr<JFloat>;
using JDoublePtr = std::shared_ptr<JDouble>;
using JStringPtr = std::shared_ptr<JString>;
using JCollectionPtr = std::shared_ptr<JCollection>;
using JObjectPtr = std::shared_ptr<JObject>;
using JArrayPtr = std::shared_ptr<JArray>;

// A plain value (not already a token pointer) that the value setters turn into a token with JToken::From.
template <typename T>
concept JPlainValue = !std::is_convertible_v<T, JTokenPtr>;

class JToken {
 public:
  virtual ~JToken() = default;
  JToken(const JToken&) = delete;
  JToken& operator=(const JToken&) = delete;

  JType Type() const { return type_; }
  // The member name under which the token was last stored into an object; empty when it has none.
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_.assign(name); }

  bool Is(JType type) const { return type_ == type; }
  bool IsNone() const { return type_ == JType::None; }
  bool IsNull() const { return type_ == JType::Null; }
  bool IsBool() const { return type_ == JType::Bool; }
  bool IsNumber() const { return type_ == JType::Number; }
  bool IsString() const { return type_ == JType::String; }
  bool IsObject() const { return type_ == JType::Object; }
  bool IsArray() const { return type_ == JType::Array; }
  bool IsValid() const { return type_ > JType::Null; }
  bool IsValue() const { return type_ >= JType::Bool && type_ <= JType::String; }

  // Reads the first JSON value of the text (trailing text is not examined). No token for an empty text
  // (or only white space and comments); JsonException for malformed text.
  static JTokenPtr Parse(std::string_view text);
  // As Parse, but any failure, and a text without a token, yields def.
  static JTokenPtr OptParse(std::string_view text, JTokenPtr def = nullptr) noexcept;
  // As Parse, but anything but white space and comments after the value is malformed too.
  static JTokenPtr ParseWhole(std::string_view text);

  // The implicit conversions into tokens. An absent string or an empty optional becomes a JNull.
  static JTokenPtr From(bool value);
  static JTokenPtr From(int32_t value);
  static JTokenPtr From(int64_t value);
  static JTokenPtr From(float value);
  static JTokenPtr From(double value);
  static JTokenPtr From(const char* value);
  static JTokenPtr From(std::string_view value);
  static JTokenPtr From(std::string value);
  static JTokenPtr From(const std::optional<std::string>& value);
  static JTokenPtr From(std::optional<bool> value);
  static JTokenPtr From(std::optional<int32_t> value);
  static JTokenPtr From(std::optional<int64_t> value);
  static JTokenPtr From(std::optional<float> value);
  static JTokenPtr From(std::optional<double> value);
  static JTokenPtr From(std::nullptr_t);
  static JTokenPtr From(JTokenPtr token);

  // A boxed value of any kind: empty → JNull, a token → itself, string, bool, int32, float, int64, double
  // → their scalar, a std::vector of those (or of std::any, or of tokens) → a JArray. Anything else throws
  // JInvalidTypeException "Can not cast from {type} to JToken!".
  static JTokenPtr Create(const std::any& value);

  // Scalars by class and value, JNone with JNone, JNull with JNull, collections by identity.
  virtual bool Equals(const JToken& other) const;
  virtual size_t GetHashCode() const;
  // The compact text form; scalars override it with the plain text of their value.
  virtual std::string ToString() const;
  // The indented text form, for diagnostics.
  std::string ToFormatString() const;
  // Appends the compact text form to out.
  void WriteTo(std::string& out) const;

  virtual JTokenPtr operator[](int32_t index) const;
  virtual JTokenPtr operator[](std::string_view name) const;
  virtual void Set(int32_t index, JTokenPtr token);
  virtual void Set(std::string_view name, JTokenPtr token);
  template <JPlainValue T>
  void Set(int32_t index, T&& value) {
    Set(index, From(std::forward<T>(value)));
  }
  template <JPlainValue T>
  void Set(std::string_view name, T&& value) {
    Set(name, From(std::forward<T>(value)));
  }
  // Follows a dotted path of member names ("ModLevel.1001.UnLock") through collections.
  virtual JTokenPtr Get(std::string_view path) const;
  virtual int32_t Count() const;
  // A deep copy without name.
  JTokenPtr Copy() const { return CopyToken(); }

  virtual std::any AsValue() const;
  virtual bool AsBool() const;
  virtual int32_t AsInt() const;
  virtual int64_t AsLong() const;
  virtual float AsFloat() const;
  virtual double AsDouble() const;
  virtual std::optional<std::string> AsString() const;
  virtual JCollectionPtr AsCollection() const;
  virtual JArrayPtr AsArray() const;
  virtual JObjectPtr AsObject() const;

  virtual std::any GetValue() const;
  virtual std::optional<bool> GetBool() const;
  virtual std::optional<int32_t> GetInt() const;
  virtual std::optional<int64_t> GetLong() const;
  virtual std::optional<float> GetFloat() const;
  virtual std::optional<double> GetDouble() const;
  virtual std::optional<std::string> GetString() const;
  virtual JCollectionPtr GetCollection() const;
  virtual JArrayPtr GetArray() const;
  virtual JObjectPtr GetObject() const;

  virtual std::any OptValue(std::any def) const;
  virtual bool OptBool(bool def) const;
  virtual int32_t OptInt(int32_t def) const;
  virtual int64_t OptLong(int64_t def) const;
  virtual float OptFloat(float def) const;
  virtual double OptDouble(double def) const;
  virtual std::optional<std::string> OptString(std::optional<std::string> def) const;
  std::string OptString(const char* def) const;          // the string, def, or "" for a JString holding none
  std::string OptString(const std::string& def) const;   // the same
  std::string OptString() const;                         // the string or ""
  virtual JCollectionPtr OptCollection(JCollectionPtr def) const;
  JCollectionPtr OptCollection() const;                  // or a new empty JArray
  virtual JArrayPtr OptArray(JArrayPtr def) const;
  JArrayPtr OptArray() const;                            // or a new empty JArray
  virtual JObjectPtr OptObject(JObjectPtr def) const;
  JObjectPtr OptObject() const;                          // or a new empty JObject

  // Enumerations are stored as their integer value.
  template <typename E>
    requires std::is_enum_v<E>
  E AsEnum() const {
    return static_cast<E>(AsInt());
  }
  template <typename E>
    requires std::is_enum_v<E>
  std::optional<E> GetEnum() const {
    const auto value = GetInt();
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
  }
  template <typename E>
    requires std::is_enum_v<E>
  E OptEnum(E def) const {
    return static_cast<E>(OptInt(static_cast<int32_t>(def)));
  }

  virtual void Write(JsonWriter& writer) const = 0;

 protected:
  explicit JToken(JType type) : type_(type) {}
  JToken(JType type, std::string name) : name_(std::move(name)), type_(type) {}

  virtual JTokenPtr CopyToken() const = 0;
  [[noreturn]] void Fail(std::string_view operation) const;

 private:
  std::string name_;
  JType type_;
};

// Token equality with absent references: absent equals only absent, so a JNone is never equal to nullptr.
inline bool TokensEqual(const JToken* a, const JToken* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->Equals(*b);
}

// Replaces the pointer comparison of std::shared_ptr for tokens (more constrained, so chosen over it).
template <std::derived_from<JToken> A, std::derived_from<JToken> B>
bool operator==(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
  return TokensEqual(a.get(), b.get());
}

// For unordered containers of tokens (their default std::equal_to uses the equality above).
struct JTokenHash {
  size_t operator()(const JTokenPtr& token) const { return token ? token->GetHashCode() : 0; }
};

}  // namespace Kestrune::Plugin::Json
