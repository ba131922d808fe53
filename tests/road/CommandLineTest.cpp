// What the program says about its scenes before it opens a window: --list-scenes, and an unknown --scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "road/RoadKit.h"

namespace Kestrune::Road {
namespace {

// Empty lines are dropped, so an index into the result counts only lines with text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// The result is signed so that a missing name gives -1, which fails both kinds of check below:
// greater than Block2048's index, and at least 0.
long indexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : long(at - names.begin());
}

TEST(CommandLineTest, ListScenesNamesTheToysInListOrderThenTheOthers) {
  RoadFolder road;
  const GameRun run = road.Game("list", road.Data(), {"--list-scenes"});
  ASSERT_EQ(run.exitCode, 0) << run.Tail();
  const std::vector<std::string> names = lines(run.output);
  // Stops the test here when the list is too short, since names[0] and names[1] are read next.
  ASSERT_GE(names.size(), 4u) << run.output;
  EXPECT_EQ(names[0], "Watermelon");
  EXPECT_EQ(names[1], "Block2048") << "the quiet pack's first toy is second in the table";
  for (const char* other : {"Launch", "EngineDemo"}) {
    SCOPED_TRACE(other);
    EXPECT_GT(indexOf(names, other), indexOf(names, "Block2048")) << "the toys come first";
  }
  // Whole lines are compared, so this proves that the toy is not listed a second time among the
  // other scenes.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Watermelon"), 1);
}

TEST(CommandLineTest, AnUnknownSceneIsNamedAndTheScenesAreListed) {
  RoadFolder road;
  const GameRun run = road.Game("unknown", road.Data(), {"--scene", "NoSuchToy", "--frames", "1"});
  // The run must end with exit code 2, and each scene name must stand alone on its line to be
  // found.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("unknown scene \"NoSuchToy\""), std::string::npos) << run.output;
  const std::vector<std::string> said = lines(run.output);
  EXPECT_GE(indexOf(said, "Block2048"), 0) << run.output;
  EXPECT_GE(indexOf(said, "EngineDemo"), 0) << run.output;
}

}  // namespace
}  // namespace Kestrune::Road
