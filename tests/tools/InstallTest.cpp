// The installed game: `cmake --install` into a temporary prefix, then the installed program run headless
// from a folder that holds a stale assets/ of its own, which must change nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileUtil.h"

namespace Kestrune {
namespace {

namespace fs = std::filesystem;

int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(InstallTest, TheInstalledGameRunsFromItsOwnAssetsWhereverItIsStarted) {
  // A folder of its own: other builds of the game may run this test at the same time.
  std::string pattern = (fs::temp_directory_path() / "kestrune-install-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path prefix = dir / "prefix";
  const fs::path installLog = dir / "install.log";
  ASSERT_EQ(run("'" CMAKE_COMMAND_PATH "' --install '" BUILD_DIR "' --prefix '" + prefix.string() + "' > '" +
                installLog.string() + "' 2>&1"), 0)
      << Engine::FileUtil::ReadAllText(installLog).value_or("");

  for (const char* file : {"bin/kestrune", "bin/savetool", "share/kestrune/Data/GameData.db", "share/kestrune/AESKey",
                           "share/applications/org.kestrune.Kestrune.desktop",
                           "share/metainfo/org.kestrune.Kestrune.metainfo.xml",
                           "share/icons/hicolor/scalable/apps/org.kestrune.Kestrune.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  EXPECT_TRUE(fs::is_empty(prefix / "share/kestrune/Data") ||
              !fs::exists(prefix / "share/kestrune/Data/LevelData.sql")) << "the database's sources stay out";

  // The menu entry and the store metadata pass their validators (scripts/deps installs both).
  const std::string share = (prefix / "share").string();
  EXPECT_EQ(run("desktop-file-validate '" + share + "/applications/org.kestrune.Kestrune.desktop'"), 0);
  EXPECT_EQ(run("appstreamcli validate --no-net '" + share + "/metainfo/org.kestrune.Kestrune.metainfo.xml' > /dev/null"), 0);

  // The prefix moved after installing, and a stale assets/ (with an unusable key) in the working folder.
  const fs::path moved = dir / "moved";
  fs::rename(prefix, moved);
  const fs::path work = dir / "work";
  fs::create_directories(work / "assets");
  std::ofstream(work / "assets" / "AESKey") << "key=stale\n";
  const fs::path shot = work / "list.png";
  const std::string game = "cd '" + work.string() + "' && env -u KESTRUNE_ASSETS '" + (moved / "bin/kestrune").string() +
                           "' --headless --frames 600 --fixed-dt 0.02 --sdk auto --data-dir '" + (work / "data").string() +
                           "' --screenshot '" + shot.string() + "' > '" + (work / "log.txt").string() + "' 2>&1";
  EXPECT_EQ(run(game), 0) << Engine::FileUtil::ReadAllText(work / "log.txt").value_or("");
  const std::string log = Engine::FileUtil::ReadAllText(work / "log.txt").value_or("");
  EXPECT_NE(log.find("[Paths] Assets from " + (moved / "share/kestrune").string()), std::string::npos) << log;
  EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 20000u) << "the list is drawn";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Kestrune
