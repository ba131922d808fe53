/*
 * Follows encrypted data through its storage places: files, form fields and player preferences,
 * with the MD5 digests that name the preference entries. A preference value is turned into text,
 * encrypted with the default key and stored in the engine preferences under the MD5 of its name; a
 * getter decrypts and parses it again. The tests therefore look at both ends, the typed value and
 * the raw entry or file. Storage tests rely on the fixture for a folder of their own and for the
 * shipped key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SecurityTestFolders.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "plugin/security/AESFileUtil.h"
#include "plugin/security/AESKey.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/MD5Util.h"
#include "plugin/security/PlayerPrefsAES.h"
#include "plugin/security/WWWFormAESExtention.h"

namespace Kestrune::Plugin::Security {
namespace {

using Engine::Log::Capture;
using Testing::SecurityTest;

TEST(MD5UtilTest, DigestsAreLowerCaseHexOfTheUtf8Bytes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"abc", "90ed2ecb2eff2718d6963f7d28e17f72"},
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"木鱼", "e8ea3f4a38d52eb91b7021d763bb5097"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(MD5Util::GetMD5(text), digest);
    EXPECT_EQ(MD5Util::GetMD5(std::vector<uint8_t>(text.begin(), text.end())), digest);
  }
}

TEST(MD5UtilTest, EqualIgnoreCaseComparesWholeTextsIgnoringLetterCase) {
  EXPECT_TRUE(MD5Util::EqualIgnoreCase("900150983CD24FB0", "90ed2ecb2eff2718"));
  EXPECT_TRUE(MD5Util::EqualIgnoreCase("", ""));
  EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", "abd"));
}

using SecurityFilesTest = SecurityTest;

TEST_F(SecurityFilesTest, MD5ForFileDigestsTheContents) {
  WriteFile(DataDir() / "archive", "abc");
  EXPECT_EQ(MD5Util::GetMD5ForFile(DataDir() / "archive"), "90ed2ecb2eff2718d6963f7d28e17f72");
  Capture log;
  // A file that cannot be read gives an empty optional, which a caller can tell apart from the
  // digest of an empty file.
  EXPECT_EQ(MD5Util::GetMD5ForFile(DataDir() / "missing"), std::nullopt);
  EXPECT_TRUE(log.Contains("[MD5Util]"));
}

TEST_F(SecurityFilesTest, EncryptedFilesHoldTheBase64CipherAndReadBack) {
  const std::string key = AESKey::DefaultKey(), iv = AESKey::DefaultIV();
  const std::string document = R"({"ModLevel":{"1001":{"Lock":false}},"Name":"木鱼"})";
  const auto path = DataDir() / "AllModInfo";
  ASSERT_TRUE(AESFileUtil::WriteAllText(path, document, key, iv));
  // The file holds exactly the text that encryption returns, with no header or line end, so either
  // side can be replaced by a plain file call.
  EXPECT_EQ(Engine::FileUtil::ReadAllText(path), AESUtil::Encrypt(document, key, iv));
  EXPECT_EQ(AESFileUtil::ReadAllText(path, key, iv), document);

  // The bytes end in 255 on purpose: zeros at the start and inside survive, but trailing ones
  // would be stripped on decryption.
  const std::vector<uint8_t> bytes = {0, 1, 2, 0, 255};
  ASSERT_TRUE(AESFileUtil::WriteAllBytes(path, bytes, key, iv));
  EXPECT_EQ(AESFileUtil::ReadAllBytes(path, key, iv), bytes);
}

TEST_F(SecurityFilesTest, DamagedOrMissingEncryptedFileReadsAsNothing) {
  const std::string key = AESKey::DefaultKey(), iv = AESKey::DefaultIV();
  Capture log;
  WriteFile(DataDir() / "AllModInfo", "{\"edited\":true}");
  EXPECT_EQ(AESFileUtil::ReadAllText(DataDir() / "AllModInfo", key, iv), std::nullopt);
  EXPECT_EQ(AESFileUtil::ReadAllBytes(DataDir() / "AllModInfo", key, iv), std::nullopt);
  EXPECT_EQ(AESFileUtil::ReadAllText(DataDir() / "missing", key, iv), std::nullopt);
  // The 7-byte key makes encryption fail, and the old contents must still be there afterwards.
  // Encryption therefore has to succeed before the file is opened for writing, or a failed save
  // would destroy the previous one.
  EXPECT_FALSE(AESFileUtil::WriteAllText(DataDir() / "AllModInfo", "x", "bad key", iv));
  EXPECT_EQ(Engine::FileUtil::ReadAllText(DataDir() / "AllModInfo"), "{\"edited\":true}");
}

TEST_F(SecurityFilesTest, FormFieldsCarryEncryptedTextsInOrder) {
  WWWForm form;
  form.AddField("plain", "1");
  ASSERT_TRUE(WWWFormAESExtention::AddFieldAES(form, "uid", "player-42"));
  // This variant encrypts the field name as well as the value, while the call above leaves \"uid\"
  // readable.
  ASSERT_TRUE(WWWFormAESExtention::AddFieldAESAll(form, "token", "秘密"));
  ASSERT_EQ(form.Fields.size(), 3u);
  EXPECT_EQ(form.Fields[0], std::make_pair(std::string("plain"), std::string("1")));
  EXPECT_EQ(form.Fields[1].first, "uid");
  EXPECT_EQ(AESUtil::DefaultDecrypt(form.Fields[1].second), "player-42");
  EXPECT_EQ(AESUtil::DefaultDecrypt(form.Fields[2].first), "token");
  EXPECT_EQ(AESUtil::DefaultDecrypt(form.Fields[2].second), "秘密");
}

class PlayerPrefsAESTest : public SecurityTest {
 protected:
  // Forces the engine preferences to be read again from this test's file.
  void Reopen() {
    // The lookup between the two switches matters: it makes the preferences load for the other
    // folder. Without that access the folder would be back before anything noticed the change, and
    // later reads could be served from memory.
    Engine::Paths::SetDataDir(DataDir() / "elsewhere");
    Engine::PlayerPrefs::HasKey("");
    Engine::Paths::SetDataDir(DataDir());
  }
};

TEST_F(PlayerPrefsAESTest, AutoKnockIsStoredUnderTheMD5OfItsKeyAndWrittenAtOnce) {
  EXPECT_EQ(PlayerPrefsAES::GetInt("IsAutoKnock", 0), 0);
  PlayerPrefsAES::SetInt("IsAutoKnock", 1);
  EXPECT_EQ(PlayerPrefsAES::GetInt("IsAutoKnock", 0), 1);

  const std::string entry = "fef7ae5d2920cca43eaae988c14b9df0";
  EXPECT_EQ(Engine::PlayerPrefs::GetString(entry), AESUtil::DefaultEncrypt("1"));
  // The file is read without an explicit save call, so the setter itself must have written it. It
  // must contain the digest but not the readable name.
  const std::string file = *Engine::FileUtil::ReadAllText(Engine::PlayerPrefs::FilePath());
  EXPECT_NE(file.find(entry), std::string::npos);
  EXPECT_EQ(file.find("IsAutoKnock"), std::string::npos);

  Reopen();
  EXPECT_EQ(PlayerPrefsAES::GetInt("IsAutoKnock", 0), 1);
}

TEST_F(PlayerPrefsAESTest, EveryTypeRoundTripsThroughItsText) {
  PlayerPrefsAES::SetString("Name", "木鱼\tfish");
  // The extreme integers catch a narrowing conversion or a lost sign. The fractions below are
  // compared exactly, so their text needs enough digits to restore the same bits, up to 9 for a
  // float and 17 for a double.
  PlayerPrefsAES::SetInt("Int", std::numeric_limits<int32_t>::min());
  PlayerPrefsAES::SetLong("Long", std::numeric_limits<int64_t>::max());
  PlayerPrefsAES::SetFloat("Float", 0.1f);
  PlayerPrefsAES::SetDouble("Double", 1.0 / 3.0);
  PlayerPrefsAES::SetBool("On", true);
  PlayerPrefsAES::SetBool("Off", false);
  Reopen();
  EXPECT_EQ(PlayerPrefsAES::GetString("Name"), "木鱼\tfish");
  EXPECT_EQ(PlayerPrefsAES::GetInt("Int"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(PlayerPrefsAES::GetLong("Long"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(PlayerPrefsAES::GetFloat("Float"), 0.1f);
  EXPECT_EQ(PlayerPrefsAES::GetDouble("Double"), 1.0 / 3.0);
  EXPECT_EQ(PlayerPrefsAES::GetString("On"), "True");
  EXPECT_EQ(PlayerPrefsAES::GetString("Off"), "False");
  // Each default is the opposite of the stored value, so a getter that fell back to it would be
  // caught.
  EXPECT_TRUE(PlayerPrefsAES::GetBool("On", false));
  EXPECT_FALSE(PlayerPrefsAES::GetBool("Off", true));
}

TEST_F(PlayerPrefsAESTest, GettersFallBackToTheDefaultWhenTheTextDoesNotFit) {
  PlayerPrefsAES::SetString("Bool", "tRUE");
  PlayerPrefsAES::SetString("Word", "abc");
  // 3000000000 is above the 32-bit maximum of 2147483647, so the int getter returns its default
  // instead of a wrapped number, while the 64-bit getter returns the value.
  PlayerPrefsAES::SetString("Big", "3000000000");
  PlayerPrefsAES::SetString("Empty", "");
  EXPECT_TRUE(PlayerPrefsAES::GetBool("Bool", false));
  EXPECT_TRUE(PlayerPrefsAES::GetBool("Word", true));
  EXPECT_EQ(PlayerPrefsAES::GetInt("Word", 7), 7);
  EXPECT_EQ(PlayerPrefsAES::GetDouble("Word", 2.5), 2.5);
  EXPECT_EQ(PlayerPrefsAES::GetInt("Big", 7), 7);
  EXPECT_EQ(PlayerPrefsAES::GetLong("Big", 7), 3000000000);
  EXPECT_EQ(PlayerPrefsAES::GetString("Empty", "opt"), "opt");
  EXPECT_EQ(PlayerPrefsAES::GetString("Missing", "opt"), "opt");
  EXPECT_EQ(PlayerPrefsAES::GetString("Missing"), std::nullopt);
}

TEST_F(PlayerPrefsAESTest, EntryThatDoesNotDecryptGivesNothing) {
  Engine::PlayerPrefs::SetString(MD5Util::GetMD5("Coins"), "edited by hand");
  Capture log;
  // Unlike a missing entry, a damaged one does not yield the text default, so the caller can tell
  // the two apart. The int getter has no empty result and returns its default of 5.
  EXPECT_EQ(PlayerPrefsAES::GetString("Coins", "opt"), std::nullopt);
  EXPECT_EQ(PlayerPrefsAES::GetInt("Coins", 5), 5);
  EXPECT_TRUE(log.Contains("[AESUtil] Decrypt failed"));
}

}  // namespace
}  // namespace Kestrune::Plugin::Security
