// The cloud copy of the archive, through the stand-in's cloud folder: sign-in, the per-user folder,
// upload, download and reload, a damaged download, an unanswered check, the upload snapshot, deletion and
// user ids that must not name a folder.
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "client/ModArchive.h"
#include "client/ModBag.h"
#include "client/ModGame.h"
#include "client/ModLogin.h"
#include "plugin/security/MD5Util.h"
#include "sdk/CloudFiles.h"

namespace Kestrune::GameClient::Testing {
namespace {

// Names both the player's folder under the data folder and the first part of the cloud path.
constexpr const char* kUser = "desktop-Google-1";  // the stand-in's first account

// An archive can lie in three places: AllModInfo directly under the data folder for the anonymous
// player, the same name in the kUser folder for the signed-in one, and kUser/AllModInfo in the
// cloud. The tests compare raw text where a copy has to be identical and decrypted values where
// only the state counts.
class CloudTest : public EconomyTest {
 protected:
  // A started client that earned 70 coins before signing in with the stand-in's first account.
  Client& StartSignedIn() {
    Client& c = StartClient();
    c.Bag->AddItem(ItemEnum::Coin, 70, "Test");  // written to the anonymous archive
    bool signedIn = false;
    c.Login->SignIn(LoginType::Google, [&signedIn](bool ok) { signedIn = ok; });
    Frames(2);
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(c.Login->UserID, kUser);
    // Forgets the calls made so far, so a test can compare the whole list with what its own steps
    // caused.
    ui->calls.clear();
    return c;
  }
  Sdk::CloudFiles Cloud() { return Sdk::CloudFiles([this] { return DataDir() / "cloud"; }); }
  // Puts `content` into the cloud as the player's copy, stored with that level.
  void PutInCloud(const std::string& content, int level) {
    const auto file = DataDir() / "incoming";
    WriteFile(file, content);
    // The level travels as metadata beside the file and is not taken from the content. A test can
    // therefore announce level 99 for content that cannot be read.
    ASSERT_TRUE(Cloud().Upload(std::string(kUser) + "/AllModInfo", file, "{\"Level\":" + std::to_string(level) + "}"));
  }
  // The raw text of the player's cloud copy, or nothing when there is none. The cloud hands out a
  // file URL, so the prefix is skipped and percent codes are turned back into characters before
  // the path is read.
  std::optional<std::string> CloudContent() {
    const auto url = Cloud().Url(std::string(kUser) + "/AllModInfo");
    if (!url) return std::nullopt;
    std::string path;
    for (size_t i = std::string("file://").size(); i < url->size(); ++i) {
      // Needs two more characters after the percent sign. For "%20" the digits are read as
      // hexadecimal 20, a space; `i` then moves by 2 here and by 1 in the loop, past the whole
      // code.
      if ((*url)[i] == '%' && i + 2 < url->size()) {
        path += char(std::stoi(url->substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        path += (*url)[i];
      }
    }
    return Framework::FileHelper::ReadAllText(path);
  }
  std::filesystem::path UserFile() const { return DataDir() / kUser / "AllModInfo"; }
  std::filesystem::path UserBackUp() const { return DataDir() / kUser / "AllModInfo_BackUp"; }
  // An archive with just a level and a coin amount, encrypted like a saved one; 1001 is the bag's
  // key for coins.
  static std::string CloudDocument(int level, int coins) {
    return Encrypted(R"({"ModGame":{"UnlockLevelIndex":)" + std::to_string(level) + R"(},"ModBag":{"1001":{"Amount":)" +
                     std::to_string(coins) + "}}}");
  }
};

TEST_F(CloudTest, WithoutACloudCopyTheProgressOfBeforeSigningInBecomesThePlayersCopy) {
  Client& c = StartSignedIn();
  // Kept as raw text, because the cloud must later hold exactly this file and not a newly written
  // one.
  const auto anonymous = Framework::FileHelper::ReadAllText(MainFile());
  ASSERT_TRUE(anonymous);
  c.Archive->CheckArchive(true);
  // The flag is up as soon as the call returns, before any answer from the cloud.
  EXPECT_TRUE(c.Archive->isShowWait);
  Frames(6);
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"wait Loading...", "hide"}));
  EXPECT_FALSE(c.Archive->isChecking);
  EXPECT_FALSE(c.Archive->isShowWait);
  EXPECT_EQ(CloudContent(), anonymous);
  // The upload stores the level beside the file; a later check compares it with the device's.
  EXPECT_EQ(Cloud().Metadata(std::string(kUser) + "/AllModInfo").value()->ToString(), R"({"Level":1})");
  // The save right after the upload wrote the player's own archive.
  EXPECT_EQ(ReadObject(UserFile())->Get("ModBag.1001.Amount")->OptInt(0), 70);
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "CloudUpload" / "AllModInfo.1")) << "the snapshot is removed";
}

