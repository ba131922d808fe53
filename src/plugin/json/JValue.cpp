/*
 * Writes, copies and compares the leaf tokens and reads strings leniently as other scalars.
 * JToken's public methods lead here: WriteTo and ToFormatString call Write, which hands the value
 * to a JsonWriter, and Copy calls CopyToken, which builds a token of the same class from the value
 * alone. Values are set in the constructor and not changed afterwards, so the methods here can be
 * called in any order.
 */
#include "plugin/json/JValue.h"

#include <functional>

#include "plugin/json/JsonWriter.h"
#include "plugin/json/LenientText.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

// A missing member is written just like a JNull, so the text no longer tells the two apart.
void JNone::Write(JsonWriter& writer) const { writer.WriteNull(); }
JTokenPtr JNone::CopyToken() const { return detail::MakeToken<JNone>(); }

void JNull::Write(JsonWriter& writer) const { writer.WriteNull(); }
JTokenPtr JNull::CopyToken() const { return detail::MakeToken<JNull>(); }

JValuePtr JValue::From(bool value) { return detail::MakeToken<JBool>(value); }
JValuePtr JValue::From(int32_t value) { return detail::MakeToken<JInt>(value); }
JValuePtr JValue::From(int64_t value) { return detail::MakeToken<JLong>(value); }
JValuePtr JValue::From(float value) { return detail::MakeToken<JFloat>(value); }
JValuePtr JValue::From(double value) { return detail::MakeToken<JDouble>(value); }

// An absent string stays a JString here, while JToken::From makes it a JNull. JNull does not
// derive from JValue and could not be returned as a JValuePtr.
JValuePtr JValue::From(const char* value) {
  return detail::MakeToken<JString>(value ? std::optional<std::string>(value) : std::nullopt);
}

JValuePtr JValue::From(std::string_view value) { return detail::MakeToken<JString>(std::string(value)); }
JValuePtr JValue::From(std::string value) { return detail::MakeToken<JString>(std::move(value)); }
JValuePtr JValue::From(const std::optional<std::string>& value) { return detail::MakeToken<JString>(value); }

bool JBool::Equals(const JToken& other) const {
  const auto* flag = dynamic_cast<const JBool*>(&other);
  return flag != nullptr && flag->value_ == value_;
}

// Uses the writer and not ToString, whose "True" and "False" are not JSON.
void JBool::Write(JsonWriter& writer) const { writer.WriteBool(value_); }
JTokenPtr JBool::CopyToken() const { return detail::MakeToken<JBool>(value_); }

std::string JInt::ToString() const {
  char text[kMaxNumberText];
  return std::string(text, WriteIntegerText(text, value_));
}
void JInt::Write(JsonWriter& writer) const { writer.WriteInteger(value_); }
JTokenPtr JInt::CopyToken() const { return detail::MakeToken<JInt>(value_); }

// The helper's result marks where the text ends, so the buffer needs no terminating zero. The
// longest value, -9223372036854775808, takes 20 characters, and kMaxNumberText must leave room for
// it.
std::string JLong::ToString() const {
  char text[kMaxNumberText];
  return std::string(text, WriteIntegerText(text, value_));
}
void JLong::Write(JsonWriter& writer) const { writer.WriteInteger(value_); }
JTokenPtr JLong::CopyToken() const { return detail::MakeToken<JLong>(value_); }

std::string JFloat::ToString() const {
  char text[kMaxNumberText];
  return std::string(text, WriteFloatText(text, value_, false));
}
void JFloat::Write(JsonWriter& writer) const { writer.WriteFloat(value_); }
JTokenPtr JFloat::CopyToken() const { return detail::MakeToken<JFloat>(value_); }

std::string JDouble::ToString() const {
  char text[kMaxNumberText];
  return std::string(text, WriteDoubleText(text, value_, false));
}
void JDouble::Write(JsonWriter& writer) const { writer.WriteDouble(value_); }
JTokenPtr JDouble::CopyToken() const { return detail::MakeToken<JDouble>(value_); }

std::any JString::Value() const { return value_ ? std::any(*value_) : std::any(); }

// Compares the optionals, so two strings holding none are equal, while none and "" differ.
bool JString::Equals(const JToken& other) const {
  const auto* text = dynamic_cast<const JString*>(&other);
  return text != nullptr && text->value_ == value_;
}

size_t JString::GetHashCode() const { return value_ ? std::hash<std::string>{}(*value_) : 0; }

void JString::Write(JsonWriter& writer) const {
  // Here none and "" stay distinct, although ToString gives an empty text for both.
  if (value_) {
    writer.WriteString(*value_);
  } else {
    writer.WriteNull();
  }
}

JTokenPtr JString::CopyToken() const { return detail::MakeToken<JString>(value_); }

bool JString::OptBool(bool def) const { return value_ ? ParseLenientBool(*value_).value_or(def) : def; }
// The default is used in two cases: no string is held, or its text cannot be read as a number.
// With def 7, "12" gives 12 and "abc" gives 7. GetInt is not overridden and still answers nothing
// for "12".
int32_t JString::OptInt(int32_t def) const { return value_ ? ParseLenientInt32(*value_).value_or(def) : def; }
int64_t JString::OptLong(int64_t def) const { return value_ ? ParseLenientInt64(*value_).value_or(def) : def; }
float JString::OptFloat(float def) const { return value_ ? ParseLenientFloat(*value_).value_or(def) : def; }
double JString::OptDouble(double def) const { return value_ ? ParseLenientDouble(*value_).value_or(def) : def; }

}  // namespace Kestrune::Plugin::Json
