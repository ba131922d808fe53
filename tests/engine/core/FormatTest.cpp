/*
 * Pins down how Format fills numbered placeholders and what it leaves alone, and how Log::Capture
 * collects lines until its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

TEST(FormatTest, FillsNumberedPlaceholders) {
  EXPECT_EQ(Format("[{0}] SaveInfo: {1}", "ModLevel", 3), "[ModLevel] SaveInfo: 3");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
  EXPECT_EQ(Format("{0} {1} {2}", true, int64_t{-3000000000}, 2.5), "True -3000000000 2.5");
}

TEST(FormatTest, LeavesUnknownPlaceholdersAndUnpairedBracesAsWritten) {
  EXPECT_EQ(Format("{0} {1} {x} {", 1), "1 {1} {x} {");
  // A doubled brace becomes one literal brace, so the 0 between them is plain text and needs no
  // argument.
  EXPECT_EQ(Format("{{0}} }}"), "{0} }");
  // The index is read as a whole number: 12 picks the thirteenth argument, not argument 1 followed
  // by a 2.
  EXPECT_EQ(Format("{12}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), "12");
}

TEST(LogTest, CaptureSeesEveryLevelAndRestoresTheSink) {
  {
    Log::Capture capture;
    Log::Debug("[Test] one");
    Log::Error("[Test] two");
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("two"));
    EXPECT_FALSE(capture.Contains("three"));
  }
  Log::Capture outer;
  {
    Log::Capture inner;
    Log::Info("inner");
  }
  Log::Info("outer");
  // The inner capture took its own line, and its end handed logging back to the outer one.
  EXPECT_EQ(outer.Lines(), std::vector<std::string>{"outer"});
}

}  // namespace
}  // namespace Kestrune::Engine
