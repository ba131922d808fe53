/*
 * Checks where the data folder lies by pointing XDG_DATA_HOME at a temporary folder, and that
 * choosing a folder also creates it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AppTestKit.h"
#include "engine/core/Paths.h"

namespace Kestrune::Engine {
namespace {

TEST(PathsTest, TheDataFolderDefaultsToTheUsersGameFolderAndCanBeMoved) {
  AppTesting::TempDir dir;
  const char* was = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);

  Paths::SetDataDir({});
  EXPECT_EQ(Paths::DataDir(), dir / "kestrune");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "kestrune"));
  Paths::SetDataDir(dir / "elsewhere");
  EXPECT_EQ(Paths::DataDir(), dir / "elsewhere");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "elsewhere"));

  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // Runs after the variable is restored, so later tests get the default folder again rather than
  // the temporary one.
  Paths::SetDataDir({});
}

}  // namespace
}  // namespace Kestrune::Engine
