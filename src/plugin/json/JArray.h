// A JSON array: an ordered list of tokens. Indexing outside 0 … Count-1 throws JIndexOutOfRangeException;
// elements keep whatever name they had.
#pragma once

#include <any>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "plugin/json/JCollection.h"
#include "plugin/json/TokenArena.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

// A sequence of values for JArray; a string is one value, not a sequence of characters.
template <typename R>
concept JSequence = std::ranges::input_range<R> && !std::is_convertible_v<const R&, std::string_view>;

class JArray final : public JCollection {
 public:
  JArray() : JCollection(JType::Array) {}
  // An array read from text, with its list in the document's arena.
  explicit JArray(detail::InArena in) : JCollection(JType::Array), items_(detail::ListAllocator<JTokenPtr>(in.arena)) {}

  ~JArray() override;

  // The parsed token when it is an array, else null; malformed text throws JsonException.
  static JArrayPtr Parse(std::string_view text);
  // The parsed array, or a new empty array on any failure or when the text is not an array.
  static JArrayPtr OptParse(std::string_view text);
  static JArrayPtr OptParse(std::string_view text, JArrayPtr def) noexcept;

  // An array of the values of a sequence, each made a token by JToken::From (std::any by JToken::Create).
  template <JSequence R>
  static JArrayPtr From(const R& values) {
    auto array = detail::MakeToken<JArray>();
    array->AddRange(values);
    return array;
  }
  // The same with every value mapped by func first (func answers a token or a value JToken::From takes).
  template <JSequence R, typename F>
  static JArrayPtr From(const R& values, F&& func) {
    auto array = detail::MakeToken<JArray>();
    for (const auto& value : values) array->Add(func(value));
    return array;
  }

  JTokenPtr operator[](int32_t index) const override;
  // A decimal index in text acts as the integer index; any other text throws JInvalidTypeException.
  JTokenPtr operator[](std::string_view index) const override;
  using JToken::Set;
  void Set(int32_t index, JTokenPtr token) override;  // an absent token is stored as a new JNull
  void Set(std::string_view index, JTokenPtr token) override;
  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }

  void Add(JTokenPtr token);  // an absent token is added as a new JNull
  template <JPlainValue T>
  void Add(T&& value) {
    Add(JToken::From(std::forward<T>(value)));
  }
  void Insert(int32_t index, JTokenPtr token);  // 0 ≤ index ≤ Count
  template <JPlainValue T>
  void Insert(int32_t index, T&& value) {
    Insert(index, JToken::From(std::forward<T>(value)));
  }
  template <JSequence R>
  void AddRange(const R& values) {
    if constexpr (std::ranges::sized_range<R>) items_.reserve(items_.size() + std::ranges::size(values));
    for (const auto& value : values) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::any>) {
        Add(JToken::Create(value));
      } else {
        Add(JToken::From(value));
      }
    }
  }
  bool Remove(const JTokenPtr& token);  // the first element equal to token
  void RemoveAt(int32_t index);
  void Clear() { items_.clear(); }
  int32_t IndexOf(const JTokenPtr& token) const;  // by token equality; -1 when absent
  bool Contains(const JTokenPtr& token) const { return IndexOf(token) >= 0; }
  // Copies the elements into destination from position start on; throws when they do not fit.
  void CopyTo(std::span<JTokenPtr> destination, size_t start = 0) const;
  JTokenPtr First() const { return items_.empty() ? nullptr : items_.front(); }
  JTokenPtr Last() const { return items_.empty() ? nullptr : items_.back(); }

  template <typename F>
  auto ToList(F&& func) const {
    std::vector<std::invoke_result_t<F&, const JTokenPtr&>> list;
    list.reserve(items_.size());
    for (const auto& item : items_) list.push_back(func(item));
    return list;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  JArrayPtr Copy() const;
  // Merges other into this array index by index (objects into objects, arrays into arrays, copies of
  // everything else; extra elements appended) and returns this array. Elements are never removed.
  JArrayPtr Merge(const JArrayPtr& other);

  JArrayPtr AsArray() const override { return Self<JArray>(); }
  JArrayPtr GetArray() const override { return Self<JArray>(); }
  using JToken::OptArray;
  JArrayPtr OptArray(JArrayPtr) const override { return Self<JArray>(); }

  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override { return Copy(); }
  size_t PositionCount() const override { return items_.size(); }
  const JTokenPtr& TokenAt(size_t position) const override { return items_[position]; }

 private:
  friend class JsonReader;

  void CheckIndex(int64_t index) const;

  std::vector<JTokenPtr, detail::ListAllocator<JTokenPtr>> items_;
};

}  // namespace Kestrune::Plugin::Json
