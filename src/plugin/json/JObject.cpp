/*
 * Keeps members in a list addressed by position, with a stack of freed positions and, once the
 * object has grown enough, a hash table from name to position. Lookups go through Find, and single
 * additions through Store, which replaces a member in place, reuses a freed position or appends,
 * and then updates the table. Parsed members arrive in bulk through Adopt. Removal leaves the
 * other members where they are, so the positions held in the table stay valid.
 */
#include "plugin/json/JObject.h"

#include <algorithm>
#include <charconv>

#include "plugin/json/JArray.h"
#include "plugin/json/JValue.h"
#include "plugin/json/JsonReader.h"
#include "plugin/json/JsonWriter.h"
#include "plugin/json/TokenPool.h"

namespace Kestrune::Plugin::Json {

namespace {

// The cast to unsigned char gives the same hash whether or not char is signed; the multiplication
// wraps at 32 bits by design of the type.
uint32_t HashName(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a: member names are short
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Packs the length, capped at 255, into the top byte and the first seven characters below it: "id"
// gives 0x0200000000006469. Different keys prove different names, but equal keys prove nothing for
// names longer than seven characters, so the caller must then compare the names.
uint64_t NameKey(std::string_view name) {
  uint64_t key = static_cast<uint64_t>(name.size() < 255 ? name.size() : 255) << 56;
  const size_t head = name.size() < 7 ? name.size() : 7;
  for (size_t i = 0; i < head; ++i) key |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
  return key;
}

std::string DecimalName(int32_t index) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  // to_chars writes no terminator, hence the string is built from the end pointer.
  char buffer[12];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, index);
  return std::string(buffer, result.ptr);
}

}  // namespace

JObject::~JObject() {
  // Releasing the members touches every one of them, spread over memory in a large tree: ask for them ahead.
  for (const auto& member : members_) __builtin_prefetch(member.token.get());
}

JObjectPtr JObject::Parse(std::string_view text) {
  auto token = JToken::Parse(text);
  return token && token->IsObject() ? std::static_pointer_cast<JObject>(token) : nullptr;
}

JObjectPtr JObject::OptParse(std::string_view text) {
  auto object = OptParse(text, nullptr);
  return object ? object : detail::MakeToken<JObject>();
}

JObjectPtr JObject::OptParse(std::string_view text, JObjectPtr def) noexcept {
  try {
    auto object = Parse(text);
    return object ? object : def;
  } catch (const std::exception&) {
    return def;
  }
}

JTokenPtr JObject::operator[](std::string_view name) const {
  const uint32_t position = Find(name);
  if (position != kNotFound) return members_[position].token;
  // The JNone is not stored: reading an unknown name leaves the object unchanged.
  return detail::MakeToken<JNone>(std::string(name));
}

JTokenPtr JObject::operator[](int32_t index) const { return (*this)[DecimalName(index)]; }

void JObject::Set(std::string_view name, JTokenPtr token) {
  Store(std::string(name), token ? std::move(token) : detail::MakeToken<JNull>());
}

void JObject::Set(int32_t index, JTokenPtr token) { Set(DecimalName(index), std::move(token)); }

bool JObject::Remove(std::string_view name) {
  const uint32_t position = Find(name);
  if (position == kNotFound) return false;
  // Must come before the member is blanked, because IndexErase hashes its name to find the slot.
  if (!index_.empty()) IndexErase(position);
  members_[position] = Member{};
  freed_.push_back(position);
  return true;
}

// The three lists describe each other, so they are emptied together. With the table gone, Find is
// back to searching linearly.
void JObject::Clear() {
  members_.clear();
  freed_.clear();
  index_.clear();
}

int32_t JObject::Count() const { return static_cast<int32_t>(members_.size() - freed_.size()); }

std::vector<std::string> JObject::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(members_.size() - freed_.size());
  for (const auto& member : members_)
    if (member.token) keys.push_back(member.name);
  return keys;
}

JObjectPtr JObject::Copy() const {
  auto copy = detail::MakeToken<JObject>();
  // Freed positions are not carried over, so the copy has no gaps.
  copy->members_.reserve(members_.size() - freed_.size());
  // Under the name of the member, not the token's own name: a shared token may have been renamed elsewhere.
  for (const auto& member : members_)
    if (member.token) copy->Store(std::string(member.name), member.token->Copy());
  return copy;
}

JObjectPtr JObject::Merge(const JObjectPtr& other) {
  if (!other || other.get() == this) return Self<JObject>();
  // By position and with copies of name and token: merging may grow this object while we walk the other.
  for (size_t i = 0; i < other->members_.size(); ++i) {
    const JTokenPtr incoming = other->members_[i].token;
    if (!incoming) continue;
    const std::string name = other->members_[i].name;
    const uint32_t position = Find(name);
    // Null when this object lacks the name; the member is then added as a copy, like one whose
    // kind does not match.
    const JTokenPtr current = position != kNotFound ? members_[position].token : nullptr;
    if (current && current->IsObject() && incoming->IsObject()) {
      std::static_pointer_cast<JObject>(current)->Merge(std::static_pointer_cast<JObject>(incoming));
    } else if (current && current->IsArray() && incoming->IsArray()) {
      std::static_pointer_cast<JArray>(current)->Merge(std::static_pointer_cast<JArray>(incoming));
    } else {
      Store(std::string(name), incoming->Copy());
    }
  }
  return Self<JObject>();
}

