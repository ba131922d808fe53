/*
 * Keeps an ordered list of shared token pointers and offers checked access by number or by decimal
 * text, along with copying, merging and writing. Access by text first becomes a number and then
 * goes through the integer overload, where CheckIndex guards the list. Set, Add and Insert swap a
 * null pointer for a JNull, and Copy, Merge and Write rely on that: they call the elements with no
 * null check.
 */
#include "plugin/json/JArray.h"

#include <algorithm>

#include "plugin/json/JObject.h"
#include "plugin/json/JValue.h"
#include "plugin/json/JsonWriter.h"
#include "plugin/json/LenientText.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

JArray::~JArray() {
  // As for objects: the elements of a large tree are far apart, so ask for them ahead.
  for (const auto& item : items_) __builtin_prefetch(item.get());
}

JArrayPtr JArray::Parse(std::string_view text) {
  auto token = JToken::Parse(text);
  return token && token->IsArray() ? std::static_pointer_cast<JArray>(token) : nullptr;
}

JArrayPtr JArray::OptParse(std::string_view text) {
  auto array = OptParse(text, nullptr);
  return array ? array : detail::MakeToken<JArray>();
}

JArrayPtr JArray::OptParse(std::string_view text, JArrayPtr def) noexcept {
  try {
    auto array = Parse(text);
    return array ? array : def;
  } catch (const std::exception&) {
    return def;
  }
}

// Compares as signed 64-bit values, so a negative index is not turned into a huge unsigned one.
// With 3 elements, 2 passes while -1 and 3 throw.
void JArray::CheckIndex(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(items_.size()))
    throw JIndexOutOfRangeException(index, static_cast<int64_t>(items_.size()), Name());
}

JTokenPtr JArray::operator[](int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)];
}

JTokenPtr JArray::operator[](std::string_view index) const {
  const auto number = ParseLenientInt32(index);
  // Fail always throws, so the number is read only when there is one.
  if (!number) Fail("Get[string]");
  return (*this)[*number];
}

void JArray::Set(int32_t index, JTokenPtr token) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)] = token ? std::move(token) : detail::MakeToken<JNull>();
}

void JArray::Set(std::string_view index, JTokenPtr token) {
  const auto number = ParseLenientInt32(index);
  if (!number) Fail("Set[string]");
  Set(*number, std::move(token));
}

void JArray::Add(JTokenPtr token) {
  if (items_.capacity() == 0) items_.reserve(4);
  items_.push_back(token ? std::move(token) : detail::MakeToken<JNull>());
}

void JArray::Insert(int32_t index, JTokenPtr token) {
  // An index equal to Count() skips the check because inserting there appends: with 3 elements, 3
  // is accepted and 4 throws.
  if (index != Count()) CheckIndex(index);
  items_.insert(items_.begin() + index, token ? std::move(token) : detail::MakeToken<JNull>());
}

bool JArray::Remove(const JTokenPtr& token) {
  const int32_t index = IndexOf(token);
  if (index < 0) return false;
  items_.erase(items_.begin() + index);
  return true;
}

void JArray::RemoveAt(int32_t index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

int32_t JArray::IndexOf(const JTokenPtr& token) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (TokensEqual(items_[i].get(), token.get())) return static_cast<int32_t>(i);
  return -1;
}

void JArray::CopyTo(std::span<JTokenPtr> destination, size_t start) const {
  // start is compared first because the subtraction is unsigned: with 4 places and start 5, 4 - 5
  // would wrap to a huge number and seem to fit.
  if (start > destination.size() || destination.size() - start < items_.size())
    throw JsonException("CopyTo: the destination is too small for the array");
  std::copy(items_.begin(), items_.end(), destination.begin() + static_cast<std::ptrdiff_t>(start));
}

JArrayPtr JArray::Copy() const {
  auto copy = detail::MakeToken<JArray>();
  copy->items_.reserve(items_.size());
  for (const auto& item : items_) copy->items_.push_back(item->Copy());
  return copy;
}

JArrayPtr JArray::Merge(const JArrayPtr& other) {
  if (!other || other.get() == this) return Self<JArray>();
  for (size_t i = 0; i < other->items_.size(); ++i) {
    const JTokenPtr incoming = other->items_[i];
    // Past the old end each pass appends one element, so the list grows in step with i. [1, 2, 3]
    // merged with [9] becomes [9, 2, 3].
    if (i >= items_.size()) {
      items_.push_back(incoming->Copy());
      continue;
    }
    const JTokenPtr current = items_[i];
    if (current->IsObject() && incoming->IsObject()) {
      std::static_pointer_cast<JObject>(current)->Merge(std::static_pointer_cast<JObject>(incoming));
    } else if (current->IsArray() && incoming->IsArray()) {
      std::static_pointer_cast<JArray>(current)->Merge(std::static_pointer_cast<JArray>(incoming));
    } else {
      // Stores a copy, so that the two arrays do not share the token afterwards.
      items_[i] = incoming->Copy();
    }
  }
  return Self<JArray>();
}

void JArray::Write(JsonWriter& writer) const {
  writer.BeginArray();
  bool first = true;
  for (const auto& item : items_) {
    writer.Element(first);
    first = false;
    item->Write(writer);
  }
  // first is still true here only when the array had no elements.
  writer.EndArray(first);
}

}  // namespace Kestrune::Plugin::Json
