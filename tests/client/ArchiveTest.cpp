/*
 * Exercises how the client's saved document is written, loaded and recovered, with real files in
 * the fixture's data folder. The loading tests place a main file and a backup, run PreLoad and
 * LoadAllInfo in that order, then look at the loaded document, the files left behind or the log.
 * The saving tests go the other way and step time forward, because the main file is written at
 * once while the backup follows after a delay. Files outlive a client within a test, so the
 * table-driven tests delete them between cases where leftovers would matter.
 */
#include <string>

#include "ClientTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "client/ModGame.h"
#include "client/ModLogin.h"
#include "engine/scene/Scene.h"
#include "plugin/security/MD5Util.h"

namespace Kestrune::GameClient::Testing {
namespace {

// The two documents differ only in this number, so the loaded value tells which file was used: 1
// for the main file, 2 for the backup.
constexpr const char* kMainDoc = R"({"ModSystem":{"DailyGapTime":1}})";
constexpr const char* kBackUpDoc = R"({"ModSystem":{"DailyGapTime":2}})";

// The sealed text with its one digit 1 turned into a 3: still an object, no longer what was sealed.
std::string tampered(std::string sealed) {
  // Changes the first '1' in the text, so the caller must pass text that contains one, as kMainDoc
  // does. If the changed document were accepted it would load as 3, which matches neither file.
  sealed[sealed.find('1')] = '3';
  return sealed;
}

TEST_F(ClientTest, LoadingFallsBackToTheBackupWheneverTheMainFileGivesNoDocument) {
  const std::string main = Encrypted(kMainDoc);
  const std::string backUp = Encrypted(kBackUpDoc);
  struct Case {
    const char* name;
    // Without a value the file is not created at all; an empty string creates an empty file. Both
    // cases are in the table.
    std::optional<std::string> main;
    std::optional<std::string> backUp;
    int64_t expected;  // DailyGapTime of the loaded document; 0: an empty document
  };
  const Case cases[] = {
      {"no files", std::nullopt, std::nullopt, 0},
      {"main good", main, backUp, 1},
      {"main plain JSON", std::string(kMainDoc), backUp, 1},
      {"main plain JSON ending in a brace only", std::string(" \n") + kMainDoc, backUp, 1},
      {"main missing", std::nullopt, backUp, 2},
      {"main empty", std::string(), backUp, 2},
      {"main garbage", std::string("not an archive at all"), backUp, 2},
      {"main truncated", main.substr(0, main.size() / 2), backUp, 2},
      // Cipher blocks stand alone in this mode: a cut at a block boundary still decrypts, to half a document.
      {"main cut at a block boundary", Encrypted(std::string(kMainDoc).substr(0, 16)), backUp, 2},
      {"main decrypts to a non-object", Encrypted("[1,2,3]"), backUp, 2},
      // A damaged file whose text still begins with an object is not the document.
      {"main with text after the object", Encrypted(std::string(kMainDoc) + "}x"), backUp, 2},
      {"main sealed", Encrypted(Plugin::Security::ArchiveSeal::Seal(kMainDoc)), backUp, 1},
      {"main sealed, then changed", Encrypted(tampered(Plugin::Security::ArchiveSeal::Seal(kMainDoc))), backUp, 2},
      {"main with a trailing newline, as an editor leaves it", main + "\n", backUp, 1},
      {"both garbage", std::string("garbage"), std::string("{broken"), 0},
      {"main missing, backup empty", std::nullopt, std::string(), 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The folder is shared by all cases, so both files go first, or a case with a missing file
    // would find the one from the case before.
    std::filesystem::remove(MainFile());
    std::filesystem::remove(BackUpFile());
    if (test.main) WriteFile(MainFile(), *test.main);
    if (test.backUp) WriteFile(BackUpFile(), *test.backUp);
    Client& c = NewClient();
    c.PreLoad();
    c.LoadAllInfo();
    // There must be a document even when nothing could be loaded; it is then empty, not null.
    ASSERT_TRUE(c.AllModInfo);
    EXPECT_EQ(c.AllModInfo->Get("ModSystem.DailyGapTime")->OptLong(0), test.expected);
    // A 0 above could also come from a document that merely lacks the key, so the count confirms
    // that it is truly empty.
    if (test.expected == 0) {
      EXPECT_EQ(c.AllModInfo->Count(), 0);
    }
  }
}

TEST_F(ClientTest, BackupIsWrittenFiveSecondsAfterTheLastOfABurstOfSaves) {
  Client& c = NewClient();
  c.PreLoad();
  // The saves fall at 0, 1 and 2 seconds. Each one restarts the five-second wait: counted from the
  // first save, the backup would already exist when it is looked for at 6.9 seconds.
  for (int save = 1; save <= 3; ++save) {
    const std::string doc = "{\"Save\":" + std::to_string(save) + "}";
    c.Archive->SaveArchive(doc, false);
    // Read with no frame in between, so the main file is written inside SaveArchive itself.
    EXPECT_EQ(ReadDocument(MainFile()), doc);
    Seconds(1.0f);
  }
  Seconds(3.9f);  // 4.9 s after the third save
  EXPECT_FALSE(std::filesystem::exists(BackUpFile()));
  EXPECT_TRUE(c.Archive->HasPendingBackUp());
  // Brings the time since the third save to 5.1 seconds, just past the delay.
  Seconds(0.2f);
  EXPECT_EQ(ReadDocument(BackUpFile()), "{\"Save\":3}");
  EXPECT_FALSE(c.Archive->HasPendingBackUp());
}

TEST_F(ClientTest, SavesAreHeldBackWhileWaitingOnTheCloudAndStopWhenTheAccountIsDeleted) {
  struct Case {
    const char* name;
    bool isShowWait;
    bool isDeleting;
    bool isDownload;
    bool writes;
  };
  // Waiting holds back gameplay saves but lets a download through, while deleting stops both, so
  // the last case shows that deleting wins over a download.
  const Case cases[] = {
      {"ordinary", false, false, false, true},
      {"waiting, gameplay save", true, false, false, false},
      {"waiting, download", true, false, true, true},
      {"deleting", false, true, false, false},
      {"deleting, download", false, true, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove(MainFile());
    Client& c = NewClient();
    c.PreLoad();
    c.Archive->isShowWait = test.isShowWait;
    c.Archive->isDeleting = test.isDeleting;
    // A download is passed already encrypted and an ordinary save as plain JSON, because
    // SaveArchive treats the two differently; both must read back as the same document.
    const std::string text = test.isDownload ? Encrypted(kMainDoc) : std::string(kMainDoc);
    c.Archive->SaveArchive(text, test.isDownload);
    EXPECT_EQ(std::filesystem::exists(MainFile()), test.writes);
    if (test.writes) {
      // A download is stored as received, which here is the encrypted form.
      EXPECT_EQ(ReadDocument(MainFile()), kMainDoc);
    }
    // Longer than the five-second delay, so a save that was held back is also shown to leave no
    // backup behind.
    Seconds(5.5f);
    EXPECT_EQ(std::filesystem::exists(BackUpFile()), test.writes);
    std::filesystem::remove(BackUpFile());
  }
}

TEST_F(ClientTest, SignedInPlayersKeepTheirArchiveInASafeFolderOfTheirOwn) {
  const std::string longId(200, 'x');
  struct Case {
    std::string userId;
    std::string folder;
  };
  // Names that can serve as one folder are kept, including those with a space or a colon. Dot
  // names, either kind of slash, a control character or 200 characters give the MD5 of the name
  // instead, so an id such as "../../etc" cannot lead out of the data folder.
  const Case cases[] = {
      {"player 7", "player 7"},
      {"g:1234567890", "g:1234567890"},
      {"..", Plugin::Security::MD5Util::GetMD5("..")},
      {".", Plugin::Security::MD5Util::GetMD5(".")},
      {"../../etc", Plugin::Security::MD5Util::GetMD5("../../etc")},
      {"a/b", Plugin::Security::MD5Util::GetMD5("a/b")},
      {"a\\b", Plugin::Security::MD5Util::GetMD5("a\\b")},
      {std::string("bell\a"), Plugin::Security::MD5Util::GetMD5("bell\a")},
      {longId, Plugin::Security::MD5Util::GetMD5(longId)},
  };
  Client& c = NewClient();
  c.PreLoad();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.userId);
    EXPECT_EQ(ModArchive::UserFolderName(test.userId), test.folder);
    // Set directly, without a login, because the paths are worked out from the current UserID each
    // time they are asked for.
    c.Login->UserID = test.userId;
    EXPECT_EQ(c.Archive->ArchiveCloudPath(), DataDir() / test.folder / "AllModInfo");
    EXPECT_EQ(c.Archive->ArchiveBackUpCloudPath(), DataDir() / test.folder / "AllModInfo_BackUp");
    // The local path stays the anonymous one whoever is signed in, and ArchiveName below keeps the
    // id as it was given, not the folder name.
    EXPECT_EQ(c.Archive->ArchiveLocalPath(), MainFile());
    EXPECT_EQ(c.Archive->ArchiveName(), test.userId + "/AllModInfo");
  }

  // The save must land in the player's own folder and leave the anonymous file absent.
  c.Login->UserID = "player 7";
  c.Archive->SaveArchive(kMainDoc, false);
  EXPECT_EQ(ReadDocument(DataDir() / "player 7" / "AllModInfo"), kMainDoc);
  EXPECT_FALSE(std::filesystem::exists(MainFile()));
}

TEST_F(ClientTest, ASignedInPlayerWithoutAnArchiveOfTheirOwnFallsBackToTheAnonymousOne) {
  WriteFile(MainFile(), Encrypted(kMainDoc));
  Client& c = NewClient();
  c.PreLoad();
  // This player has no folder. Loading then takes the anonymous document and also clears UserID,
  // so later paths point to the file that was loaded.
  c.Login->UserID = "newcomer";
  c.LoadAllInfo();
  EXPECT_EQ(c.Login->UserID, "");
  EXPECT_EQ(c.AllModInfo->Get("ModSystem.DailyGapTime")->OptLong(0), 1);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing

namespace Kestrune::GameClient::Testing {
namespace {

// Looks at the given folder only, not below it, and knows a file that was set aside by ".damaged-"
// in its name.
std::vector<std::filesystem::path> damagedFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  return found;
}

TEST_F(ClientTest, ADamagedMainFileNeverLeadsToAReplacedBackup) {
  // A real save, then every byte of the main file changed once: whatever the damage, the start-up either
  // loads the very document that was saved or the backup, and the backup written afterwards is that too.
  {
    Client& c = StartClient();
    c.SaveAllInfo();
    // Longer than the backup delay, so that both files exist before they are compared.
    Seconds(6.0f);
  }
  // The first client is gone before the files are altered, so it cannot write over them during the
  // loop.
  DestroyClient();
  const std::string good = Framework::FileHelper::ReadAllText(MainFile()).value();
  const std::string expected = ReadDocument(MainFile()).value();
  // Both files must hold the same document, which is what lets the loop expect one result no
  // matter which of them is loaded.
  ASSERT_EQ(ReadDocument(BackUpFile()), expected);
  const std::string backUp = Framework::FileHelper::ReadAllText(BackUpFile()).value();

  Client& c = NewClient();
  c.PreLoad();
  for (size_t at = 0; at < good.size(); ++at) {
    std::string damaged = good;
    // An 'A' becomes 'B' and everything else becomes 'A', so the byte is sure to change at every
    // position.
    damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
    WriteFile(MainFile(), damaged);
    // Put back in each pass, so that every damaged byte is tried against an intact backup.
    WriteFile(BackUpFile(), backUp);
    // One client loads again and again here; an assertion ends the loop at the first byte that
    // gives another document.
    c.LoadAllInfo();
    // What was loaded is what was saved, never part of it.
    ASSERT_EQ(c.AllModInfo->ToString(), expected) << "byte " << at;
  }
}

TEST_F(ClientTest, UnreadableFilesAreSetAsideWithALoggedReasonBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::optional<std::string> main, backUp;
    int setAside;          // files moved out of the way
    const char* logged;    // a part of the one line that tells what happened; empty: no line
  };
  // Only the backup document is needed, since no case here has a main file that loads.
  const std::string good = Encrypted(kBackUpDoc);
  // A damaged file is moved aside and counted, while a missing one leaves nothing to move: garbage
  // beside a good backup counts 1, two unreadable files count 2, and a missing main file counts 0
  // though it is still logged.
  const Case cases[] = {
      {"main damaged, backup good", std::string("garbage"), good, 1, "AllModInfo does not decrypt"},
      {"main not an object", Encrypted("[1]"), good, 1, "is not a JSON object: loaded the backup AllModInfo_BackUp"},
      {"main missing, backup good", std::nullopt, good, 0, "AllModInfo is missing: loaded the backup"},
      // Another key: neither file reads, and both are kept for when the right key is back.
      {"both written with another key", std::string("c29tZSBvdGhlciBrZXk="), std::string("b3RoZXIga2V5"), 2,
       "starting from an empty document"},
      {"a new player", std::nullopt, std::nullopt, 0, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Copies set aside by earlier cases would otherwise add to the count of this one.
    for (const auto& old : damagedFiles(DataDir())) std::filesystem::remove(old);
    std::filesystem::remove(MainFile());
    std::filesystem::remove(BackUpFile());
    if (test.main) WriteFile(MainFile(), *test.main);
    if (test.backUp) WriteFile(BackUpFile(), *test.backUp);
    // Started before the client is created, so that no line of the load is missed.
    Engine::Log::Capture log;
    Client& c = NewClient();
    c.PreLoad();
    c.LoadAllInfo();
    EXPECT_EQ(int(damagedFiles(DataDir()).size()), test.setAside);
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    // A new player has no files, which is normal, so no line about AllModInfo may appear; the
    // other cases need their reason somewhere in the log.
    if (*test.logged) EXPECT_NE(lines.find(test.logged), std::string::npos) << lines;
    else EXPECT_EQ(lines.find("[ModArchive] AllModInfo"), std::string::npos) << lines;
  }
}

TEST_F(ClientTest, OnlyTheNewestDamagedCopiesAreKept) {
  // Each pass leaves one damaged copy, three more than the limit in total, so the older ones must
  // have been deleted along the way for the count to match.
  for (int i = 0; i < ModArchive::KeptDamagedFiles + 3; ++i) {
    WriteFile(MainFile(), "garbage " + std::to_string(i));
    Client& c = NewClient();
    c.PreLoad();
    c.LoadAllInfo();
  }
  EXPECT_EQ(int(damagedFiles(DataDir()).size()), ModArchive::KeptDamagedFiles);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing

namespace Kestrune::GameClient::Testing {
namespace {

TEST_F(ClientTest, SavedCountersAtTheirLargestStayThereInsteadOfWrapping) {
  // The counters stand at the largest 32-bit signed value, where adding one would wrap to a
  // negative number. LastLoginDay is far in the past, so start-up sees a login on a new day.
  WriteFile(MainFile(), Encrypted(R"({"ModAnalytics":{"AccLoginCount":2147483647,"AccLoginDays":2147483647,)"
                                  R"("SeriesLoginDays":2147483647,"LastLoginDay":1},"ModGame":{"GameStartCount":2147483647}})"));
  Client& c = StartClient();
  c.SaveAllInfo();
  const auto saved = ReadObject(MainFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Get("ModAnalytics.AccLoginCount")->OptInt(0), INT32_MAX);
  // Only required not to be negative, which is enough to rule out a wrap; the login count above
  // must stay exactly at the maximum.
  EXPECT_GE(saved->Get("ModGame.GameStartCount")->OptInt(0), 0);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing

namespace Kestrune::GameClient::Testing {
namespace {

TEST_F(ClientTest, GoingBetweenTheListAndAToyWritesTheSessionsCounters) {
  Client& c = StartClient();
  Seconds(3.0f);  // past the throttle of the start-up's own saves
  c.Game->GameStartCount = 41;  // changed without a save of its own, as counters are
  // The change of scene is what triggers the save: nothing here calls SaveAllInfo, yet the 41 has
  // to be in the file after two frames.
  Engine::SceneManager::LoadScene(Engine::SceneRegistry::kEmptyScene);
  Frames(2);
  const auto saved = ReadObject(MainFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Get("ModGame.GameStartCount")->OptInt(0), 41);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing

namespace Kestrune::GameClient::Testing {
namespace {

TEST_F(ClientTest, TemporariesOfInterruptedWritesAreRemovedAtStartAndNothingElse) {
  // The names to be removed share one pattern: a leading dot, a file the client or the preferences
  // write, ".tmp." and exactly six characters.
  const std::vector<std::string> stale = {".AllModInfo.tmp.a1B2c3", ".AllModInfo_BackUp.tmp.Zz9yX8", ".prefs.txt.tmp.000000"};
  // Each name misses the pattern in one way: no leading dot, eight characters at the end instead
  // of six, a file name that is not known, and an ordinary file.
  const std::vector<std::string> kept = {"AllModInfo.tmp.a1B2c3", ".AllModInfo.tmp.toolong1", ".other.tmp.a1B2c3", "notes.txt"};
  for (const auto& name : stale) WriteFile(DataDir() / name, "half");
  for (const auto& name : kept) WriteFile(DataDir() / name, "mine");
  Engine::PlayerPrefs::GetInt("anything", 0);  // the preferences read their file on first use
  Client& c = NewClient();
  // No document is loaded afterwards, so the clean-up must be finished by the end of PreLoad.
  c.PreLoad();
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(DataDir() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(DataDir() / name)) << name;
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