TEST_F(CloudTest, TheFurtherCopyWinsAndADownloadReloadsEveryModule) {
  struct Case {
    const char* name;
    int deviceLevel;
    bool deviceFile;
    int cloudLevel;
    bool downloads;
  };
  // Equal levels, 10 and 10, leave the device's copy in place, while 3 against 7 downloads. The
  // last row downloads although 9 is above 1, because without a file of the player's own the
  // device's level does not count.
  const Case cases[] = {
      {"device as far as the cloud", 10, true, 10, false},
      {"cloud further", 3, true, 7, true},
      {"no device file of the player's own", 9, false, 1, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Clears the player's folder and the cloud, so that a file left by the previous row does not
    // decide this one.
    std::filesystem::remove_all(DataDir() / kUser);
    std::filesystem::remove_all(DataDir() / "cloud");
    Client& c = StartSignedIn();
    c.Game->UnlockLevelIndex = test.deviceLevel;
    if (test.deviceFile) c.SaveAllInfo();  // a backup of this state is now 5 s away
    const std::string cloud = CloudDocument(test.cloudLevel, 777);
    // The 777 coins differ from what the device holds, which shows whose copy is in use
    // afterwards.
    PutInCloud(cloud, test.cloudLevel);

    c.Archive->CheckArchive(false);
    Frames(8);
    EXPECT_FALSE(c.Archive->isChecking);
    EXPECT_EQ(c.Login->UserID, kUser);
    if (test.downloads) {
      EXPECT_EQ(Framework::FileHelper::ReadAllText(UserFile()), cloud) << "written as it came";
      EXPECT_EQ(c.Game->UnlockLevelIndex, test.cloudLevel);
      EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 777);
      // Goes past the moment when the backup planned before the check would be due. If that backup
      // were still pending, it would put the old state into the file read next.
      Seconds(5.5f);
      EXPECT_EQ(Framework::FileHelper::ReadAllText(UserBackUp()), cloud) << "the old state's backup was dropped";
    } else {
      EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 70);
      // When the device wins, its file is uploaded over the cloud's copy, so the 777 coins are
      // gone there too.
      EXPECT_EQ(CloudContent(), Framework::FileHelper::ReadAllText(UserFile()));
      EXPECT_EQ(ReadObject(UserFile())->Get("ModGame.UnlockLevelIndex")->OptInt(0), 10);
    }
  }
}

TEST_F(CloudTest, WhileAWaitingCheckRunsOnlyTheDownloadIsWritten) {
  Client& c = StartSignedIn();
  c.SaveAllInfo();
  // The state on disk before the check; it has to stay like this until the download replaces it.
  const auto before = Framework::FileHelper::ReadAllText(UserFile());
  const std::string cloud = CloudDocument(8, 500);
  PutInCloud(cloud, 8);
  // Calls with this name are kept back until Release, which stops the check after it has chosen
  // the download but before it has an address to load from.
  sdk->held = {"getCloudFileUrl"};
  c.Archive->CheckArchive(true);
  Frames(3);
  // Makes sure the check really stands at the held call, since the checks below are about that
  // moment.
  ASSERT_EQ(sdk->heldCalls.size(), 1u);
  c.Bag->AddItem(ItemEnum::Coin, 5, "Test");
  // Pausing normally writes at once. During a waiting check it must not, or the file would change
  // under the coming download.
  c.OnApplicationPause(true);
  EXPECT_EQ(Framework::FileHelper::ReadAllText(UserFile()), before);

  sdk->Release();
  Frames(8);
  ASSERT_TRUE(c.Inited) << "the reload has finished";
  EXPECT_EQ(Framework::FileHelper::ReadAllText(UserFile()), cloud);
  // The 5 coins added during the wait are lost on purpose of the rule above: the downloaded state
  // replaces memory, giving 500 and not 505.
  EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 500);
  EXPECT_FALSE(c.Archive->isShowWait);
}

