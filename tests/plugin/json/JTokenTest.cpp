// Token kinds, the three accessor families, conversions into tokens, equality and hashing, copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <unordered_set>

#include "plugin/json/JsonTestUtil.h"

namespace Kestrune::Plugin::Json {
namespace {

using Test::ErrorOf;

// Covers what JSON tokens of different kinds have in common: accessors, conversion from C++
// values, equality, hashing, copying and use across threads. The accessor cases contrast three
// families on the same tokens: As throws on a wrong kind, Get answers with an empty result, and
// Opt converts where it can or returns a default. Many checks look at the dynamic type through
// typeid, because tokens that print alike can be of different classes and then are not equal. The
// enum below serves the enum accessors and also the message for a type that cannot become a token.
enum class Level : int32_t { Nomal = 1000, Quiet = 2000 };

TEST(JToken, KindValuesAreFixed) {
  // Inserting or reordering an enumerator would shift the numbers and fail here.
  EXPECT_EQ(static_cast<int32_t>(JType::None), 0);
  EXPECT_EQ(static_cast<int32_t>(JType::Null), 1);
  EXPECT_EQ(static_cast<int32_t>(JType::Bool), 2);
  EXPECT_EQ(static_cast<int32_t>(JType::Number), 3);
  EXPECT_EQ(static_cast<int32_t>(JType::String), 4);
  EXPECT_EQ(static_cast<int32_t>(JType::Object), 5);
  EXPECT_EQ(static_cast<int32_t>(JType::Array), 6);
}

TEST(JToken, KindTestsSeparateValidTokensAndValues) {
  struct Case {
    JTokenPtr token;
    bool valid;
    bool value;
  };
  // None and Null are neither valid nor values. Objects and arrays are valid but not values, and
  // scalars are both.
  const Case cases[] = {
      {std::make_shared<JNone>(), false, false},  {std::make_shared<JNull>(), false, false},
      {JToken::From(true), true, true},           {JToken::From(1.5f), true, true},
      {JToken::From("s"), true, true},            {std::make_shared<JObject>(), true, false},
      {std::make_shared<JArray>(), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.token->IsValid(), c.valid) << c.token->ToFormatString();
    EXPECT_EQ(c.token->IsValue(), c.value) << c.token->ToFormatString();
  }
}

TEST(JToken, WrongKindOperationsThrowWithTheOperationKindAndName) {
  auto flag = std::make_shared<JObject>();
  // The token is stored in an object first so that it has a name, which lets the messages below be
  // checked for "flag".
  flag->Set("flag", true);
  const JTokenPtr token = (*flag)["flag"];
  // Each entry pairs the operation name expected in the message with the call. AsBool and AsValue
  // are left out because a Bool token supports them.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Get[int]", [&] { (*token)[0]; }},
      {"Set[int]", [&] { token->Set(0, 1); }},
      {"Get[string]", [&] { (*token)["x"]; }},
      {"Set[string]", [&] { token->Set("x", 1); }},
      {"Count", [&] { token->Count(); }},
      {"AsInt", [&] { token->AsInt(); }},
      {"AsLong", [&] { token->AsLong(); }},
      {"AsFloat", [&] { token->AsFloat(); }},
      {"AsDouble", [&] { token->AsDouble(); }},
      {"AsString", [&] { token->AsString(); }},
      {"AsCollection", [&] { token->AsCollection(); }},
      {"AsArray", [&] { token->AsArray(); }},
      {"AsObject", [&] { token->AsObject(); }},
  };
  for (const auto& [name, operation] : operations) {
    EXPECT_EQ(ErrorOf(operation), std::string("Try to do ") + name + "() on Bool token! (name=\"flag\")");
  }
  // Tokens that were never put in an object report an empty name.
  EXPECT_EQ(ErrorOf([] { std::make_shared<JObject>()->AsBool(); }), R"(Try to do AsBool() on Object token! (name=""))");
  EXPECT_EQ(ErrorOf([] { std::make_shared<JNull>()->AsValue(); }), R"(Try to do AsValue() on Null token! (name=""))");
  EXPECT_EQ(ErrorOf([] { std::make_shared<JArray>()->AsObject(); }),
            R"(Try to do AsObject() on Array token! (name=""))");
  EXPECT_EQ(ErrorOf([] { JToken::From(1)->AsBool(); }), R"(Try to do AsBool() on Number token! (name=""))");
  EXPECT_EQ(ErrorOf([] { JToken::From("s")->AsInt(); }), R"(Try to do AsInt() on String token! (name=""))");
  // Every JSON error can be caught as the one base type, and the kinds stay apart.
  EXPECT_THROW(token->AsInt(), JInvalidTypeException);
  // An array supports integer indexing, so index 0 of an empty one is a range error and not a
  // wrong-kind error.
  EXPECT_THROW(std::make_shared<JArray>()->operator[](0), JIndexOutOfRangeException);
}

TEST(JToken, NumbersConvertBetweenClassesByPlainCasts) {
  // Fractions are cut toward zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(JToken::From(2.9)->AsInt(), 2);
  EXPECT_EQ(JToken::From(-2.9)->AsLong(), -2);
  EXPECT_EQ(JToken::From(int64_t{0x1'0000'0005})->AsInt(), 5) << "64 to 32 bits keeps the low bits";
  EXPECT_EQ(JToken::From(int64_t{-1})->AsInt(), -1);
  EXPECT_FLOAT_EQ(JToken::From(0.1)->AsFloat(), 0.1f);
  EXPECT_DOUBLE_EQ(JToken::From(7)->AsDouble(), 7.0);
  EXPECT_EQ(JToken::From(1.5f)->GetLong(), 1);
  EXPECT_EQ(JToken::From(int64_t{3000000000})->OptDouble(0), 3e9);
  // Outside the integer range casts saturate instead of being undefined.
  EXPECT_EQ(JToken::From(1e300)->AsInt(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(JToken::From(-1e300)->AsLong(), std::numeric_limits<int64_t>::min());
  // NaN has no nearest integer to saturate to and reads as 0.
  EXPECT_EQ(JToken::From(std::nan(""))->AsInt(), 0);
  // Numbers never answer as booleans.
  EXPECT_EQ(JToken::From(1)->GetBool(), std::nullopt);
  // Even the Opt family does not turn a number into a boolean. The default false comes back for 1.
  EXPECT_FALSE(JToken::From(1)->OptBool(false));
}

TEST(JToken, StringsConvertToNumbersOnlyLeniently) {
  const auto twelve = JToken::From("12");
  // Only Opt parses the text. As throws on the same token and Get gives nullopt.
  EXPECT_EQ(twelve->OptInt(0), 12);
  EXPECT_EQ(ErrorOf([&] { twelve->AsInt(); }), R"(Try to do AsInt() on String token! (name=""))");
  EXPECT_EQ(twelve->GetInt(), std::nullopt);
  EXPECT_EQ(JToken::From(2.9)->OptInt(0), 2);

  struct Case {
    const char* text;
    int32_t asInt;
    int64_t asLong;
    double asDouble;
    bool asBool;
  };
  // The accessors get -1 or false as default, so those values in a row mean that the text was
  // refused. 2147483648 is one above the int32 maximum, so only the int column falls back. Integer
  // parsing refuses "1.5" and "1e3" outright instead of cutting them. Surrounding spaces and
  // letter case are ignored.
  const Case cases[] = {
      {" -7 ", -7, -7, -7.0, false},
      {"+5", 5, 5, 5.0, false},
      {"2147483648", -1, 2147483648, 2147483648.0, false},
      {"1.5", -1, -1, 1.5, false},
      {"1e3", -1, -1, 1000.0, false},
      {"1,5", -1, -1, -1.0, false},
      {"abc", -1, -1, -1.0, false},
      {"", -1, -1, -1.0, false},
      {"+-1", -1, -1, -1.0, false},
      {" TRUE ", -1, -1, -1.0, true},
  };
  for (const auto& c : cases) {
    const auto token = JToken::From(c.text);
    EXPECT_EQ(token->OptInt(-1), c.asInt) << c.text;
    EXPECT_EQ(token->OptLong(-1), c.asLong) << c.text;
    EXPECT_EQ(token->OptDouble(-1), c.asDouble) << c.text;
    EXPECT_EQ(token->OptBool(false), c.asBool) << c.text;
  }
  EXPECT_FLOAT_EQ(JToken::From("0.25")->OptFloat(0), 0.25f);
  // The default is true here, so false can only come from reading the text.
  EXPECT_FALSE(JToken::From("False")->OptBool(true));
}

TEST(JToken, OptStringAnswersTextOfScalarsAndTheStoredStringEvenWhenAbsent) {
  // A boolean gives the capitalised word, not the lower-case JSON literal.
  EXPECT_EQ(JToken::From(true)->OptString("x"), "True");
  EXPECT_EQ(JToken::From(2.5)->OptString("x"), "2.5");
  EXPECT_EQ(JToken::From(int64_t{3000000000})->OptString(), "3000000000");
  EXPECT_EQ(JToken::From("s")->OptString("x"), "s");
  EXPECT_EQ(std::make_shared<JNone>()->OptString("x"), "x");
  EXPECT_EQ(std::make_shared<JNull>()->OptString(), "");

  // This token is of string kind but holds no string. Since the kind matches, the default is not
  // used: an optional result stays empty, and a plain string result becomes "".
  const auto absent = std::make_shared<JString>();
  EXPECT_EQ(absent->OptString(std::optional<std::string>("x")), std::nullopt) << "def is not used";
  EXPECT_EQ(absent->OptString("x"), "");
  EXPECT_EQ(absent->AsString(), std::nullopt);
  EXPECT_EQ(absent->ToFormatString(), "null");
}

TEST(JToken, CollectionAccessorsFallBackToNewEmptyCollections) {
  const auto none = std::make_shared<JNone>();
  EXPECT_EQ(none->GetObject(), nullptr);
  // Passing nullptr asks for null explicitly. Leaving the argument out gives a new empty
  // collection, so callers can go on without a check.
  EXPECT_EQ(none->OptObject(nullptr), nullptr);
  EXPECT_TRUE(none->OptObject()->IsObject());
  EXPECT_TRUE(none->OptArray()->IsArray());
  // With no kind to go by, the fallback collection is an array.
  EXPECT_TRUE(none->OptCollection()->IsArray());
  EXPECT_EQ(none->OptObject()->Count(), 0);

  const auto object = std::make_shared<JObject>();
  EXPECT_EQ(object->OptObject(), object);
  EXPECT_EQ(object->AsCollection(), object);
  EXPECT_EQ(object->OptArray(nullptr), nullptr);
  // ToJson on something that is already a token returns that same token, not a copy.
  EXPECT_EQ(object->ToJson(), object);
}

TEST(JToken, ValueAccessorsAnswerTheBoxedValue) {
  // any_cast needs the exact stored type, so this also proves that the value is boxed as int32_t
  // and not widened.
  EXPECT_EQ(std::any_cast<int32_t>(JToken::From(3)->AsValue()), 3);
  EXPECT_EQ(std::any_cast<std::string>(JToken::From("a")->OptValue(std::any(1))), "a");
  // Null holds no value, so the default comes back.
  EXPECT_EQ(std::any_cast<int>(std::make_shared<JNull>()->OptValue(std::any(1))), 1);
  EXPECT_FALSE(std::make_shared<JNone>()->GetValue().has_value());
}

TEST(JToken, EnumsAreReadAsTheirIntegerValue) {
  EXPECT_EQ(JToken::From(2000)->AsEnum<Level>(), Level::Quiet);
  // OptEnum reads numeric text too, following the lenient rule of OptInt.
  EXPECT_EQ(JToken::From("1000")->OptEnum(Level::Quiet), Level::Nomal);
  EXPECT_EQ(std::make_shared<JNone>()->OptEnum(Level::Quiet), Level::Quiet);
  EXPECT_EQ(std::make_shared<JNone>()->GetEnum<Level>(), std::nullopt);
  EXPECT_EQ(JToken::From(1000)->GetEnum<Level>(), Level::Nomal);
}

TEST(JToken, ImplicitConversionsPickTheMatchingClass) {
  // typeid on a dereferenced pointer gives the dynamic class, which tells JInt from JLong or
  // JFloat from JDouble where the printed text might not.
  EXPECT_EQ(typeid(*JToken::From(true)), typeid(JBool));
  EXPECT_EQ(typeid(*JToken::From(1)), typeid(JInt));
  EXPECT_EQ(typeid(*JToken::From(int64_t{1})), typeid(JLong));
  EXPECT_EQ(typeid(*JToken::From(1.0f)), typeid(JFloat));
  EXPECT_EQ(typeid(*JToken::From(1.0)), typeid(JDouble));
  EXPECT_EQ(typeid(*JToken::From("s")), typeid(JString));
  EXPECT_EQ(typeid(*JToken::From(std::string("s"))), typeid(JString));
  // A null C string and an empty optional both become JNull, so callers need not test before
  // converting.
  EXPECT_EQ(typeid(*JToken::From(static_cast<const char*>(nullptr))), typeid(JNull));
  EXPECT_EQ(typeid(*JToken::From(std::optional<std::string>())), typeid(JNull));
  EXPECT_EQ(typeid(*JToken::From(std::optional<int32_t>())), typeid(JNull));
  EXPECT_EQ(typeid(*JToken::From(std::optional<double>(2.0))), typeid(JDouble));
  // With a JValue result an absent string stays a string token that holds none.
  const JValuePtr value = JValue::From(std::optional<std::string>());
  // JValue::From keeps the string kind for an absent string, while JToken::From above turns the
  // same optional into JNull.
  EXPECT_TRUE(value->IsString());
  EXPECT_EQ(value->GetString(), std::nullopt);
}

TEST(JToken, CreateBoxesPlainValuesTokensAndSequences) {
  // Create takes a std::any, so the class is chosen at run time from the type stored inside. An
  // empty one means null.
  EXPECT_TRUE(JToken::Create(std::any())->IsNull());
  const JObjectPtr object = std::make_shared<JObject>();
  EXPECT_EQ(JToken::Create(object).get(), object.get()) << "a token is used as it is";
  EXPECT_TRUE(JToken::Create(JTokenPtr())->IsNull());
  EXPECT_EQ(typeid(*JToken::Create(std::string("s"))), typeid(JString));
  EXPECT_EQ(typeid(*JToken::Create(true)), typeid(JBool));
  EXPECT_EQ(typeid(*JToken::Create(1)), typeid(JInt));
  EXPECT_EQ(typeid(*JToken::Create(1.0f)), typeid(JFloat));
  EXPECT_EQ(typeid(*JToken::Create(int64_t{1})), typeid(JLong));
  EXPECT_EQ(typeid(*JToken::Create(1.0)), typeid(JDouble));
  // Elements are converted by the same rules, so a vector within a vector becomes a nested array
  // and an empty any becomes null.
  EXPECT_EQ(JToken::Create(std::vector<std::any>{1, std::string("a"), std::vector<int32_t>{2}, std::any()})->ToString(),
            R"([1,"a",[2],null])");
  EXPECT_EQ(JToken::Create(std::vector<std::string>{"x", "y"})->ToString(), R"(["x","y"])");

  // Types are matched exactly and not promoted: a short is refused although it would fit in an
  // int.
  EXPECT_EQ(ErrorOf([] { JToken::Create(short{1}); }), "Can not cast from short to JToken!");
  // The message spells out the full type name, so moving the enum to another namespace changes the
  // expected text.
  EXPECT_EQ(ErrorOf([] { JToken::Create(Level::Quiet); }),
            "Can not cast from Kestrune::Plugin::Json::(anonymous namespace)::Level to JToken!");
  // An unsupported element makes the conversion of the whole sequence throw.
  EXPECT_THROW(JToken::Create(std::vector<std::any>{uint8_t{1}}), JInvalidTypeException);
}

TEST(JToken, ScalarsAreEqualByClassAndValue) {
  // Taking both sides as JTokenPtr makes the operator compare the tokens. Separately created ones
  // with the same class and value are equal, although their addresses differ.
  const auto equal = [](const JTokenPtr& a, const JTokenPtr& b) { return a == b; };
  EXPECT_FALSE(equal(JToken::From(1), JToken::From(int64_t{1}))) << "JInt(1) is not JLong(1)";
  EXPECT_FALSE(equal(JToken::From(1.0f), JToken::From(1.0)));
  EXPECT_TRUE(equal(JToken::From(1), JToken::From(1)));
  EXPECT_TRUE(equal(JToken::From("a"), JToken::From(std::string("a"))));
  EXPECT_FALSE(equal(JToken::From("a"), JToken::From("A")));
  EXPECT_TRUE(equal(std::make_shared<JNull>(), std::make_shared<JNull>()));
  // The name of a None token takes no part in equality.
  EXPECT_TRUE(equal(std::make_shared<JNone>("a"), std::make_shared<JNone>("b")));
  EXPECT_FALSE(equal(std::make_shared<JNone>(), std::make_shared<JNull>()));
  // This differs from plain floating-point comparison, where NaN is not equal to itself. A token
  // holding NaN can therefore be found again by equality.
  EXPECT_TRUE(equal(JToken::From(std::nan("")), JToken::From(std::nan(""))));
  EXPECT_TRUE(equal(std::make_shared<JString>(), std::make_shared<JString>()));
  EXPECT_FALSE(equal(std::make_shared<JObject>(), std::make_shared<JObject>())) << "collections by identity";

  // Absent equals only absent, whatever the pointer types on either side.
  const JTokenPtr none = std::make_shared<JNone>();
  // A None token is still an object, so it is not the same as a null pointer.
  EXPECT_FALSE(none == nullptr);
  EXPECT_TRUE(none != JTokenPtr());
  EXPECT_TRUE(JTokenPtr() == JObjectPtr());
  // The comparison must also look at values when one side is a pointer to a derived class, in
  // either order.
  const JIntPtr one = std::make_shared<JInt>(1);
  EXPECT_TRUE(one == JToken::From(1));
  EXPECT_TRUE(JToken::From(1) == one);
  EXPECT_FALSE(one != JToken::From(1));
}

TEST(JToken, HashAgreesWithEqualityInUnorderedContainers) {
  std::unordered_set<JTokenPtr, JTokenHash> set;
  // Eleven tokens go in and six remain. 0.0 and -0.0 are equal and so must hash alike, and the two
  // None tokens collapse despite their different names.
  for (const auto& token : {JToken::From(1), JToken::From(1), JToken::From(int64_t{1}), JToken::From("a"),
                            JToken::From("a"), JToken::From(0.0), JToken::From(-0.0),
                            JTokenPtr(std::make_shared<JNull>()), JTokenPtr(std::make_shared<JNull>()),
                            JTokenPtr(std::make_shared<JNone>()), JTokenPtr(std::make_shared<JNone>("x"))})
    set.insert(token);
  EXPECT_EQ(set.size(), 6u);  // JInt 1, JLong 1, "a", 0.0, JNull, JNone
  EXPECT_EQ(std::make_shared<JNone>()->GetHashCode(), 0u);
}

TEST(JToken, CopyIsDeepAndWithoutName) {
  const auto source = JObject::Parse(R"({"a":{"b":[1,{"c":"x"}]},"n":null,"d":2.5})");
  ASSERT_TRUE(source);
  const JObjectPtr copy = source->Copy();
  EXPECT_EQ(copy->ToString(), source->ToString());
  // Editing the copy below its top level shows that nested containers were copied too. With shared
  // inner tokens the source text would change.
  copy->Get("a.b")->AsArray()->Add(3);
  (*copy)["a"]->Set("new", true);
  EXPECT_EQ(source->ToString(), R"({"a":{"b":[1,{"c":"x"}]},"n":null,"d":2.5})");

  const JTokenPtr scalar = (*source)["d"];
  const JTokenPtr scalarCopy = scalar->Copy();
  EXPECT_EQ(scalar->Name(), "d");
  // A name belongs to the place where a token is stored, so the copy starts without one. Equality
  // ignores the difference.
  EXPECT_EQ(scalarCopy->Name(), "");
  EXPECT_TRUE(scalarCopy == scalar);
  EXPECT_NE(scalarCopy.get(), scalar.get());
  EXPECT_TRUE(std::make_shared<JNone>("m")->Copy()->IsNone());
  EXPECT_EQ(std::make_shared<JNone>("m")->Copy()->Name(), "");
}

TEST(JToken, TokensMayBeMadeAndDroppedOnDifferentThreads) {
  JTokenPtr madeThere;
  auto madeHere = JToken::Parse(R"({"a":[1,2.5,"x"],"b":{"c":true}})");
  // One tree is created here and released in the thread, the other the opposite way round. The
  // join orders the accesses, so no lock is needed.
  std::thread([&] {
    madeThere = JToken::Parse(R"([{"k":1},{"k":2}])");
    madeHere.reset();
  }).join();
  EXPECT_EQ(madeThere->ToString(), R"([{"k":1},{"k":2}])");
  madeThere.reset();
  // Parsing once more checks that allocation on this thread still works after tokens crossed over
  // in both directions.
  EXPECT_EQ(JToken::Parse("[3]")->ToString(), "[3]");
}

TEST(JToken, GetPathOnAScalarIsNoneNamedAfterThePath) {
  const auto token = JToken::From(5)->Get("a.b");
  EXPECT_TRUE(token->IsNone());
  // A scalar does not split the path, so the None token is named after all of it. On an object the
  // name would be the single part that failed.
  EXPECT_EQ(token->Name(), "a.b");
}

TEST(JToken, OptParseFallsBackToTheDefault) {
  const JTokenPtr def = JToken::From("def");
  // The very same default token comes back, for cut-off text as well as for empty text.
  EXPECT_EQ(JToken::OptParse("[1", def), def);
  EXPECT_EQ(JToken::OptParse("", def), def);
  EXPECT_EQ(JToken::OptParse("[1"), nullptr);
  EXPECT_EQ(JToken::OptParse("7", def)->AsInt(), 7);
}

}  // namespace
}  // namespace Kestrune::Plugin::Json
