// JObject: lookups that never fail, member order with freed positions, shared tokens, paths, merge, OptParse.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "plugin/json/JsonTestUtil.h"

namespace Kestrune::Plugin::Json {
namespace {

using Test::ErrorOf;

// Checks JSON objects from parsing and lookup through ordering, merging and copying, mostly by
// comparing compact text, which shows values and member order at once. The helper turns the null
// that JObject::Parse gives for a non-object into an exception, so a wrong fixture fails its test
// instead of being dereferenced. Several cases depend on a token holding its own name while the
// object keeps a separate member name. Others depend on removed members leaving positions that
// later additions fill.
JObjectPtr ObjectOf(std::string_view text) {
  auto object = JObject::Parse(text);
  if (!object) throw JsonException("not an object");
  return object;
}

TEST(JObject, AbsentMemberReadsAsNoneNamedAfterIt) {
  const auto object = ObjectOf(R"({"a":1})");
  // The lookup gives a None token rather than a null pointer, so calls can be chained. It carries
  // the requested key, which is how the error below can name "m".
  const JTokenPtr missing = (*object)["m"];
  EXPECT_TRUE(missing->IsNone());
  EXPECT_EQ(missing->Name(), "m");
  EXPECT_EQ(missing->OptInt(7), 7);
  EXPECT_EQ(ErrorOf([&] { (*missing)["x"]; }), R"(Try to do Get[string]() on None token! (name="m"))");
  EXPECT_EQ(object->Count(), 1) << "a lookup adds nothing";
}

TEST(JObject, GetFollowsDottedPathsUntilAPartCannotBeFollowed) {
  const auto object = ObjectOf(R"({"a":{"b":5,"list":[10,{"x":true}]}})");
  EXPECT_EQ(object->Get("a.b")->AsInt(), 5);
  EXPECT_TRUE(object->Get("a.list.1.x")->AsBool());

  // "a.b" is the number 5, which has no members, so the walk stops there and the result is named
  // after the part that failed, not after the whole path.
  const JTokenPtr pastNumber = object->Get("a.b.c");
  EXPECT_TRUE(pastNumber->IsNone());
  EXPECT_EQ(pastNumber->Name(), "c");
  EXPECT_EQ(object->Get("a.missing")->Name(), "missing");
  EXPECT_EQ(object->Get("x.y.z")->Name(), "y") << "x is missing, so y is the first part that cannot be followed";

  // Arrays are stricter than objects inside a path: a part that is not a number, or is out of
  // range, throws instead of giving None.
  EXPECT_EQ(ErrorOf([&] { object->Get("a.list.first"); }), R"(Try to do Get[string]() on Array token! (name="list"))");
  EXPECT_EQ(ErrorOf([&] { object->Get("a.list.5"); }), R"(Index 5 out of array range! (count=2,name="list"))");
}

TEST(JObject, StoringKeepsThatVeryTokenAndNamesIt) {
  auto object = std::make_shared<JObject>();
  const JTokenPtr token = JToken::From(3);
  object->Set("score", token);
  EXPECT_EQ((*object)["score"].get(), token.get());
  EXPECT_EQ(token->Name(), "score");

  // A null pointer becomes a JNull token that is named like other members. The key then exists,
  // unlike an absent one, which reads as None.
  object->Set("gone", JTokenPtr());
  EXPECT_TRUE((*object)["gone"]->IsNull());
  EXPECT_EQ((*object)["gone"]->Name(), "gone");

  object->Add("name", std::optional<std::string>());
  // An integer key is turned into its decimal text, so 7 and "7" address the same member.
  object->Set(7, "seven");
  EXPECT_EQ(object->ToString(), R"({"score":3,"gone":null,"name":null,"7":"seven"})");
  EXPECT_EQ((*object)[7]->AsString(), "seven");
}

TEST(JObject, SharedTokenUnderTwoNamesCarriesTheLastName) {
  auto first = std::make_shared<JObject>();
  auto second = std::make_shared<JObject>();
  const JTokenPtr token = JToken::From("shared");
  first->Set("a", token);
  second->Set("b", token);
  EXPECT_EQ((*first)["a"].get(), token.get());
  EXPECT_EQ((*second)["b"].get(), token.get());
  // The name lives in the token, so the second Set overwrites "a" even though the first object
  // still holds the token under that key.
  EXPECT_EQ(token->Name(), "b");
  // Copies and merges keep the member's own name, not the token's latest one.
  EXPECT_EQ(first->Copy()->ToString(), R"({"a":"shared"})");
  EXPECT_EQ(std::make_shared<JObject>()->Merge(first)->ToString(), R"({"a":"shared"})");
}

TEST(JObject, MembersKeepInsertionOrderAndReuseTheMostRecentlyFreedPosition) {
  auto object = ObjectOf(R"({"a":1,"b":2,"c":3,"d":4})");
  object->Set("c", 30);
  EXPECT_EQ(object->ToString(), R"({"a":1,"b":2,"c":30,"d":4})") << "replacing keeps the position";

  // Removing b and then d leaves a, gap, c, gap. The gaps are reused last in, first out, so x goes
  // after c and y goes between a and c.
  EXPECT_TRUE(object->Remove("b"));
  EXPECT_TRUE(object->Remove("d"));
  EXPECT_FALSE(object->Remove("d"));
  EXPECT_EQ(object->Count(), 2);
  object->Set("x", 5);  // takes d's position, the most recently freed
  object->Set("y", 6);  // then b's
  object->Set("z", 7);  // then the end
  EXPECT_EQ(object->Keys(), (std::vector<std::string>{"a", "y", "c", "x", "z"}));
  EXPECT_EQ(object->ToString(), R"({"a":1,"y":6,"c":30,"x":5,"z":7})");

  // No other position is free at this point, so c gets its own place back.
  object->Remove("c");
  object->Set("c", 3);
  EXPECT_EQ(object->ToString(), R"({"a":1,"y":6,"c":3,"x":5,"z":7})") << "remove and add again: same order";

  std::vector<std::string> enumerated;
  for (const JTokenPtr& member : *object) enumerated.push_back(member->Name());
  EXPECT_EQ(enumerated, object->Keys());
  // Iterating through the base collection pointer must visit the same five live members and skip
  // freed positions.
  const JCollectionPtr collection = object;
  size_t count = 0;
  for (const JTokenPtr& member : *collection) count += member ? 1 : 0;
  EXPECT_EQ(count, 5u);

  object->Clear();
  EXPECT_EQ(object->ToString(), "{}");
  object->Set("after", 1);
  EXPECT_EQ(object->ToString(), R"({"after":1})");
}

// Large objects switch to a hash index; compare a long random run of edits with a plain ordered model.
TEST(JObject, LargeObjectsBehaveLikeSmallOnesUnderRandomEdits) {
  // A fixed seed keeps the sequence of edits the same on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  auto object = std::make_shared<JObject>();
  std::vector<std::pair<std::string, int>> model;  // positions; an empty name marks a freed one
  std::vector<size_t> freed;
  for (int step = 0; step < 20000; ++step) {
    // Only 300 names are spread over 20000 steps, so replacing, removing and adding again all
    // happen often while the object stays large.
    const std::string name = std::to_string(random() % 300);
    const auto live = std::find_if(model.begin(), model.end(), [&](const auto& m) { return m.first == name; });
    // About one step in three removes. Remove must report whether the name was present, and the
    // model knows that from its search.
    if (random() % 3 == 0) {
      EXPECT_EQ(object->Remove(name), live != model.end());
      if (live != model.end()) {
        // The entry is emptied rather than erased, because erasing would shift later positions and
        // make the indexes in freed wrong. Generated names are never empty, so the marker cannot
        // clash with a real one.
        live->first.clear();
        freed.push_back(size_t(live - model.begin()));
      }
    } else {
      const int value = step;
      object->Set(name, value);
      if (live != model.end()) {
        live->second = value;
      } else if (!freed.empty()) {
        // Taking the back of freed mirrors the object's rule that the most recently freed position
        // is filled first.
        model[freed.back()] = {name, value};
        freed.pop_back();
      } else {
        model.emplace_back(name, value);
      }
    }
  }
  // Walking the model by position and skipping freed entries gives the key order the object must
  // report.
  std::vector<std::string> keys;
  for (const auto& [name, value] : model) {
    if (name.empty()) continue;
    keys.push_back(name);
    EXPECT_EQ((*object)[name]->AsInt(), value) << name;
  }
  EXPECT_EQ(object->Keys(), keys);
  // Names come from a remainder of 300, so 300 to 319 were never stored and must read as None.
  for (int i = 300; i < 320; ++i) EXPECT_TRUE((*object)[i]->IsNone());
}

TEST(JObject, MergeCombinesObjectsAndArraysAndCopiesTheRest) {
  auto target = ObjectOf(R"({"x":{"a":1},"y":[1,2,3],"w":{"k":1}})");
  const auto source = ObjectOf(R"({"x":{"b":2},"y":[9],"z":1,"w":[5]})");
  EXPECT_EQ(target->Merge(source), target);
  // The x objects are combined, and y takes 9 at index 0 and keeps its tail. For w the kinds
  // differ, so the array replaces the object in the same position, and the new z goes to the end.
  EXPECT_EQ(target->ToString(), R"({"x":{"a":1,"b":2},"y":[9,2,3],"w":[5],"z":1})");

  // What was merged in are copies: later edits of the source do not reach the target.
  source->Get("w")->AsArray()->Add(6);
  (*source)["x"]->Set("b", 20);
  EXPECT_EQ(target->ToString(), R"({"x":{"a":1,"b":2},"y":[9,2,3],"w":[5],"z":1})");

  // Merging an object with itself or with null changes nothing and still returns the target.
  EXPECT_EQ(target->Merge(target)->ToString(), R"({"x":{"a":1,"b":2},"y":[9,2,3],"w":[5],"z":1})");
  EXPECT_EQ(target->Merge(nullptr), target);
}

TEST(JObject, OptParseGivesANewEmptyObjectOrTheDefaultForAnythingButAnObject) {
  // The list mixes empty text, valid JSON of other kinds, cut-off JSON and text that is not JSON.
  // OptParse treats them alike.
  for (const char* text : {"", "[1,2]", R"({"a":1,"b":)", "7", "nonsense"}) {
    const JObjectPtr lenient = JObject::OptParse(text);
    ASSERT_TRUE(lenient) << text;
    EXPECT_EQ(lenient->Count(), 0) << text;
    EXPECT_EQ(JObject::OptParse(text, nullptr), nullptr) << text;
  }
  // Parse keeps the cases apart: valid text of another kind and empty text give null, and only
  // malformed text throws.
  EXPECT_EQ(JObject::Parse("[1]"), nullptr);
  EXPECT_EQ(JObject::Parse(""), nullptr);
  EXPECT_THROW(JObject::Parse("{"), JsonException);
  EXPECT_EQ(JObject::OptParse(R"({"a":1})")->ToString(), R"({"a":1})");
}

}  // namespace
}  // namespace Kestrune::Plugin::Json
