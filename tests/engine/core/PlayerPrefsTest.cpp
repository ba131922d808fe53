/*
 * Runs FileUtil's whole-file operations and the PlayerPrefs store against real files in a fresh
 * temporary folder. One fixture serves both groups under two alias names. The preferences are
 * process-wide and follow Paths::SetDataDir, so pointing that at a new folder gives a test an
 * empty store, and Reopen switches away and back to force a reread. The tests hold the store to
 * one contract: changes show at once in memory, reach the disk through Save, and a damaged file
 * counts as no entries at all.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"

namespace Kestrune::Engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets its own data folder, never the player's real one.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrune-prefs-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X characters, so it needs a
    // writable buffer and pattern holds the final path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Paths::SetDataDir(dir_);
  }
  void TearDown() override {
    // The overload with an error code reports trouble in ec instead of throwing out of the
    // teardown. The folder may already be gone, as after the failed save test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  const fs::path& Dir() const { return dir_; }

  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    return names;
  }

  // Makes the preferences read their file again, dropping what is only in memory.
  void Reopen() {
    // The lookup between the two switches makes the store work with the other folder, so its next
    // use after the switch back has to load dir_ again.
    Paths::SetDataDir(dir_ / "elsewhere");
    PlayerPrefs::HasKey("");
    Paths::SetDataDir(dir_);
  }

 private:
  fs::path dir_;
};

using FileUtilTest = DataFolderTest;

TEST_F(FileUtilTest, WriteReplacesTheWholeFileByteForByte) {
  const fs::path file = Dir() / "save.txt";
  // The s suffix keeps the text after the embedded zero byte, where a plain literal would be cut
  // off. The line endings would show up any newline translation.
  const std::string binary = "line\r\n\0\xff\x01 end"s;
  ASSERT_TRUE(FileUtil::WriteAllText(file, binary));
  EXPECT_EQ(FileUtil::ReadAllText(file), binary);
  ASSERT_TRUE(FileUtil::WriteAllText(file, "short"));
  EXPECT_EQ(FileUtil::ReadAllText(file), "short");
  ASSERT_TRUE(FileUtil::WriteAllText(file, ""));
  // An empty file reads as an empty string, while a missing one gives nullopt.
  EXPECT_EQ(FileUtil::ReadAllText(file), "");
  // The folder listing shows that no helper file is left beside the saved one.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"save.txt"});
}

TEST_F(FileUtilTest, WriteIntoMissingFolderFailsAndIsLogged) {
  Log::Capture log;
  EXPECT_FALSE(FileUtil::WriteAllText(Dir() / "missing" / "save.txt", "data"));
  EXPECT_TRUE(log.Contains("[FileUtil]"));
  EXPECT_FALSE(fs::exists(Dir() / "missing"));
}

TEST_F(FileUtilTest, FailedWriteLeavesOldContentAndNoTemporaryFile) {
  const fs::path file = Dir() / "save.txt";
  ASSERT_TRUE(FileUtil::WriteAllText(file, "old content"));

  // A file size limit makes the write itself fail halfway, as a full disk would.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
  // the write call returns an error that FileUtil can handle.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Room for the first 1024 of the 4096 bytes written below. Just the soft limit is lowered, so
  // the old value can be set again without special rights.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Declared outside the capture's scope so that the limit and the signal handler are put back
  // before the result is checked.
  bool written = true;
  {
    Log::Capture log;
    written = FileUtil::WriteAllText(file, std::string(4096, 'n'));
    EXPECT_TRUE(log.Contains("[FileUtil] Can not write"));
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(FileUtil::ReadAllText(file), "old content");
  EXPECT_EQ(FileNames(), std::vector<std::string>{"save.txt"});
}

TEST_F(FileUtilTest, ExistsAndDeleteConcernRegularFiles) {
  const fs::path file = Dir() / "save.txt";
  Log::Capture log;
  EXPECT_FALSE(FileUtil::Exists(file));
  EXPECT_EQ(FileUtil::ReadAllText(file), std::nullopt);
  EXPECT_FALSE(FileUtil::Exists(Dir()));
  ASSERT_TRUE(FileUtil::WriteAllText(file, "x"));
  EXPECT_TRUE(FileUtil::Exists(file));
  EXPECT_TRUE(FileUtil::Delete(file));
  EXPECT_FALSE(FileUtil::Exists(file));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(FileUtil::Delete(file));
  EXPECT_TRUE(log.Lines().empty()) << "a missing file is not an error";
}

using PlayerPrefsTest = DataFolderTest;

TEST_F(PlayerPrefsTest, AwkwardKeysAndValuesSurviveSaveAndReload) {
  // These aim at the characters the file format itself uses: tabs between fields, a newline after
  // an entry and a backslash before an escape. A backslash followed by the letter t must not come
  // back as a tab, and the last key looks like fields of type letters.
  const std::pair<std::string, std::string> cases[] = {
      {"", "empty key"},
      {"tab\tkey", "tab\tvalue\t"},
      {"new\nline", "line one\nline two\r\n"},
      {"back\\slash", "C:\\path\\t\\n\\"},
      {"literal \\t", "\\\\t"},
      {"nul\0key"s, "nul\0value"s},
      {"音量", "木鱼 🙏"},
      {"s\ti\tf", ""},
  };
  for (const auto& [key, value] : cases) PlayerPrefs::SetString(key, value);
  PlayerPrefs::SetInt("tab\tkey int", -7);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value) << key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("tab\tkey int"), -7);
}

TEST_F(PlayerPrefsTest, EachEntryKeepsTheTypeItWasSetWith) {
  PlayerPrefs::SetInt("Int", std::numeric_limits<int32_t>::min());
  PlayerPrefs::SetFloat("Float", 0.1f);
  PlayerPrefs::SetFloat("Tiny", -1e-30f);
  PlayerPrefs::SetString("Text", "12");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Int"), std::numeric_limits<int32_t>::min());
  // Compared exactly, not nearly: the stored form must carry enough digits to give back the very
  // same float.
  EXPECT_EQ(PlayerPrefs::GetFloat("Float"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), -1e-30f);
  // Asking for another type gives the caller's default. Nothing is converted, not even the text
  // "12" to an int.
  EXPECT_EQ(PlayerPrefs::GetString("Int", "def"), "def");
  EXPECT_EQ(PlayerPrefs::GetInt("Float", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Text", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("Missing", 2.5f), 2.5f);
  // A key holds one entry, so setting it with another type replaces both the value and the type.
  PlayerPrefs::SetString("Int", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("Int", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetString("Int"), "now text");
}

TEST_F(PlayerPrefsTest, ValuesAreVisibleAtOnceButStoredOnlyBySave) {
  PlayerPrefs::SetInt("Volume", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 3);
  EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath()));
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));

  PlayerPrefs::SetInt("Volume", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  // This deletion stays in memory without a Save, so the reload brings the 4 back.
  PlayerPrefs::DeleteKey("Volume");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 4);
}

TEST_F(PlayerPrefsTest, DeletionsAreStoredBySave) {
  PlayerPrefs::SetInt("A", 1);
  PlayerPrefs::SetInt("B", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("A");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  EXPECT_TRUE(PlayerPrefs::HasKey("B"));
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("B"));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheValuesInMemory) {
  PlayerPrefs::SetInt("Volume", 3);
  // Save is expected not to create the data folder again, so with the folder gone it has nowhere
  // to write.
  fs::remove_all(Dir());
  Log::Capture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log.Contains("[PlayerPrefs] Save failed"));
  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 3);
}

TEST_F(PlayerPrefsTest, DamagedFileReadsAsEmptyAndIsLogged) {
  const std::string header = "KestrunePrefs 1\n";
  // Apart from the empty file, the cases hold a well-formed entry A, and it must be dropped too:
  // one bad line rejects the whole file. The cut-off case lacks just its final newline, because a
  // 2 at the very end could be the start of a longer number. 3000000000 is too large for a 32-bit
  // int, whose maximum is 2147483647.
  const std::pair<std::string, std::string> cases[] = {
      {"empty file", ""},
      {"unknown header", "Prefs 2\ni\tA\t1\n"},
      {"cut-off last line", header + "i\tA\t1\ni\tB\t2"},
      {"unknown type", header + "i\tA\t1\nx\tB\t2\n"},
      {"missing field", header + "i\tA\t1\ni\tB\n"},
      {"extra field", header + "i\tA\t1\ns\tB\tb\tc\n"},
      {"not an int", header + "i\tA\t1\ni\tB\t2x\n"},
      {"int out of range", header + "i\tA\t1\ni\tB\t3000000000\n"},
      {"unknown escape", header + "i\tA\t1\ns\tB\t\\q\n"},
      {"lone backslash", header + "i\tA\t1\ns\tB\tend\\\n"},
  };
  for (const auto& [name, text] : cases) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the store reads it. Binary mode keeps the newlines as given.
    std::ofstream(PlayerPrefs::FilePath(), std::ios::binary) << text;
    Log::Capture log;
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("A")) << name;
    EXPECT_TRUE(log.Contains("[PlayerPrefs] Damaged file")) << name;
  }
}

TEST_F(PlayerPrefsTest, StoreFollowsTheDataFolder) {
  PlayerPrefs::SetString("Lang", "en");
  ASSERT_TRUE(PlayerPrefs::Save());
  Paths::SetDataDir(Dir() / "second");
  EXPECT_FALSE(PlayerPrefs::HasKey("Lang"));
  PlayerPrefs::SetString("Lang", "zh");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(Dir() / "second" / "prefs.txt"));
  Paths::SetDataDir(Dir());
  // Saving "zh" in the second folder left the first folder's file alone, and coming back reads
  // that file again.
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "en");
}

}  // namespace
}  // namespace Kestrune::Engine
