// Levels and game sessions: unlock flags and their saved form, the level lists, the unlock by video, the
// start of a game and ModGame's saved state with the tool-set records.
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "client/ModPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

constexpr int kNomal = int(LevelType::Nomal);
constexpr int kQuiet = int(LevelType::Quiet);

void RegisterToyScenes() {
  // A static initialiser runs once per process, so the scenes are added a single time however many
  // tests call this.
  static const bool registered = [] {
    // The lambda keeps a copy of the pointer, which stays valid after the loop because it refers
    // to a string literal. Each scene creates one object named after it, such as "TestToyBRoot",
    // by which a test can tell that the scene was really built.
    for (const char* name : {"TestToyA", "TestToyB", "TestQuietA", "TestQuietB"})
      Engine::SceneRegistry::Add(name, [name](Engine::Scene&) { Engine::GameObject::Create(std::string(name) + "Root"); });
    return true;
  }();
  (void)registered;
}

// Ids 1-6: OrderIndex deliberately out of id order; level 6's scene is not in this build.
std::map<int32_t, LevelData> FixtureLevels() {
  // The second column is the OrderIndex, which sorts the ids as 6, 4, 2, 3, 1, 5. Level 5 has a
  // type outside the two constants and shares its scene with level 1; it starts locked, as the
  // quiet levels do.
  const LevelData rows[] = {
      {1, 30, 101, kNomal, "TestToyA", true, false},  {2, 10, 102, kNomal, "TestToyB", false, false},
      {3, 20, 103, kQuiet, "TestQuietA", true, false}, {4, 5, 104, kQuiet, "TestQuietB", true, false},
      {5, 40, 105, 3000, "TestToyA", true, false},     {6, 1, 106, kQuiet, "NotBuiltYet", true, false},
  };
  std::map<int32_t, LevelData> levels;
  for (const LevelData& row : rows) levels.emplace(row.Id, row);
  return levels;
}

class LevelTest : public EconomyTest {
 protected:
  // A started client on the fixture levels, with `saved` as ModLevel's member of the archive (none: the
  // archive as it is).
  Client& StartWithLevels(const char* saved = nullptr) {
    // The order matters: the archive has to be written before the client starts and loads it, and
    // the fixture rows have to be in place before Reload builds the level records from them. An
    // ASSERT that fails in Reload leaves Reload alone, so the client is returned even then.
    RegisterToyScenes();
    // saved is spliced in as raw JSON and must be a valid value: {"4":true} becomes
    // {"ModLevel":{"4":true}}. The whole file is replaced, so other modules' saved state is gone.
    if (saved) WriteFile(MainFile(), Encrypted(std::string(R"({"ModLevel":)") + saved + "}"));
    Client& c = StartClient();
    c.Level->LevelDatas = FixtureLevels();
    Reload();
    return c;
  }
  static std::vector<int32_t> Ids(const std::vector<LevelInfo*>& levels) {
    std::vector<int32_t> ids;
    // Keeps the order of the list, so comparing the ids checks the sorting as well.
    for (const LevelInfo* level : levels) ids.push_back(level->Index());
    return ids;
  }
};

TEST_F(LevelTest, SavedFlagsApplyOnlyToLockableLevelsAndOnlyTheyAreWrittenBack) {
  // 1 is ordinary (its saved false is ignored), 3 is not a boolean, 99 has no row any more.
  Client& c = StartWithLevels(R"({"1":false,"3":"yes","4":true,"99":true})");
  struct Case {
    int32_t id;
    bool unlocked;
  };
  // Levels 5 and 6 have no saved flag and 3 has an unusable one; all three fall back to locked.
  // Levels 1 and 2 are open whatever the archive says.
  for (const Case& test : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, true}, Case{5, false}, Case{6, false}}) {
    SCOPED_TRACE(test.id);
    ASSERT_TRUE(c.Level->GetLevel(test.id));
    EXPECT_EQ(c.Level->GetLevel(test.id)->IsUnLock(), test.unlocked);
  }
  // Writing drops the entries for 1 and 99 and turns the unusable "yes" into a plain false.
  EXPECT_EQ(c.Level->ToJson()->ToString(), R"({"3":false,"4":true,"5":false,"6":false})");
  EXPECT_EQ(c.Level->LevelInfos.size(), 6u) << "a reload rebuilds the records without duplicates";
  EXPECT_EQ(c.Level->GetLevel(99), nullptr);
}

