// Reading and writing JSON text: number kinds, escapes, the compact and indented forms, malformed input.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "plugin/json/JsonTestUtil.h"

namespace Kestrune::Plugin::Json {
namespace {

using Test::ErrorOf;
using Test::ParseOrDie;

// A number with no fraction and no exponent becomes a JInt if it fits 32 bits, otherwise a JLong.
// A fraction or an exponent makes it a JDouble even when the value is whole, so 1e3 comes back as
// 1000.0. The text -0 has neither, so it is read as an integer and loses its sign.
TEST(JsonText, NumbersBecomeTheNarrowestKindAndWriteBackInTheirForm) {
  struct Case {
    const char* text;
    // A reference, because std::type_info cannot be copied; the objects that typeid yields live
    // until the program ends.
    const std::type_info& kind;
    const char* written;
  };
  const Case cases[] = {
      {"1", typeid(JInt), "1"},
      {"-2147483648", typeid(JInt), "-2147483648"},
      {"2147483648", typeid(JLong), "2147483648"},
      {"3000000000", typeid(JLong), "3000000000"},
      {"-9223372036854775808", typeid(JLong), "-9223372036854775808"},
      {"1.0", typeid(JDouble), "1.0"},
      {"1e3", typeid(JDouble), "1000.0"},
      {"2.5E-3", typeid(JDouble), "0.0025"},
      {"-0", typeid(JInt), "0"},
  };
  for (const auto& c : cases) {
    const auto token = ParseOrDie(c.text);
    // Dereferencing first makes typeid report the dynamic type of the token and not that of the
    // pointer.
    EXPECT_EQ(typeid(*token), c.kind) << c.text;
    // A number's own ToString gives plain text, 3 for 3.0, so the token is wrapped in an array to
    // see the form it takes inside JSON text.
    EXPECT_EQ(JArray::From(std::vector<JTokenPtr>{token})->ToString(), std::string("[") + c.written + "]") << c.text;
  }
}

// 9223372036854775807 is the largest 64-bit value, so one more must fail and not turn quietly into
// a double. The position is where the number starts: 1 behind the bracket, 0 when the number is
// the whole text.
TEST(JsonText, IntegersBeyond64BitsAreAnError) {
  EXPECT_EQ(ErrorOf([] { JToken::Parse("[9223372036854775808]"); }), "Integer out of 64-bit range at position 1");
  EXPECT_EQ(ErrorOf([] { JToken::Parse("-9223372036854775809"); }), "Integer out of 64-bit range at position 0");
  EXPECT_EQ(ErrorOf([] { JToken::Parse("123456789012345678901234567890"); }),
            "Integer out of 64-bit range at position 0");
}

// Fixed notation holds from 0.0001 up to 999999999999999.0; 1e-5 and 1e15 already take an
// exponent, written with a sign and at least two digits. Text that would look like an integer gets
// ".0" added, so that it reads back as a double.
TEST(JsonText, DoublesAndFloatsUseTheGeneralFormat) {
  struct Case {
    double value;
    const char* written;
  };
  const Case doubles[] = {
      {3.0, "3.0"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3.0, "0.33333333333333331"},
      // 15 digits that would read back as another double take the 17 that do.
      {123456789012345678.0, "1.2345678901234568E+17"},
      {1e15, "1E+15"},
      {999999999999999.0, "999999999999999.0"},
      {0.0001, "0.0001"},
      {-0.0, "-0.0"},
      {1.5e300, "1.5E+300"},
  };
  for (const auto& c : doubles) EXPECT_EQ(JToken::From(c.value)->ToFormatString(), c.written) << c.value;

  // Floats are written at their own precision: widened to double, 0.1f would show as
  // 0.10000000149011612. Seven digits are not enough for 16777216, which would become 16777220,
  // another float, so the longer form is needed there.
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"}, {1.0f / 3.0f, "0.333333343"}, {16777216.0f, "16777216.0"}, {2.0f, "2.0"}, {1e-7f, "1E-07"}};
  for (const auto& [value, written] : floats) EXPECT_EQ(JToken::From(value)->ToFormatString(), written) << value;
}

// The writer takes shortcuts for common doubles; compare it with the plain 15-digit general format, or 17
// digits where 15 would not read back.
TEST(JsonText, DoubleTextAgreesWithThePreciseGeneralFormat) {
  // Prints 15 digits, reads them back and falls back to 17 when the value changed. 1/3 at 15
  // digits is 0.333333333333333, a different double, so it gets the longer text. Input must be
  // finite: NaN compares unequal to itself, and the texts for infinity are not JSON numbers.
  const auto reference = [](double value) {
    char text[64];
    // to_chars writes no terminating zero, so the end pointer has to be carried along to the read
    // and to the string.
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    double back = 0;
    std::from_chars(text, end, back);
    if (back != value) end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    std::string written(text, end);
    for (char& c : written) c = c == 'e' ? 'E' : c;
    // Runs after the exponent letter was made upper case: 1E+20 is left alone, while 3 becomes
    // 3.0.
    if (written.find_first_of(".E") == std::string::npos) written += ".0";
    return written;
  };
  // The fixed seed gives the same bit patterns on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  // Values near rounding edges. 999999999999999.5, for one, rounds to 1E+15 at 15 digits, which is
  // another double, so its text must come from the 17-digit form.
  std::vector<double> values = {0.1, 0.3, 2.0 / 3.0, 1e-8, 9.99999999999999e-9, 1e-9, 123456789012345.6, 0.5,
                                999999999999999.5, 99999999999999.95, 1e14 + 0.5, 4.35, 2.675, 1.005};
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    double fromBits;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules. Random bits
    // spread over the whole exponent range, which random decimals would not reach; patterns that
    // happen to be infinite or NaN are dropped.
    std::memcpy(&fromBits, &bits, sizeof fromBits);
    if (std::isfinite(fromBits)) values.push_back(fromBits);
    // Decimals of up to 15 digits at every scale, as a written document holds them.
    const auto digits = static_cast<double>(random() % 1'000'000'000'000'000u);
    // The scale runs from 10^-30 to 10^9. The cast comes before the subtraction, because random()
    // is unsigned and a remainder below 30 would wrap around.
    values.push_back(digits * std::pow(10.0, static_cast<int>(random() % 40) - 30));
    // Negative decimals with up to three places, down to -99.999; a remainder of 0 gives -0.0, so
    // the sign of zero is covered too.
    values.push_back(-static_cast<double>(random() % 100000) / 1000.0);
  }
  // ASSERT stops at the first mismatch, where EXPECT could report hundreds of thousands. The
  // hexfloat output shows the exact value, which a rounded decimal would hide.
  for (const double value : values)
    ASSERT_EQ(JToken::From(value)->ToFormatString(), reference(value)) << std::hexfloat << value;
}

// JSON has no spelling for NaN or infinity, so inside an object they become null and the number is
// lost on reading back. A lone token's ToString is plain text and not JSON, so there -Infinity may
// appear.
TEST(JsonText, NonFiniteNumbersAreWrittenAsNullSoTheTextStaysReadable) {
  auto object = std::make_shared<JObject>();
  object->Set("nan", std::numeric_limits<double>::quiet_NaN());
  object->Set("inf", std::numeric_limits<float>::infinity());
  EXPECT_EQ(object->ToString(), R"({"nan":null,"inf":null})");
  EXPECT_TRUE(JObject::Parse(object->ToString())) << "the written text must read back";
  EXPECT_EQ(JToken::From(-std::numeric_limits<double>::infinity())->ToString(), "-Infinity");
}

// ToString on a scalar gives the bare value: no quotes or escapes around a string, and no ".0"
// after a whole double. ToFormatString is the call that gives a scalar in JSON form, as the empty
// optional shows by becoming null.
TEST(JsonText, ScalarToStringIsThePlainTextOfTheValue) {
  EXPECT_EQ(JToken::From(true)->ToString(), "True");
  EXPECT_EQ(JToken::From(false)->ToString(), "False");
  EXPECT_EQ(JToken::From("a \"b\"")->ToString(), "a \"b\"");
  EXPECT_EQ(JToken::From(3.0)->ToString(), "3");
  EXPECT_EQ(JToken::From(int64_t{-12})->ToString(), "-12");
  EXPECT_EQ(std::make_shared<JNone>("m")->ToString(), "null");
  EXPECT_EQ(std::make_shared<JNull>()->ToString(), "null");
  EXPECT_EQ(JValue::From(std::optional<std::string>())->ToFormatString(), "null");
}

TEST(JsonText, StringsEscapeEverythingOutsidePrintableAscii) {
  struct Case {
    // A std::string and not a char pointer, so that the case holding a zero byte keeps its length.
    std::string raw;
    const char* written;
  };
  const Case cases[] = {
      {"\xE4\xB8\xAD", R"("\u4E2D")"},                  // U+4E2D
      {"a\tb", R"("a\tb")"},
      {"\x7F", R"("\u007F")"},
      {"\x01", R"("\u0001")"},
      {std::string(1, '\0'), R"("\u0000")"},
      {"\"\\/", R"("\"\\/")"},
      {"\b\f\n\r", R"("\b\f\n\r")"},
      {"\xC3\xA9", R"("\u00E9")"},                      // U+00E9
      {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},        // U+1F600, a surrogate pair
      {"x\xFFy", R"("x\uFFFDy")"},                      // not UTF-8
      {"\xE4\xB8", R"("\uFFFD\uFFFD")"},                // cut-off sequence
      {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},      // encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(JToken::From(c.raw)->ToFormatString(), c.written) << c.written;
}

// Strings are scanned eight bytes at a time; put every kind of special character at every position of
// strings of many lengths and compare with escaping done one byte at a time.
TEST(JsonText, SpecialCharactersAreFoundAtEveryPositionOfEveryLength) {
  const auto escapeByByte = [](const std::string& raw) {
    std::string out = "\"";
    for (size_t i = 0; i < raw.size(); ++i) {
      const auto c = static_cast<unsigned char>(raw[i]);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c == '\t') {
        out += "\\t";
      } else if (c == 0xE4) {  // the only non-ASCII character used: U+4E2D, three bytes
        out += "\\u4E2D";
        // Steps over the two continuation bytes; the loop's own increment takes the lead byte.
        i += 2;
      } else if (c < 32 || c > 126) {
        // Six characters and the terminating zero fit. c is unsigned, since a negative char would
        // be widened to eight hex digits.
        char unit[8];
        std::snprintf(unit, sizeof unit, "\\u%04X", c);
        out += unit;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + '"';
  };
  const std::string specials[] = {"\"", "\\", "'", "\t", "\x01", "\x1F", "\x7F", "\xE4\xB8\xAD"};
  // Up to 26 plain characters make three blocks of eight and a remainder, so the special character
  // falls on both sides of the block borders as well as into the tail.
  for (size_t length = 0; length <= 26; ++length) {
    for (size_t position = 0; position <= length; ++position) {
      for (const auto& special : specials) {
        std::string raw(length, 'a');
        raw.insert(position, special);
        const std::string written = JToken::From(raw)->ToFormatString();
        ASSERT_EQ(written, escapeByByte(raw)) << length << " " << position;
        ASSERT_EQ(ParseOrDie(written)->AsString(), raw) << written;
        // Swaps the outer quotes and keeps the body, so the reader's path for single quotes sees
        // the same content. The apostrophe is left out below because the writer does not escape it
        // and it would end the string early.
        const std::string singleQuoted = "'" + written.substr(1, written.size() - 2) + "'";
        if (special != "'") {
          ASSERT_EQ(ParseOrDie(singleQuoted)->AsString(), raw) << singleQuoted;
        }
      }
    }
  }
}

TEST(JsonText, StringEscapesDecodeToUtf8) {
  EXPECT_EQ(ParseOrDie(R"("\u4E2D\u00e9")")->AsString(), "\xE4\xB8\xAD\xC3\xA9");
  EXPECT_EQ(ParseOrDie(R"("\uD83D\uDE00")")->AsString(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ParseOrDie(R"("\"\\\/\b\f\n\r\t")")->AsString(), "\"\\/\b\f\n\r\t");
  EXPECT_EQ(ParseOrDie(R"("\u0000")")->AsString(), std::string(1, '\0'));
  EXPECT_EQ(ParseOrDie("\"\xE4\xB8\xAD\"")->AsString(), "\xE4\xB8\xAD") << "raw UTF-8 is kept";
}

// The reader takes more than standard JSON allows, but the writer does not repeat it: comments are
// dropped and names and strings come back in double quotes.
TEST(JsonText, CommentsAndSingleQuotesAreAccepted) {
  const auto object = JObject::Parse(R"(
      // the player
      { 'name' : 'Tom', /* inline */ "quote": '"', 'esc': 'a\'b', "apos": "it's",
        "list": [1, /* two */ 2] // trailing
      })");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->ToString(), R"({"name":"Tom","quote":"\"","esc":"a'b","apos":"it's","list":[1,2]})");
}

// The largest double cut to 15 digits would round up past the range and could not be read back, so
// the 17-digit form matters here.
TEST(JsonText, EveryWrittenDoubleReadsBackAsItself) {
  const double extremes[] = {std::numeric_limits<double>::max(),        -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                             -0.0,                                      9007199254740993.0,
                             1e-7,                                      1e21,
                             1.7976931348623150e308,                    0.1 + 0.2};
  for (const double value : extremes) {
    const std::string text = JToken::From(value)->ToFormatString();
    const auto back = JToken::Parse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->AsDouble(), value) << text;
    // -0.0 == 0.0 holds, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(back->AsDouble()), std::signbit(value)) << text;
  }
  const float floats[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f};
  for (const float value : floats) {
    const std::string text = JToken::From(value)->ToFormatString();
    // The text is read as a double and then narrowed by AsFloat, so the digits written must
    // survive both roundings.
    EXPECT_EQ(JToken::Parse(text)->AsFloat(), value) << text;
  }
}

// ParseWhole lets blanks and comments follow the value but throws on other text, where Parse stops
// after the first value and leaves the rest unread.
TEST(JsonText, AWholeTextMustBeOneValue) {
  EXPECT_EQ(JToken::ParseWhole(" {\"a\":1} \n// done\n")->ToString(), R"({"a":1})");
  for (const char* text : {"{} trailing garbage {", "{\"a\":1}}", "1 2", "{}\x01"})
    EXPECT_THROW(JToken::ParseWhole(text), JsonException) << text;
}

TEST(JsonText, OnlyTheFirstValueIsRead) {
  EXPECT_EQ(ParseOrDie("{} trailing garbage {")->ToString(), "{}");
  EXPECT_EQ(ParseOrDie("1 2")->AsInt(), 1);
  EXPECT_EQ(ParseOrDie("\xEF\xBB\xBF[true]")->ToString(), "[true]") << "a byte order mark is skipped";
}

// Text holding just blanks or comments gives a null pointer and no exception, so callers of Parse
// must check the result as well as catch.
TEST(JsonText, TextWithoutATokenGivesNone) {
  for (const char* text : {"", "   \n\t", "// only a comment", "/* a */ /* b */"})
    EXPECT_EQ(JToken::Parse(text), nullptr) << text;
}

// The first occurrence fixes the place in the order, the last one fixes the value: a, b, a leaves
// a before b, with 3.
TEST(JsonText, LaterDuplicateMemberReplacesTheEarlierInItsPosition) {
  EXPECT_EQ(ParseOrDie(R"({"a":1,"b":2,"a":3})")->ToString(), R"({"a":3,"b":2})");
  // Large objects are indexed by hash; the same holds there.
  const auto large = ParseOrDie(R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k3":33})");
  EXPECT_EQ(large->ToString(), R"({"k0":0,"k1":1,"k2":2,"k3":33,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9})");
  // Lookup by name must reach the new token too, and that token must carry its member name.
  EXPECT_EQ((*large)["k3"]->AsInt(), 33);
  EXPECT_EQ((*large)["k3"]->Name(), "k3");
}

TEST(JsonText, MalformedTextIsAnErrorWithItsPosition) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"a":1)", "Unexpected end of JSON text at position 6"},
      {R"({"a":)", "Unexpected end of JSON text at position 5"},
      {"[1,2", "Unexpected end of JSON text at position 4"},
      {R"("abc)", "Unexpected end of JSON text at position 4"},
      {"tru", "Unexpected end of JSON text at position 3"},
      {"nul!", "Invalid literal at position 0"},
      {"[1,]", "Unexpected character ']' at position 3"},
      {R"({"a" 1})", "Unexpected character '1' at position 5"},
      {"{a:1}", "Unexpected character 'a' at position 1"},
      {"[1 2]", "Unexpected character '2' at position 3"},
      {"@", "Unexpected character '@' at position 0"},
      {"[\x01]", "Unexpected byte 0x01 at position 1"},
      {"/", "Unexpected character '/' at position 0"},
      {"/* no end", "Unterminated comment at position 0"},
      {R"("\x")", "Invalid escape sequence at position 1"},
      {R"("\u12G4")", "Invalid \\u escape at position 5"},
      {R"("\u12)", "Unexpected end of JSON text at position 5"},
      {R"("\uD800")", "Lone high surrogate in \\u escape at position 1"},
      {R"("\uD800\u0041")", "Lone high surrogate in \\u escape at position 1"},
      {R"("\uDC00")", "Lone low surrogate in \\u escape at position 1"},
      {"\"a\x01\"", "Control character in string at position 2"},
      {"\"a\nb\"", "Control character in string at position 2"},
      {"-", "Unexpected end of JSON text at position 1"},
      {"-x", "Invalid number at position 0"},
      {"[01]", "Invalid number (leading zero) at position 1"},
      {"1.", "Unexpected end of JSON text at position 2"},
      {"1.e5", "Invalid number at position 0"},
      {"1e+", "Unexpected end of JSON text at position 3"},
      {"1e999", "Number out of range at position 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { JToken::Parse(c.text); }), c.message) << c.text;
}

TEST(JsonText, EveryTruncationOfADocumentIsAnErrorNotACrash) {
  const std::string text =
      R"({"a":[1,-2.5e3,"x\u4E2D\uD83D\uDE00",{'b':true,"c":null}],/*c*/"d":false,"e":"\"\\"})";
  ASSERT_TRUE(JToken::Parse(text));
  // Length 0 is left out, since empty text gives a null token and no error. The outer brace closes
  // with the last character, so each shorter prefix is unfinished.
  for (size_t length = 1; length < text.size(); ++length) {
    const std::string prefix = text.substr(0, length);
    EXPECT_NE(ErrorOf([&] { JToken::Parse(prefix); }), "<no error>") << prefix;
  }
}

// 512 open brackets are accepted; the 513th, at position 512 counted from zero, is refused.
TEST(JsonText, NestingDeeperThanTheLimitIsAnError) {
  const auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  EXPECT_TRUE(JToken::Parse(nested(512)));
  EXPECT_EQ(ErrorOf([&] { JToken::Parse(nested(513)); }), "JSON nested deeper than 512 levels at position 512");
  std::string members;
  // Objects count towards the limit like arrays. Nesting this deep has to end in an exception and
  // not in an exhausted stack.
  for (int i = 0; i < 100'000; ++i) members += R"({"a":)";
  EXPECT_NE(ErrorOf([&] { JToken::Parse(members); }), "<no error>");
  EXPECT_NE(ErrorOf([] { JToken::Parse(std::string(1'000'000, '[')); }), "<no error>");
}

// The text is already in the writer's own form, with upper-case escapes, 1E+20, -3.0 and no
// blanks, so it must come back byte for byte and with its members in the same order.
TEST(JsonText, CompactTextRoundTrips) {
  const std::string text =
      R"({"ModLevel":{"1001":{"UnLock":true,"Time":1700000000123},"1002":{"UnLock":false,"Time":0}},)"
      R"("Name":"\u5C0F\u660E","Empty":{},"List":[],"Mixed":[null,1,-1,2.5,1E+20,"",[[]]],"Neg":-3.0})";
  const auto token = ParseOrDie(text);
  EXPECT_EQ(token->ToString(), text);
  EXPECT_EQ(ParseOrDie(token->ToString())->ToString(), text);
  EXPECT_EQ(ParseOrDie(token->ToFormatString())->ToString(), text) << "the indented form reads back too";
}

TEST(JsonText, IndentedFormAlignsColonsWithinEachObject) {
  const auto token = ParseOrDie(R"({"a":1,"long":{"x":[1,{}],"yy":[]},"\u4E2D":"v"})");
  EXPECT_EQ(token->ToFormatString(),
            "{\n"
            "    \"a\"     : 1,\n"
            "    \"long\"  : {\n"
            "        \"x\" : [\n"
            "            1,\n"
            "            {}\n"
            "        ],\n"
            "        \"yy\": []\n"
            "    },\n"
            "    \"\\u4E2D\": \"v\"\n"
            "}");
}

}  // namespace
}  // namespace Kestrune::Plugin::Json
