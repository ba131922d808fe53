#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StatementReader.h"

namespace Kestrune::Engine {
namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  for (std::string_view w : SplitStatement(line)) out.emplace_back(w);
  return out;
}

// Sounds and effects share one comment rule: only a '#' standing alone starts a comment.
TEST(StatementReaderTest, ALoneHashStartsACommentAndAHashInAWordIsPartOfIt) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"color #FFD1E8 #FFF   # pink to white", {"color", "#FFD1E8", "#FFF"}},
      {"pitch F#4", {"pitch", "F#4"}},
      {"  rate\t4  ", {"rate", "4"}},
      {"# only a comment", {}},
      {"#", {}},
      {"burst 0 5 #", {"burst", "0", "5"}},
      {"#tag stays", {"#tag", "stays"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.line), c.words) << c.line;
}

TEST(StatementReaderTest, StatementsCarryTheirLineAndFailWithIt) {
  std::vector<std::pair<std::string, int>> seen;
  ForEachStatement("rate 4\r\n\r\n# note\nsize 0.5 x\n", [&](std::vector<std::string_view> w, int line) {
    seen.emplace_back(std::string(w[0]), line);
    if (w[0] != "size") return;
    Statement s(std::move(w), "Bubbles.fx", line);
    EXPECT_FLOAT_EQ(s.Number("a size", 0.0f, 1.0f), 0.5f);
    try {
      s.End();
      ADD_FAILURE() << "a word is left";
    } catch (const StatementError& e) {
      EXPECT_EQ(e.file, "Bubbles.fx");
      EXPECT_EQ(e.line, 4);
      EXPECT_EQ(e.message, "unexpected 'x' after 'size'");
    }
  });
  const std::vector<std::pair<std::string, int>> expected{{"rate", 1}, {"size", 4}};
  EXPECT_EQ(seen, expected) << "CRLF endings, blank and comment lines";

  Statement s(SplitStatement("loop maybe 7 99"), "", 1);
  EXPECT_THROW(s.Switch(), StatementError);
  EXPECT_EQ(s.Integer("a count", 0, 10), 7);
  try {
    s.Integer("a count", 0, 10);
    ADD_FAILURE();
  } catch (const StatementError& e) {
    EXPECT_EQ(e.message, "a count must be between 0 and 10, got 99");
  }
}

}  // namespace
}  // namespace Kestrune::Engine