TEST_F(LevelTest, ListsFollowOrderIndexAndLeaveOutLevelsWhoseSceneIsNotBuilt) {
  Client& c = StartWithLevels(R"({"4":true})");
  // Level 6 would come first by its OrderIndex of 1 but has no registered scene. Level 3 is listed
  // although it is locked.
  EXPECT_EQ(Ids(c.Level->GetLevelsByType(LevelType::Quiet)), (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(Ids(c.Level->GetLevelsByType(LevelType::Nomal)), (std::vector<int32_t>{2, 1}));
  // Outside a trial the full list leaves out level 4 even though it is unlocked.
  EXPECT_EQ(Ids(c.Level->GetAllLevels()), (std::vector<int32_t>{2, 1}));

  // During a free trial every active level is listed, locked ones included.
  c.Player->FreeTryEndTime = Plugin::Util::Utility::Stamp_NowDateTime() + 600;
  // The trial end lies 600 past the current stamp, so the trial is running. The ids follow the
  // OrderIndex values 5, 10, 20, 30 and 40.
  EXPECT_EQ(Ids(c.Level->GetAllLevels()), (std::vector<int32_t>{4, 2, 3, 1, 5}));
  EXPECT_FALSE(c.Level->GetLevel(6)->IsActive());
  EXPECT_EQ(c.Level->GetLevel(1)->BGColor(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(c.Level->GetLevel(3)->BGColor(), Engine::Color(0.65f, 0.65f, 0.65f, 1.0f));
}

TEST_F(LevelTest, AWatchedUnlockVideoUnlocksTheLevelAndSavesItIntoTheEncryptedArchive) {
  struct Case {
    Sdk::SdkMode mode;
    bool unlocked;
  };
  for (const Case test : {Case{Sdk::SdkMode::Auto, true}, Case{Sdk::SdkMode::Deny, false}}) {
    SCOPED_TRACE(test.unlocked ? "watched" : "refused");
    std::filesystem::remove(MainFile());
    Client& c = StartWithLevels("{}");
    // Set after the start, so that the client starts in the same mode in both rounds and the
    // refusal touches just the video.
    Sdk::Desktop().SetMode(test.mode);
    int next = 0;
    c.Level->GetLevel(3)->UnLock([&next] { ++next; });
    Frames(3);
    EXPECT_EQ(c.Level->GetLevel(3)->IsUnLock(), test.unlocked);
    EXPECT_EQ(next, test.unlocked ? 1 : 0);
    EXPECT_FALSE(c.Level->GetLevel(4)->IsUnLock());
    const auto saved = Saved();
    // A missing document or member counts as not unlocked, which is what the refused round
    // expects.
    EXPECT_EQ(saved && saved->Get("ModLevel.3")->OptBool(false), test.unlocked);
    if (!test.unlocked) continue;
    // The default is the opposite of the expected value: a missing member would read as true and
    // fail, so this proves that false was written.
    EXPECT_FALSE(saved->Get("ModLevel.4")->OptBool(true));

    // Read back by a reload and by the next run.
    Reload();
    EXPECT_TRUE(c.Level->GetLevel(3)->IsUnLock());
    // Called without an argument so that the archive stays as the unlock left it; passing "{}"
    // would overwrite it.
    Client& nextRun = StartWithLevels();
    EXPECT_TRUE(nextRun.Level->GetLevel(3)->IsUnLock());
    EXPECT_FALSE(nextRun.Level->GetLevel(4)->IsUnLock());
  }
}

TEST_F(LevelTest, StartingAGameReportsItFadesSwitchesToTheGameScreenAndLoadsTheToy) {
  Client& c = StartWithLevels("{}");
  EXPECT_EQ(c.Game->CurrentLevelIndex(), 0);
  EXPECT_EQ(c.Game->CurrentLevel(), nullptr);
  const int32_t before = c.Game->GameStartCount;
  // Compared for equality with the first event's game_time, so the clock must not move before that
  // game starts.
  const int64_t startTime = Plugin::Util::Utility::Stamp_NowDateTime();
  // Drops the calls recorded during start and reload, which leaves those of StartGame for the
  // exact comparison.
  ui->calls.clear();

  c.Game->StartGame(*c.Level->GetLevel(2));
  // The recorder's Fade runs its callback at once, so the screen switch is already recorded when
  // StartGame returns. The scene becomes active with the next frame.
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"fade", "screen 1"}));
  Frames(1);
  ASSERT_TRUE(Engine::SceneManager::ActiveScene());
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), "TestToyB");
  EXPECT_TRUE(Engine::SceneManager::ActiveScene()->Find("TestToyBRoot"));
  c.Game->StartGame(*c.Level->GetLevel(1));
  Frames(1);
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), "TestToyA");

  EXPECT_EQ(c.Game->GameStartCount, before + 2);
  EXPECT_EQ(c.Game->CurrentLevel(), c.Level->GetLevel(1));
  const auto starts = sdk->Named("Game_Start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ((*starts[0]->params)["game_id"]->OptInt(0), 2);
  EXPECT_EQ((*starts[0]->params)["game_time"]->OptLong(0), startTime);
  EXPECT_EQ((*starts[1]->params)["game_id"]->OptInt(0), 1);
  EXPECT_EQ(sdk->Named("game_start_1").size(), 1u) << "the count reported is the new one";
}

