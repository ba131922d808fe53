/*
 * Drives the built savetool as a separate process through the shell and checks its exit status,
 * output and errors. The fixture gives a test a scratch folder whose data subfolder serves both
 * this process and the tool, so preferences or archives written here, or by the game itself, can
 * be read back by the tool. Cases compare the tool's results with the game's own JSON, encryption
 * and seal classes rather than with stored files. The tests write a file, let its writer finish,
 * then start the tool.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileUtil.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JToken.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/ArchiveSeal.h"
#include "plugin/security/MD5Util.h"
#include "plugin/security/PlayerPrefsAES.h"

namespace Kestrune {
namespace {

namespace fs = std::filesystem;

// What one finished run left behind. The status stays -1 when the process did not exit normally,
// for instance when a signal ended it, so it can't be mistaken for the tool's own 0, 1 or 2.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

class SavetoolTest : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests of this suite don't share files. It is
  // removed first because an aborted earlier run never reached TearDown, and its leftovers could
  // satisfy a check such as the one that a failed encrypt writes nothing.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("savetool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    Engine::Paths::SetDataDir(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary, closed at the end of its statement, so the text is on disk before
  // the path is handed to another process. Binary mode keeps the bytes as given.
  fs::path Write(const std::string& name, const std::string& text) const {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Runs savetool with the test's data folder; stdin comes from the given text.
  ToolRun Savetool(const std::string& args, const std::string& input = "") const {
    // Written even when there is no input: the tool then meets the end of stdin at once instead of
    // waiting on the terminal.
    const fs::path in = Write("stdin.txt", input);
    const fs::path err = dir_ / "stderr.txt";
    // The fixed paths are quoted here, but args goes to the shell as it stands, so callers put
    // their own quotes around paths. Stderr goes to a file because popen hands back a single
    // stream, and the tests check the two apart.
    const std::string command = std::string("'") + SAVETOOL_PATH + "' --assets '" + KESTRUNE_ASSET_DIR +
                                "' --data-dir '" + (dir_ / "data").string() + "' " + args + " < '" + in.string() +
                                "' 2> '" + err.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // Reached after the read loop has drained stdout, so the tool can't be left blocked on a full
    // pipe while pclose waits for it to end.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = Engine::FileUtil::ReadAllText(err).value_or("");
    return run;
  }

  fs::path dir_;
};

// The input mixes a comment, a single-quoted name and spaces, all of which go. The values must
// survive: 3.0 keeps its fraction, 1e20 becomes 1E+20, the escaped character stays escaped, and
// 3000000000 is too large for a signed 32-bit integer.
TEST_F(SavetoolTest, JsonPrintsTheCompactFormAndRoundTripsIt) {
  const std::string text = "{ // the player\n 'Name': \"\\u4E2D\\t\", \"Score\": 3.0, \"Big\": 1e20, \"List\": [1, 3000000000] }";
  const ToolRun first = Savetool("json", text);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "{\"Name\":\"\\u4E2D\\t\",\"Score\":3.0,\"Big\":1E+20,\"List\":[1,3000000000]}\n");

  // The compact form must be a fixed point, its closing newline included: feeding it back gives
  // the same bytes.
  const ToolRun again = Savetool("json", first.out);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, first.out);
}

TEST_F(SavetoolTest, JsonReportsTheErrorOfBadInput) {
  // A cut-off object, a gap between commas, empty input and a missing colon. Stdout must stay
  // empty, so a script that pipes it on never receives half a document.
  for (const std::string bad : {"{\"a\":", "[1,,2]", "", "{\"a\" 1}"}) {
    const ToolRun run = Savetool("json", bad);
    EXPECT_EQ(run.status, 1) << bad;
    EXPECT_TRUE(run.out.empty()) << bad;
    EXPECT_NE(run.err.find("savetool: "), std::string::npos) << bad;
  }
}

TEST_F(SavetoolTest, EncryptedArchivesDecryptToTheIndentedDocument) {
  const std::string document = R"({"ModLevel":{"1001":{"UnLock":true,"Time":1707523200}},"ModAd":{"Count":3}})";
  const fs::path json = Write("AllModInfo.json", document);
  const fs::path archive = dir_ / "AllModInfo";
  const ToolRun encrypted = Savetool("encrypt '" + json.string() + "' '" + archive.string() + "'");
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;

  // What the tool wrote is the archive form: Base64 of the compact text under the game's key.
  const auto cipher = Engine::FileUtil::ReadAllText(archive);
  ASSERT_TRUE(cipher);
  // Sealed as the game seals it: the digest is the document's last member.
  EXPECT_EQ(Plugin::Security::AESUtil::DefaultDecrypt(*cipher), Plugin::Security::ArchiveSeal::Seal(document));

  const ToolRun decrypted = Savetool("decrypt '" + archive.string() + "'");
  ASSERT_EQ(decrypted.status, 0) << decrypted.err;
  EXPECT_EQ(decrypted.out, Plugin::Json::JToken::Parse(document)->ToFormatString() + "\n");
}

TEST_F(SavetoolTest, EncryptedPreferencesDecryptEntryByEntry) {
  // Two kinds of entry in one file: the encrypted one is found below under the MD5 of its name
  // with a readable value, the ordinary one under its plain name.
  Plugin::Security::PlayerPrefsAES::SetInt("IsAutoKnock", 1);
  Engine::PlayerPrefs::SetFloat("MusicVolume", 0.5f);
  // The tool is another process and sees the file, not this process's memory, so the entries must
  // be saved first.
  ASSERT_TRUE(Engine::PlayerPrefs::Save());

  const ToolRun run = Savetool("decrypt '" + Engine::PlayerPrefs::FilePath().string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto prefs = Plugin::Json::JToken::Parse(run.out);
  ASSERT_TRUE(prefs);
  EXPECT_EQ((*prefs)[Plugin::Security::MD5Util::GetMD5("IsAutoKnock")]->OptString(), "1");
  EXPECT_EQ((*prefs)["MusicVolume"]->OptString(), "0.5");
}

TEST_F(SavetoolTest, ReadsTheArchiveTheGameWrites) {
  // A whole start-up of the game, headless, with every SDK answer granted.
  const std::string game = std::string("'") + KESTRUNE_PATH + "' --headless --frames 300 --fixed-dt 0.02 --sdk auto" +
                           " --data-dir '" + (dir_ / "data").string() + "' > /dev/null 2>&1";
  // std::system returns after the game has exited, so the archive is complete when the tool opens
  // it. The 300 frames of 0.02 come to 6 seconds of game time.
  ASSERT_EQ(std::system(game.c_str()), 0);

  const ToolRun run = Savetool("decrypt '" + (dir_ / "data" / "AllModInfo").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto document = Plugin::Json::JObject::OptParse(run.out);
  for (const char* module : {"ModConfig", "ModSystem", "ModAnalytics"})
    EXPECT_TRUE((*document)[module]->IsObject()) << module << " in " << run.out;
}

TEST_F(SavetoolTest, RefusesFilesItCanNotRead) {
  const ToolRun missing = Savetool("decrypt '" + (dir_ / "nothing").string() + "'");
  EXPECT_EQ(missing.status, 1);
  const ToolRun garbage = Savetool("decrypt '" + Write("garbage", "not a save").string() + "'");
  EXPECT_EQ(garbage.status, 1);
  EXPECT_NE(garbage.err.find("neither an encrypted save nor a preferences file"), std::string::npos);
  const ToolRun notJson = Savetool("encrypt '" + Write("bad.json", "{oops").string() + "' '" + (dir_ / "x").string() + "'");
  EXPECT_EQ(notJson.status, 1);
  // The input is parsed before the target is created: a refused document leaves no output file
  // behind.
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  // An unknown command gives 2, apart from the 1 of a command that failed on its input.
  EXPECT_EQ(Savetool("frobnicate").status, 2);
  EXPECT_EQ(Savetool("--help").status, 0);
}

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

TEST_F(SavetoolTest, TopLevelScalarsAreWrittenAsJson) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A document need not be an object or array. The quoted string checks that its inner quote is
  // escaped again on the way out.
  const Case cases[] = {{"true", "true"}, {R"("a\"b")", R"("a\"b")"}, {"null", "null"}, {"2.5", "2.5"}};
  for (const Case& c : cases) {
    const ToolRun run = Savetool("json", c.in);
    EXPECT_EQ(run.status, 0) << c.in;
    EXPECT_EQ(run.out, std::string(c.out) + "\n") << c.in;
  }
}

TEST_F(SavetoolTest, ReadsAFileAsTheGameDoesAndWarnsOfABrokenSeal) {
  const std::string document = R"({"ModAd":{"Count":3}})";
  const std::string sealed = Plugin::Security::ArchiveSeal::Seal(document);
  // A final newline, as an editor leaves it, reads the same in the game and here.
  const fs::path withNewline = Write("newline", Plugin::Security::AESUtil::DefaultEncrypt(sealed).value() + "\n");
  const ToolRun run = Savetool("decrypt '" + withNewline.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Plugin::Json::JToken::Parse(document)->ToFormatString() + "\n");
  EXPECT_EQ(run.err, "");

  std::string changed = sealed;
  // The first 3 is the Count, since the digest comes after the document's members. The text stays
  // valid JSON with Count 4 but keeps the digest made for 3.
  changed[changed.find('3')] = '4';
  const fs::path broken = Write("broken", Plugin::Security::AESUtil::DefaultEncrypt(changed).value());
  const ToolRun warned = Savetool("decrypt '" + broken.string() + "'");
  // A broken seal is a warning on stderr, not a failure: the status stays 0.
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.err.find("does not match its digest"), std::string::npos) << warned.err;
}

}  // namespace
}  // namespace Kestrune
