/*
 * Checks writing, reading, deleting and creating folders against real files in a temporary folder,
 * including what counts as success when there is nothing to do and what happens when a file stands
 * where a folder is needed.
 */
#include "framework/FileHelper.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework {
namespace {

TEST(FileHelperTest, WriteCreatesMissingFoldersAndReadsBackWhatWasWritten) {
  TempFolder temp;
  const auto file = temp / "user42/cloud/AllModInfo";

  ASSERT_TRUE(FileHelper::WriteAllText(file, "first"));
  // The second write replaces the first instead of adding to it.
  ASSERT_TRUE(FileHelper::WriteAllText(file, "second"));
  EXPECT_EQ(FileHelper::ReadAllText(file), "second");
  EXPECT_TRUE(FileHelper::Exists(file));
  EXPECT_FALSE(FileHelper::Exists(file.parent_path()));  // a folder is not a file
  EXPECT_TRUE(FileHelper::DirectoryExists(file.parent_path()));

  EXPECT_TRUE(FileHelper::Delete(file));
  EXPECT_FALSE(FileHelper::Exists(file));
  // A missing file reads as nullopt, which keeps it apart from an empty one.
  EXPECT_EQ(FileHelper::ReadAllText(file), std::nullopt);
  EXPECT_TRUE(FileHelper::Delete(file));  // already gone is still success
}

TEST(FileHelperTest, FolderBlockedByAFileIsALoggedFailure) {
  TempFolder temp;
  ASSERT_TRUE(FileHelper::WriteAllText(temp / "taken", "x"));
  Engine::Log::Capture log;

  EXPECT_FALSE(FileHelper::CreateDirectory(temp / "taken"));
  // "taken" is a file, so it cannot become the parent folder of inner.txt.
  EXPECT_FALSE(FileHelper::WriteAllText(temp / "taken/inner.txt", "y"));
  EXPECT_TRUE(log.Contains("[FileHelper] Can not create folder"));
  EXPECT_TRUE(FileHelper::CreateDirectory(temp / "a/b"));
  EXPECT_TRUE(FileHelper::CreateDirectory(temp / "a/b"));  // existing is fine
}

}  // namespace
}  // namespace Kestrune::Framework