TEST_F(LevelTest, ToolSetRecordsReadTheirTextListAndWriteItBack) {
  struct Case {
    const char* json;
    std::vector<int32_t> adList;
    int32_t index;
    const char* written;
  };
  // The list is text in the archive and numbers in memory. Unreadable or empty pieces turn into -1
  // so that later entries keep their positions: "1,x,,1" gives 1, -1, -1, 1. An entirely empty
  // text gives no entries, and index is kept without being checked against the list's length.
  const Case cases[] = {
      {R"({"adList":"1,-1,-1","index":0})", {1, -1, -1}, 0, R"({"adList":"1,-1,-1","index":0})"},
      {R"({"adList":"1,1,-1","index":1})", {1, 1, -1}, 1, R"({"adList":"1,1,-1","index":1})"},
      {R"({"adList":"","index":2})", {}, 2, R"({"adList":"","index":2})"},
      {"{}", {}, 0, R"({"adList":"","index":0})"},
      // A damaged piece stays in its place, locked.
      {R"({"adList":"1,x,,1"})", {1, -1, -1, 1}, 0, R"({"adList":"1,-1,-1,1","index":0})"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.json);
    const LighterInfo record(JObject::Parse(test.json));
    EXPECT_EQ(record.adList, test.adList);
    EXPECT_EQ(record.index, test.index);
    EXPECT_EQ(record.ToJson()->ToString(), test.written);
  }
}

TEST_F(LevelTest, GameStateAndToolChoicesSurviveARestart) {
  Client& first = StartClient();
  EXPECT_EQ(first.Game->UnlockLevelIndex, 1);
  first.Game->chickenInfo.adList = {1, -1, 1, -1, -1};
  first.Game->chickenInfo.index = 2;
  first.Game->closeToolInfo.adList = {1, 1};
  first.OnApplicationPause(true);  // the records reach the archive with the save of all modules

  // The lambda runs before WriteFile is entered, so the document is read in full before its file
  // is replaced. Changing one member in place keeps the tool records that the pause saved.
  WriteFile(MainFile(), Encrypted([&] {
              auto doc = Saved();
              doc->Get("ModGame")->AsObject()->Set("UnlockLevelIndex", 7);
              return doc->ToString();
            }()));
  Client& second = StartClient();
  EXPECT_EQ(second.Game->UnlockLevelIndex, 7);
  EXPECT_EQ(second.Game->chickenInfo.adList, (std::vector<int32_t>{1, -1, 1, -1, -1}));
  EXPECT_EQ(second.Game->chickenInfo.index, 2);
  EXPECT_EQ(second.Game->closeToolInfo.adList, (std::vector<int32_t>{1, 1}));
  // A record that was never changed comes back empty.
  EXPECT_TRUE(second.Game->shaverInfo.adList.empty());
  EXPECT_EQ(Saved()->Get("ModGame.ChickenInfo.adList")->OptString(), "1,-1,1,-1,-1");
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
