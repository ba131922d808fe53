// JArray: bounds, the string indexer, list operations, building from sequences, merge.
#include <gtest/gtest.h>

#include <list>

#include "plugin/json/JsonTestUtil.h"

namespace Kestrune::Plugin::Json {
namespace {

using Test::ErrorOf;

// Builds small arrays, acts on them and compares their compact text, returned tokens or exact
// error messages. The helper stores the parsed array in an object under "list" and reads it back,
// so the token carries a name that errors can quote. The shared pointer it returns keeps the array
// alive after the holder is gone. ErrorOf gives "<no error>" when nothing is thrown, so comparing
// a message also proves that the call failed.
JArrayPtr NamedList(std::string_view text) {
  auto holder = std::make_shared<JObject>();
  holder->Set("list", JArray::Parse(text));
  return (*holder)["list"]->AsArray();
}

TEST(JArray, IndexOutsideTheArrayThrowsWithIndexCountAndName) {
  const auto list = NamedList("[1,2,3]");
  EXPECT_EQ(ErrorOf([&] { (*list)[3]; }), R"(Index 3 out of array range! (count=3,name="list"))");
  EXPECT_EQ(ErrorOf([&] { (*list)[-1]; }), R"(Index -1 out of array range! (count=3,name="list"))");
  EXPECT_EQ(ErrorOf([&] { list->Set(3, 0); }), R"(Index 3 out of array range! (count=3,name="list"))");
  EXPECT_EQ(ErrorOf([&] { list->RemoveAt(5); }), R"(Index 5 out of array range! (count=3,name="list"))");
  // Insert takes an index equal to the count, which appends, so with three elements 4 is the first
  // index past the end that it refuses. Set already refuses 3.
  EXPECT_EQ(ErrorOf([&] { list->Insert(4, 0); }), R"(Index 4 out of array range! (count=3,name="list"))");
}

TEST(JArray, DecimalTextIndexesLikeAnIntegerAndOtherTextFails) {
  const auto list = NamedList("[1,2,3]");
  EXPECT_EQ((*list)["1"]->AsInt(), 2);
  list->Set("2", "three");
  EXPECT_EQ(list->ToString(), R"([1,2,"three"])");
  // Text that is not a number fails as a wrong-kind access, while the numeric "7" below gets as
  // far as the bounds check.
  EXPECT_EQ(ErrorOf([&] { (*list)["one"]; }), R"(Try to do Get[string]() on Array token! (name="list"))");
  EXPECT_EQ(ErrorOf([&] { list->Set("one", 1); }), R"(Try to do Set[string]() on Array token! (name="list"))");
  EXPECT_EQ(ErrorOf([&] { (*list)["7"]; }), R"(Index 7 out of array range! (count=3,name="list"))");
}

TEST(JArray, ListOperationsWorkByTokenEquality) {
  auto list = std::make_shared<JArray>();
  list->Add(1);
  // A null pointer is stored as a JNull token, which is why it prints as null and is found at
  // index 2 below.
  list->Add(JTokenPtr());
  list->Add("a");
  // The int64_t makes this a JLong. It prints like the JInt after it but does not equal it.
  list->Insert(0, int64_t{1});
  // The list holds four elements here, so index 4 appends.
  list->Insert(4, 2.5);
  EXPECT_EQ(list->ToString(), R"([1,1,null,"a",2.5])");

  EXPECT_EQ(list->IndexOf(JToken::From(1)), 1) << "JLong(1) at 0 is not JInt(1)";
  EXPECT_EQ(list->IndexOf(std::make_shared<JNull>()), 2);
  EXPECT_TRUE(list->Contains(JToken::From("a")));
  EXPECT_FALSE(list->Contains(JToken::From("b")));
  // A null pointer equals no stored token, not even the JNull that was made from one.
  EXPECT_EQ(list->IndexOf(nullptr), -1);

  EXPECT_TRUE(list->Remove(JToken::From("a")));
  EXPECT_FALSE(list->Remove(JToken::From("a")));
  list->RemoveAt(0);
  EXPECT_EQ(list->ToString(), "[1,null,2.5]");
  EXPECT_EQ(list->First()->AsInt(), 1);
  EXPECT_EQ(list->Last()->AsDouble(), 2.5);

  // With offset 1 the three elements fill slots 1 to 3 and slot 0 stays null. The slots share the
  // list's own tokens. Offset 3 would need six slots and throws.
  std::vector<JTokenPtr> copied(5);
  list->CopyTo(copied, 1);
  EXPECT_EQ(copied[0], nullptr);
  EXPECT_EQ(copied[1].get(), (*list)[0].get());
  EXPECT_EQ(copied[3].get(), (*list)[2].get());
  EXPECT_THROW(list->CopyTo(copied, 3), JsonException);

  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->First(), nullptr);
  EXPECT_EQ(list->Last(), nullptr);
}

TEST(JArray, ElementsKeepTheirNames) {
  auto object = std::make_shared<JObject>();
  const JTokenPtr token = JToken::From(1);
  object->Set("kept", token);
  auto list = std::make_shared<JArray>();
  list->Add(token);
  // Only storing in an object names a token. If Add or Set on an array renamed it, "kept" would be
  // lost.
  list->Set(0, token);
  EXPECT_EQ(token->Name(), "kept");
}

TEST(JArray, BuildsFromSequencesAndMapsToLists) {
  EXPECT_EQ(JArray::From(std::vector<int32_t>{1, 2})->ToString(), "[1,2]");
  EXPECT_EQ(JArray::From(std::list<std::string>{"a", "b"})->ToString(), R"(["a","b"])");
  EXPECT_EQ(JArray::From(std::vector<bool>{true, false})->ToString(), "[true,false]");
  EXPECT_EQ(JArray::From(std::vector<std::any>{1, 2.5, std::string("s")})->ToString(), R"([1,2.5,"s"])");
  EXPECT_EQ(JArray::From(std::vector<int>{1, 2}, [](int v) { return v * 10; })->ToString(), "[10,20]");
  // The mapping function may return a finished token instead of a plain value.
  EXPECT_EQ(JArray::From(std::vector<int>{1}, [](int v) { return JToken::From(std::to_string(v)); })->ToString(),
            R"(["1"])");

  auto list = JArray::Parse("[1,2,3]");
  list->AddRange(std::vector<double>{4.0});
  EXPECT_EQ(list->ToString(), "[1,2,3,4.0]");
  EXPECT_EQ(list->ToList([](const JTokenPtr& t) { return t->AsInt() * 2; }), (std::vector<int32_t>{2, 4, 6, 8}));

  int sum = 0;
  for (const auto& item : *list) sum += item->AsInt();
  EXPECT_EQ(sum, 10);
}

TEST(JArray, MergeGoesIndexByIndexAndNeverRemoves) {
  auto target = JArray::Parse(R"([{"a":1},2,[1],"keep","x"])");
  const auto source = JArray::Parse(R"([{"b":2},5,[7,8],{"o":1}])");
  // Index 0 merges two objects, 1 and 3 are replaced, and 2 merges [1] with [7,8] by replacing 1
  // and appending 8. The source has no index 4, so "x" stays.
  EXPECT_EQ(target->Merge(source), target);
  EXPECT_EQ(target->ToString(), R"([{"a":1,"b":2},5,[7,8],{"o":1},"x"])");

  auto shorter = JArray::Parse("[1]");
  shorter->Merge(JArray::Parse(R"([0,{"n":1},[2]])"));
  EXPECT_EQ(shorter->ToString(), R"([0,{"n":1},[2]])");
  // Merging an array with itself must end and leave it unchanged.
  EXPECT_EQ(shorter->Merge(shorter)->ToString(), R"([0,{"n":1},[2]])");
}

TEST(JArray, OptParseGivesANewEmptyArrayOrTheDefault) {
  // These cover empty text, another kind of value, cut-off text and a JSON null; all of them give
  // the fallback.
  for (const char* text : {"", "{}", "[1,", "null"}) {
    EXPECT_EQ(JArray::OptParse(text)->Count(), 0) << text;
    EXPECT_EQ(JArray::OptParse(text, nullptr), nullptr) << text;
  }
  EXPECT_EQ(JArray::OptParse("[[]]")->Count(), 1);
}

}  // namespace
}  // namespace Kestrune::Plugin::Json
