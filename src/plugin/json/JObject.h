// A JSON object: members by name, enumerated and written in insertion order. Replacing a member keeps its
// position; removing one frees its position and the next new member takes the most recently freed one, so
// removing a name and adding it again leaves the order unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/json/IToJson.h"
#include "plugin/json/JCollection.h"
#include "plugin/json/TokenArena.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

class JObject final : public JCollection, public IToJson {
 public:
  JObject() : JCollection(JType::Object) {}
  // An object read from text, with its lists in the document's arena.
  explicit JObject(detail::InArena in)
      : JCollection(JType::Object),
        members_(detail::ListAllocator<Member>(in.arena)),
        index_(detail::ListAllocator<uint32_t>(in.arena)) {}

  ~JObject() override;

  // The parsed token when it is an object, else null; malformed text throws JsonException.
  static JObjectPtr Parse(std::string_view text);
  // The parsed object, or a new empty object on any failure or when the text is not an object.
  static JObjectPtr OptParse(std::string_view text);
  static JObjectPtr OptParse(std::string_view text, JObjectPtr def) noexcept;

  // The member, or a new JNone named `name` when there is none.
  JTokenPtr operator[](std::string_view name) const override;
  JTokenPtr operator[](int32_t index) const override;  // the member named by the decimal text of index
  // Stores that very token (an absent one as a new JNull) and names it after the member.
  using JToken::Set;
  void Set(std::string_view name, JTokenPtr token) override;
  void Set(int32_t index, JTokenPtr token) override;
  void Add(std::string_view name, JTokenPtr token) { Set(name, std::move(token)); }
  template <JPlainValue T>
  void Add(std::string_view name, T&& value) {
    Set(name, JToken::From(std::forward<T>(value)));
  }
  bool Remove(std::string_view name);
  void Clear();
  int32_t Count() const override;
  std::vector<std::string> Keys() const;  // in member order

  JObjectPtr Copy() const;
  // Merges other into this object (objects into objects, arrays into arrays, copies of everything else)
  // and returns this object.
  JObjectPtr Merge(const JObjectPtr& other);
  JObjectPtr ToJson() override { return Self<JObject>(); }

  JObjectPtr AsObject() const override { return Self<JObject>(); }
  JObjectPtr GetObject() const override { return Self<JObject>(); }
  using JToken::OptObject;
  JObjectPtr OptObject(JObjectPtr) const override { return Self<JObject>(); }

  void Write(JsonWriter& writer) const override;

 protected:
  JTokenPtr CopyToken() const override { return Copy(); }
  size_t PositionCount() const override { return members_.size(); }
  const JTokenPtr& TokenAt(size_t position) const override { return members_[position].token; }

 private:
  friend class JsonReader;

  struct Member {
    Member() = default;
    Member(std::string name, JTokenPtr token) : name(std::move(name)), token(std::move(token)) {}
    // Builds the name in place, with no second copy of it.
    Member(std::string_view name, JTokenPtr token) : name(name), token(std::move(token)) {}

    std::string name;
    JTokenPtr token;  // null at a freed position
  };
  // A member as the reader collects it: its name is a view into the text being read.
  struct ReadMember {
    std::string_view name;
    JTokenPtr token;
  };
  static constexpr uint32_t kNotFound = UINT32_MAX;
  // Small objects are searched linearly; from this many members on, a hash index is kept.
  static constexpr size_t kIndexedFrom = 9;

  uint32_t Find(std::string_view name) const;
  void Store(std::string&& name, JTokenPtr&& token);
  // Takes the members the reader collected, in text order, into this empty object.
  void Adopt(ReadMember* first, ReadMember* last);
  void IndexInsert(uint32_t position);
  void IndexErase(uint32_t position);
  bool RebuildIndex(size_t count);  // sized for count members; false when two members share a name

  std::vector<Member, detail::ListAllocator<Member>> members_;
  std::vector<uint32_t> freed_;  // most recently freed last
  std::vector<uint32_t, detail::ListAllocator<uint32_t>> index_;  // open addressing: position + 1, 0 = empty slot; size a power of two
};

}  // namespace Kestrune::Plugin::Json