TEST_F(CloudTest, ADamagedDownloadLeavesTheDeviceFilesAsTheyWereAndTellsThePlayer) {
  // Some of these do not decrypt to a document at all; others decrypt to valid JSON that is a list
  // or a number, where an archive has to be an object.
  const std::string damaged[] = {"not an archive at all", Encrypted("[1,2,3]"), "", "{broken", Encrypted("42")};
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    std::filesystem::remove_all(DataDir() / kUser);
    Client& c = StartSignedIn();
    c.SaveAllInfo();
    // Lets the backup be written, so there are two files on the device that the failed download
    // could harm.
    Seconds(5.5f);
    const auto main = Framework::FileHelper::ReadAllText(UserFile());
    const auto backUp = Framework::FileHelper::ReadAllText(UserBackUp());
    ASSERT_TRUE(main && backUp);
    const int32_t coins = c.Bag->GetItem(ItemEnum::Coin)->Amount;
    // Level 99 is far above the device's, so the check is sure to choose the download.
    PutInCloud(content, 99);

    c.Archive->CheckArchive(true);
    Frames(8);
    // Waits out the backup delay once more, so a late write to either file would show in the
    // comparison.
    Seconds(5.5f);
    EXPECT_EQ(Framework::FileHelper::ReadAllText(UserFile()), main);
    EXPECT_EQ(Framework::FileHelper::ReadAllText(UserBackUp()), backUp);
    EXPECT_TRUE(ui->Has("tip Download Failed"));
    EXPECT_FALSE(c.Archive->isChecking);
    EXPECT_FALSE(c.Archive->isShowWait);
    // As after any failed download: signed out on this device, playing on with the anonymous archive.
    EXPECT_EQ(c.Login->UserID, "");
    EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, coins);
  }
}

TEST_F(CloudTest, ACheckThatIsNeverAnsweredEndsAfterTheTimeoutAndSavesResume) {
  Client& c = StartSignedIn();
  c.SaveAllInfo();
  const auto before = Framework::FileHelper::ReadAllText(UserFile());
  // Holds the very first question of the check, so neither upload nor download is chosen.
  sdk->held = {"getCloudFileMetadata"};
  c.Archive->CheckArchive(true);
  c.Bag->AddItem(ItemEnum::Coin, 5, "Test");
  // One second before the timeout the check is still waiting and saves are still held back.
  Seconds(float(ModArchive::CloudCheckTimeoutSeconds) - 1.0f);
  EXPECT_TRUE(c.Archive->isShowWait);
  c.OnApplicationPause(true);
  EXPECT_EQ(Framework::FileHelper::ReadAllText(UserFile()), before);

  // Now half a second past the timeout.
  Seconds(1.5f);
  EXPECT_FALSE(c.Archive->isChecking);
  EXPECT_FALSE(c.Archive->isShowWait);
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"wait Loading...", "hide", "tip Please check your internet connection"}));
  c.OnApplicationPause(true);
  // 70 + 5 = 75: the coins earned during the wait stayed in memory and are written by the first
  // save after it.
  EXPECT_EQ(ReadObject(UserFile())->Get("ModBag.1001.Amount")->OptInt(0), 75);

  // The answer that comes after all changes nothing.
  sdk->held.clear();
  // With no cloud copy, an answer in time would have led to an upload. The cloud staying empty
  // shows that the late one was dropped.
  sdk->Release();
  Frames(3);
  EXPECT_FALSE(CloudContent());
  EXPECT_FALSE(c.Archive->isChecking);
}

TEST_F(CloudTest, TheUploadSendsTheArchiveAsItWasWhenAsked) {
  Client& c = StartSignedIn();
  c.SaveAllInfo();
  // The file as it stands before the call, still with 70 coins.
  const auto asked = Framework::FileHelper::ReadAllText(UserFile());
  c.Bag->GetItem(ItemEnum::Coin)->Amount = 999;  // not saved yet: the upload's own save writes it
  sdk->held = {"uploadCloudFile"};
  std::optional<bool> uploaded;
  c.Archive->UploadArchive(false, [&uploaded](bool ok) { uploaded = ok; });
  // The upload's save has already run while the SDK call is held, so the player's file and the
  // text to be sent now differ.
  EXPECT_EQ(ReadObject(UserFile())->Get("ModBag.1001.Amount")->OptInt(0), 999);

  sdk->Release();  // the SDK reads the file only now
  Frames(2);
  EXPECT_EQ(uploaded, true);
  // The cloud gets the 70 coins and not the 999, because a snapshot is sent and not the file that
  // has been saved over since.
  EXPECT_EQ(CloudContent(), asked);

  c.Login->SetUserID("");
  c.Archive->UploadArchive(true, [&uploaded](bool ok) { uploaded = ok; });
  // `uploaded` still holds true from the first upload, so false proves that the callback ran
  // again, and without a frame in between.
  EXPECT_EQ(uploaded, false) << "signed out: nothing to upload to";
}

