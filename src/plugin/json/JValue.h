// The leaf tokens: JNone (a member that does not exist), JNull, and the scalars under JValue (JBool, the four
// number classes and JString). Scalars are immutable; the concrete class is part of the value, so JInt(1) and
// JLong(1) differ.
#pragma once

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "plugin/json/JToken.h"

namespace Kestrune::Plugin::Json {

namespace detail {
struct TextView {};
}  // namespace detail

class JNone final : public JToken {
 public:
  explicit JNone(std::string name = {}) : JToken(JType::None, std::move(name)) {}

  bool Equals(const JToken& other) const override { return other.IsNone(); }
  size_t GetHashCode() const override { return 0; }
  std::string ToString() const override { return "null"; }
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

class JNull final : public JToken {
 public:
  JNull() : JToken(JType::Null) {}

  bool Equals(const JToken& other) const override { return other.IsNull(); }
  size_t GetHashCode() const override { return 1; }
  std::string ToString() const override { return "null"; }
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

class JValue : public JToken {
 public:
  // The boxed value: bool, int32_t, int64_t, float, double or std::string (empty for a JString holding none).
  virtual std::any Value() const = 0;

  std::any AsValue() const override { return Value(); }
  std::any GetValue() const override { return Value(); }
  std::any OptValue(std::any) const override { return Value(); }

  // The implicit conversions with a JValue result: an absent string becomes a JString holding none.
  static JValuePtr From(bool value);
  static JValuePtr From(int32_t value);
  static JValuePtr From(int64_t value);
  static JValuePtr From(float value);
  static JValuePtr From(double value);
  static JValuePtr From(const char* value);
  static JValuePtr From(std::string_view value);
  static JValuePtr From(std::string value);
  static JValuePtr From(const std::optional<std::string>& value);

 protected:
  using JToken::JToken;
};

class JBool final : public JValue {
 public:
  explicit JBool(bool value) : JValue(JType::Bool), value_(value) {}

  std::any Value() const override { return value_; }
  bool Equals(const JToken& other) const override;
  size_t GetHashCode() const override { return value_ ? 1 : 0; }
  std::string ToString() const override { return value_ ? "True" : "False"; }
  void Write(JsonWriter& writer) const override;

  bool AsBool() const override { return value_; }
  std::optional<bool> GetBool() const override { return value_; }
  bool OptBool(bool) const override { return value_; }
  using JToken::OptString;
  std::optional<std::string> OptString(std::optional<std::string>) const override { return ToString(); }

 protected:
  JTokenPtr CopyToken() const override;

 private:
  bool value_;
};

namespace detail {

// The casts between number classes: fractions drop toward zero, 64 to 32 bits keeps the low bits. Floating
// values outside an integer's range saturate (NaN gives 0) instead of being undefined.
template <typename To, typename From>
To NumberCast(From value) {
  if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
    if (std::isnan(value)) return 0;
    constexpr From low = static_cast<From>(std::numeric_limits<To>::min());  // -2^n, exact
    if (value <= low) return std::numeric_limits<To>::min();
    if (value >= -low) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
  } else {
    return static_cast<To>(value);
  }
}

template <typename T>
bool NumberEqual(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else {
    return a == b;
  }
}

template <typename T>
size_t NumberHash(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (value == 0) return 0;  // 0 and -0 are equal
    if (std::isnan(value)) return 0x7ff8;
  }
  return std::hash<T>{}(value);
}

}  // namespace detail

// The shared behaviour of JInt, JLong, JFloat and JDouble: every numeric accessor answers with a cast.
template <typename T>
class JNumber : public JValue {
 public:
  std::any Value() const override { return value_; }
  bool Equals(const JToken& other) const override {
    const auto* number = dynamic_cast<const JNumber<T>*>(&other);
    return number != nullptr && detail::NumberEqual(value_, number->value_);
  }
  size_t GetHashCode() const override { return detail::NumberHash(value_); }

  int32_t AsInt() const override { return detail::NumberCast<int32_t>(value_); }
  int64_t AsLong() const override { return detail::NumberCast<int64_t>(value_); }
  float AsFloat() const override { return detail::NumberCast<float>(value_); }
  double AsDouble() const override { return detail::NumberCast<double>(value_); }
  std::optional<int32_t> GetInt() const override { return AsInt(); }
  std::optional<int64_t> GetLong() const override { return AsLong(); }
  std::optional<float> GetFloat() const override { return AsFloat(); }
  std::optional<double> GetDouble() const override { return AsDouble(); }
  int32_t OptInt(int32_t) const override { return AsInt(); }
  int64_t OptLong(int64_t) const override { return AsLong(); }
  float OptFloat(float) const override { return AsFloat(); }
  double OptDouble(double) const override { return AsDouble(); }
  using JToken::OptString;
  std::optional<std::string> OptString(std::optional<std::string>) const override { return ToString(); }

 protected:
  explicit JNumber(T value) : JValue(JType::Number), value_(value) {}

  T value_;
};

class JInt final : public JNumber<int32_t> {
 public:
  explicit JInt(int32_t value) : JNumber(value) {}
  std::string ToString() const override;
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

class JLong final : public JNumber<int64_t> {
 public:
  explicit JLong(int64_t value) : JNumber(value) {}
  std::string ToString() const override;
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

class JFloat final : public JNumber<float> {
 public:
  explicit JFloat(float value) : JNumber(value) {}
  std::string ToString() const override;
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

class JDouble final : public JNumber<double> {
 public:
  explicit JDouble(double value) : JNumber(value) {}
  std::string ToString() const override;
  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override;
};

// A string, or no string at all (written as null).
class JString final : public JValue {
 public:
  JString() : JValue(JType::String) {}
  explicit JString(std::optional<std::string> value) : JValue(JType::String), value_(std::move(value)) {}
  // A string made in place from text being read.
  JString(detail::TextView, std::string_view value) : JValue(JType::String), value_(std::in_place, value) {}

  std::any Value() const override;
  bool Equals(const JToken& other) const override;
  size_t GetHashCode() const override;
  std::string ToString() const override { return value_.value_or(std::string()); }
  void Write(JsonWriter& writer) const override;

  std::optional<std::string> AsString() const override { return value_; }
  std::optional<std::string> GetString() const override { return value_; }
  using JToken::OptString;
  std::optional<std::string> OptString(std::optional<std::string>) const override { return value_; }
  // Text read leniently: "true"/"false" in any case, decimal integers and decimals, white space around.
  bool OptBool(bool def) const override;
  int32_t OptInt(int32_t def) const override;
  int64_t OptLong(int64_t def) const override;
  float OptFloat(float def) const override;
  double OptDouble(double def) const override;

 protected:
  JTokenPtr CopyToken() const override;

 private:
  std::optional<std::string> value_;
};

}  // namespace Kestrune::Plugin::Json