void JObject::Write(JsonWriter& writer) const {
  writer.BeginObject();
  size_t nameWidth = 0;
  if (writer.Indented()) {
    for (const auto& member : members_)
      if (member.token) nameWidth = std::max(nameWidth, QuotedLength(member.name));
  }
  bool first = true;
  for (const auto& member : members_) {
    if (!member.token) continue;
    writer.Member(member.name, first, nameWidth);
    first = false;
    member.token->Write(writer);
  }
  writer.EndObject(first);
}

uint32_t JObject::Find(std::string_view name) const {
  if (index_.empty()) {
    for (size_t i = 0; i < members_.size(); ++i) {
      const auto& member = members_[i];
      // A freed position has an empty name, so without the token test a search for "" would find
      // it.
      if (member.token && member.name == name) return static_cast<uint32_t>(i);
    }
    return kNotFound;
  }
  const size_t mask = index_.size() - 1;
  // Probing stops at an empty slot, and there is one because the table is kept at most half full.
  // Freed positions need no test here, since Remove takes them out of the table.
  for (size_t slot = HashName(name) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    const uint32_t position = index_[slot] - 1;
    if (members_[position].name == name) return position;
  }
  return kNotFound;
}

// The token must not be null. It is named first, while both name and token are still in place;
// further down they are moved away.
void JObject::Store(std::string&& name, JTokenPtr&& token) {
  token->SetName(name);
  const uint32_t found = Find(name);
  if (found != kNotFound) {
    members_[found].token = std::move(token);
    return;
  }
  uint32_t position;
  if (!freed_.empty()) {
    position = freed_.back();
    freed_.pop_back();
    members_[position].name = std::move(name);
    members_[position].token = std::move(token);
  } else {
    // Most objects of a save hold a handful of members: skip the 1-2-4 growth steps.
    if (members_.capacity() == 0) members_.reserve(4);
    position = static_cast<uint32_t>(members_.size());
    members_.emplace_back(std::move(name), std::move(token));
  }
  // Comes last because it counts the new member and hashes the name from its stored position.
  IndexInsert(position);
}

void JObject::Adopt(ReadMember* first, ReadMember* last) {
  const auto count = static_cast<size_t>(last - first);
  bool unique = true;
  if (count < kIndexedFrom) {
    // Length and first bytes tell most names apart without comparing them whole.
    uint64_t keys[kIndexedFrom];
    for (size_t i = 0; i < count; ++i) keys[i] = NameKey(first[i].name);
    // With at most 8 names this is no more than 28 key comparisons.
    for (size_t i = 1; i < count && unique; ++i)
      for (size_t j = 0; j < i && unique; ++j) unique = keys[i] != keys[j] || first[i].name != first[j].name;
  }
  if (unique) {
    members_.reserve(count);
    // Unlike Store, this path does not call SetName, so the tokens keep the names they arrive
    // with.
    for (ReadMember* m = first; m != last; ++m) members_.emplace_back(m->name, std::move(m->token));
    if (count < kIndexedFrom || RebuildIndex(count)) return;
    // A name came twice (hardly ever in a document): start again member by member.
    for (size_t i = 0; i < count; ++i) first[i].token = std::move(members_[i].token);
    Clear();
  }
  // Store lets the last of several equal names win at the place of the first: a=1, b=2, a=3 ends
  // as a=3, b=2.
  for (ReadMember* m = first; m != last; ++m) Store(std::string(m->name), std::move(m->token));
}

void JObject::IndexInsert(uint32_t position) {
  const size_t count = members_.size() - freed_.size();
  if (index_.empty() && count < kIndexedFrom) return;
  // Keeps the table at most half full. The 9th member builds 32 slots; the 17th needs 34 and so
  // doubles them to 64. The rebuild already covers the new member, which is in the list by now.
  if (count * 2 > index_.size()) {
    RebuildIndex(count);
    return;
  }
  const size_t mask = index_.size() - 1;
  size_t slot = HashName(members_[position].name) & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  index_[slot] = position + 1;
}

void JObject::IndexErase(uint32_t position) {
  const size_t mask = index_.size() - 1;
  size_t hole = HashName(members_[position].name) & mask;
  while (index_[hole] != position + 1) hole = (hole + 1) & mask;
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  for (size_t next = (hole + 1) & mask; index_[next] != 0; next = (next + 1) & mask) {
    const size_t home = HashName(members_[index_[next] - 1].name) & mask;
    // An entry stays when its home lies after the hole and up to its own slot, counted around the
    // end of the table. With the hole at 30 and an entry in slot 1, home 31 stays, while home 30
    // moves into the hole, since a search from 30 would stop there.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    index_[hole] = index_[next];
    hole = next;
  }
  index_[hole] = 0;
}

bool JObject::RebuildIndex(size_t count) {
  size_t size = 32;
  while (size < count * 2) size *= 2;
  index_.assign(size, 0);
  const size_t mask = size - 1;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i].token) continue;
    size_t slot = HashName(members_[i].name) & mask;
    // Equal names start at the same slot, so the second one meets the first while probing.
    // Returning false leaves the table half filled, which is why Adopt clears everything before it
    // starts again.
    for (; index_[slot] != 0; slot = (slot + 1) & mask)
      if (members_[index_[slot] - 1].name == members_[i].name) return false;
    index_[slot] = static_cast<uint32_t>(i + 1);
  }
  return true;
}

}  // namespace Kestrune::Plugin::Json