TEST_F(CloudTest, DeletingOneUsersFilesNeverReachesOutsideTheDataFolder) {
  Client& c = StartClient();
  // A folder beside the data folder, named after it so that parallel runs with other data folders
  // do not meet.
  const std::string bait = DataDir().filename().string() + "-bait";
  const auto outside = DataDir().parent_path() / bait;
  WriteFile(outside / "keep", "precious");
  struct Case {
    std::string userId;
    std::string folder;  // what is deleted under the data folder
  };
  // The space is dropped from "a b", giving "ab". Ids with path parts such as ".." become the MD5
  // of the whole id, which is a plain folder name inside the data folder.
  const Case cases[] = {
      {"a b", "ab"},
      {"../" + bait, Plugin::Security::MD5Util::GetMD5("../" + bait)},
      {"..", Plugin::Security::MD5Util::GetMD5("..")},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.userId);
    // Puts a file where the id should lead, so the test sees a real deletion and not just a
    // missing folder.
    WriteFile(DataDir() / test.folder / "AllModInfo", "x");
    c.Archive->DeleteArchive(test.userId, false);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / test.folder));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep"));
    EXPECT_TRUE(std::filesystem::exists(DataDir()));
  }
  // An id that names an archive file, not a folder, deletes nothing.
  WriteFile(MainFile(), "x");
  c.Archive->DeleteArchive("AllModInfo", false);
  EXPECT_TRUE(std::filesystem::exists(MainFile()));
  c.Archive->DeleteArchive("   ", false);
  EXPECT_TRUE(std::filesystem::exists(MainFile()));
  // Lies outside the data folder, which is the only folder TearDown removes.
  std::filesystem::remove_all(outside);
}

TEST_F(CloudTest, DeletingTheAccountRemovesTheCloudCopyAndEveryArchiveOnlyWhenTheCloudAgreed) {
  const std::string bait = "../" + std::string("kestrune-cloud-bait");
  struct Case {
    const char* name;
    std::string userId;  // empty: the stand-in's account
    Sdk::SdkMode mode;
    bool deleted;
  };
  const Case cases[] = {
      {"signed in", "", Sdk::SdkMode::Auto, true},
      {"refused", "", Sdk::SdkMode::Deny, false},
      // The cloud refuses a name with a ".." part, so nothing is deleted anywhere.
      {"hostile id", bait, Sdk::SdkMode::Auto, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove_all(DataDir() / "cloud");
    Client& c = StartSignedIn();
    // Replaces the id after the sign-in, so the row runs with a started client and an ordinary
    // session.
    if (!test.userId.empty()) c.Login->SetUserID(test.userId);
    const auto folder = DataDir() / ModArchive::UserFolderName(c.Login->UserID);
    const auto outside = DataDir().parent_path() / "kestrune-cloud-bait";
    WriteFile(outside / "keep", "precious");
    c.SaveAllInfo();
    // Lets the backup be written before the deletion, so the folder holds both files.
    Seconds(5.5f);
    ASSERT_TRUE(std::filesystem::exists(folder / "AllModInfo"));
    c.Archive->UploadArchive(false);
    Frames(2);
    WriteFile(BackUpFile(), Encrypted("{}"));  // the anonymous backup goes too
    ui->calls.clear();

    Sdk::Desktop().SetMode(test.mode);
    // Passes no id, so the signed-in player is the one to be deleted.
    c.Archive->DeleteArchive("", true);
    Frames(2);
    const std::string result = test.deleted ? "info Delete Successful" : "info Delete Failed";
    // The result is shown before the waiting window is hidden, for success and failure alike.
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"wait Deleting your account...", result, "hide"}));
    EXPECT_TRUE(std::filesystem::exists(folder)) << "the files go only when the tip has gone";
    Seconds(2.0f);
    EXPECT_EQ(std::filesystem::exists(folder), !test.deleted);
    EXPECT_EQ(std::filesystem::exists(MainFile()), !test.deleted);
    EXPECT_EQ(std::filesystem::exists(BackUpFile()), !test.deleted);
    // Stays set after a successful deletion and is clear again after a failed one.
    EXPECT_EQ(c.Archive->isDeleting, test.deleted);
    EXPECT_TRUE(std::filesystem::exists(outside / "keep"));
    // CloudContent looks under kUser only, so it says nothing about the row with another id.
    if (test.userId.empty()) {
      EXPECT_EQ(bool(CloudContent()), !test.deleted);
    }

    // Once the account is going, nothing is written any more, not even a pending backup.
    c.SaveAllInfo();
    // Longer than both the deferred save and the backup delay, so a write still pending would have
    // brought a file back.
    Seconds(5.5f);
    EXPECT_EQ(std::filesystem::exists(folder), !test.deleted);
    EXPECT_EQ(std::filesystem::exists(MainFile()), !test.deleted);
    std::filesystem::remove_all(outside);
    // The mode outlasts the client, and the next round has to sign in with the usual answers.
    Sdk::Desktop().SetMode(Sdk::SdkMode::Auto);
  }
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
