// The memory of parsed trees: a read document's tokens share bulk storage, which must never cut short the life
// of a token someone still holds, nor get in the way of changing the tree afterwards.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "JsonTestUtil.h"
#include "plugin/json/Json.h"
#include "plugin/json/JsonReader.h"

namespace Kestrune::Plugin::Json {
namespace {

using Test::ErrorOf;
using Test::ParseOrDie;

// Get follows a dotted path through nested objects. The block ends the document handle, so
// afterwards the two inner tokens are what keeps their storage alive.
TEST(ParsedTree, ATokenOutlivesItsDocument) {
  JArrayPtr tags;
  JTokenPtr name;
  {
    auto doc = JObject::Parse(R"({"level":{"tags":["quiet","tap"],"name":"A long level name, past any inline size"}})");
    tags = doc->Get("level.tags")->AsArray();
    name = doc->Get("level.name");
  }
  ASSERT_EQ(tags->Count(), 2);
  EXPECT_EQ(tags->ToString(), R"(["quiet","tap"])");
  EXPECT_EQ(name->AsString(), "A long level name, past any inline size");
  EXPECT_EQ(name->Name(), "name");
  // The kept array still changes like any other.
  for (int i = 0; i < 100; ++i) tags->Add(i);
  // Two read items plus 100 added less one removed make 101. Set then replaces "tap", which has
  // moved to index 0, and leaves the count alone.
  tags->RemoveAt(0);
  tags->Set(0, JToken::From("first"));
  EXPECT_EQ(tags->Count(), 101);
  EXPECT_EQ(tags->First()->AsString(), "first");
  EXPECT_EQ(tags->Last()->AsInt(), 99);
}

TEST(ParsedTree, ReadCollectionsGrowShrinkAndCopyAfterwards) {
  auto doc = JObject::Parse(R"({"a":1,"b":[true],"c":{"x":1,"y":2,"z":3,"w":4,"v":5,"u":6,"t":7,"s":8,"r":9}})");
  auto c = doc->Get("c")->AsObject();
  for (int i = 0; i < 200; ++i) c->Set("k" + std::to_string(i), i);
  // Removes the even names, so of the 200 added members 100 remain beside the nine that were read;
  // "again" is the one more.
  for (int i = 0; i < 200; i += 2) EXPECT_TRUE(c->Remove("k" + std::to_string(i)));
  c->Set("again", "back in a freed place");
  EXPECT_EQ(c->Count(), 9 + 100 + 1);
  EXPECT_EQ(c->Get("k199")->AsInt(), 199);
  // A missing name gives a token that answers IsNone, not a null pointer.
  EXPECT_TRUE(c->Get("k0")->IsNone());
  EXPECT_EQ(c->Get("r")->AsInt(), 9);

  auto b = doc->Get("b")->AsArray();
  for (int i = 0; i < 50; ++i) b->Insert(0, i);
  b->Clear();
  // A token from another document becomes the single item of b. The path b.0.1.0 below goes
  // through [1,[2]] to [2] and ends at 2.
  b->Add(JToken::Parse("[1,[2]]"));
  doc->Remove("a");
  doc->Set("a", 2);

  const auto copy = doc->Copy();
  // The original is released before the copy is read, so a copy still leaning on the document's
  // storage would show. In it the removed and re-set "a" is listed first again.
  doc.reset();
  EXPECT_EQ(copy->Get("b.0.1.0")->AsInt(), 2);
  EXPECT_EQ(copy->Get("a")->AsInt(), 2);
  EXPECT_EQ(copy->Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ParsedTree, TokensMoveBetweenDocumentsAndMerge) {
  auto first = JObject::Parse(R"({"items":[{"id":1},{"id":2}],"score":{"best":10}})");
  auto second = JObject::Parse(R"({"score":{"best":20,"last":5}})");
  // The same items now belong to both documents when the merge runs. Merging must leave second as
  // it was, with two items and not four, and first may then go away.
  second->Set("items", first->Get("items"));
  first->Merge(second);
  first.reset();
  EXPECT_EQ(second->ToString(), R"({"score":{"best":20,"last":5},"items":[{"id":1},{"id":2}]})");
  // A token placed inside its own document again stays reachable after the document handle is gone.
  auto items = second->Get("items")->AsArray();
  items->Add(items->First());
  second.reset();
  EXPECT_EQ(items->ToString(), R"([{"id":1},{"id":2},{"id":1}])");
}

// An escaped name differs from its bytes in the source, so the decoded form must be kept while
// names further on are decoded.
TEST(ParsedTree, NamesWithEscapesSurviveTheMembersReadAfterThem) {
  auto doc = JObject::Parse(R"({"a\n":{"b\t":{"c\u00e9":1},"d\"":"x\\y"},"e\/":'it\'s',"k\u0031":1,"k1":2})");
  EXPECT_EQ(doc->Keys(), (std::vector<std::string>{"a\n", "e/", "k1"}));
  const auto a = (*doc)["a\n"];
  EXPECT_EQ(a->AsObject()->Keys(), (std::vector<std::string>{"b\t", "d\""}));
  EXPECT_EQ((*(*a)["b\t"])["c\xc3\xa9"]->AsInt(), 1);
  EXPECT_EQ((*a)["d\""]->AsString(), "x\\y");
  EXPECT_EQ((*doc)["e/"]->AsString(), "it's");
  EXPECT_EQ((*doc)["k1"]->AsInt(), 2);  // the same name, once decoded
  EXPECT_EQ((*doc)["k1"]->Name(), "k1");
}

TEST(ParsedTree, MalformedTextLeavesNothingBehind) {
  // Errors thrown after many tokens were made, at several depths; the sanitizer run reports anything kept.
  std::string text = "[";
  // The text ends in a comma, so each tail below stands where the reader expects another item and
  // fails there, after thousands of tokens.
  for (int i = 0; i < 2000; ++i) text += R"({"n":)" + std::to_string(i) + R"(,"s":"some text","l":[1,2.5,null]},)";
  for (const std::string& tail : {std::string("{\"n\":}"), std::string("[[[1,"), std::string("\"open"), std::string("tru")})
    EXPECT_NE(ErrorOf([&] { JToken::Parse(text + tail); }), "<no error>") << tail;
  // Replacing the last comma with a bracket completes the array, so here the error comes after the
  // whole tree was built.
  EXPECT_NE(ErrorOf([&] { JToken::ParseWhole(text.substr(0, text.size() - 1) + "] trailing"); }), "<no error>");
  // OptParse hands back the given fallback where Parse would throw.
  EXPECT_EQ(JObject::OptParse(text + "}", nullptr), nullptr);
}

TEST(ParsedTree, DeepNestingAndHugeStrings) {
  const int depth = JsonReader::kMaxDepth;
  // One object inside depth - 1 arrays reaches the limit exactly, so this must still be read.
  std::string deep = std::string(depth - 1, '[') + "{\"k\":7}" + std::string(depth - 1, ']');
  JTokenPtr inner;
  {
    auto token = ParseOrDie(deep);
    EXPECT_EQ(token->ToString(), deep);
    inner = token;
    // Each step lets go of the outer array; once token is gone too, inner alone holds the
    // innermost object.
    for (int i = 0; i < depth - 1; ++i) inner = (*inner)[0];
  }
  EXPECT_EQ(inner->Get("k")->AsInt(), 7);

  const std::string big(3 << 20, 'x');
  const std::string key(100000, 'k');
  // The escape sits behind three megabytes of plain characters, so decoding starts with a long run
  // already passed.
  auto doc = JObject::Parse("{\"" + key + "\":\"" + big + "\\n\",\"after\":1}");
  EXPECT_EQ(doc->Get(key)->AsString(), big + "\n");
  EXPECT_EQ(doc->Keys().front(), key);
  EXPECT_EQ(doc->Get("after")->AsInt(), 1);
}

TEST(ParsedTree, ManySmallDocumentsLiveAndDieInAnyOrderOnAnyThread) {
  std::vector<JTokenPtr> docs;
  for (int i = 0; i < 5000; ++i)
    docs.push_back(ParseOrDie(R"({"id":)" + std::to_string(i) + R"(,"tags":["a","b"],"at":{"x":1.5}})"));
  std::vector<JTokenPtr> kept;
  // Taken before the documents are released, so these arrays must outlive their documents, some of
  // which end on the other thread.
  for (size_t i = 0; i < docs.size(); i += 3) kept.push_back(docs[i]->Get("tags"));
  for (size_t i = 0; i < docs.size(); i += 2) docs[i].reset();
  std::thread other([moved = std::move(docs)]() mutable {
    // Counts down to 0 without wrapping the unsigned index. Even entries were reset earlier and
    // are skipped by the check.
    for (size_t i = moved.size(); i-- > 0;) {
      if (moved[i]) {
        EXPECT_EQ(moved[i]->Get("id")->AsInt(), int32_t(i));
      }
      moved[i].reset();
    }
  });
  other.join();
  for (const auto& tags : kept) EXPECT_EQ(tags->ToString(), R"(["a","b"])");
  // Documents read on another thread and released here.
  std::vector<JTokenPtr> fromThread;
  std::thread reader([&] {
    for (int i = 0; i < 100; ++i) fromThread.push_back(ParseOrDie("[" + std::to_string(i) + ",{\"a\":[]}]"));
  });
  // join ends the writing to fromThread before this thread reads it, so no lock is needed.
  reader.join();
  for (int i = 0; i < 100; ++i) EXPECT_EQ((*fromThread[size_t(i)])[0]->AsInt(), i);
}

}  // namespace
}  // namespace Kestrune::Plugin::Json
