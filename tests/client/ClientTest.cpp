/*
 * Runs a whole client through start-up, saving, pausing, restarting and reloading, and checks what
 * reaches memory and what reaches the disk. StartClient does PreLoad and InitStart and steps
 * frames until the start-up reports done; tests that look into the middle of a start-up take these
 * steps by hand on NewClient. Modules put their state into AllModInfo, the document in memory,
 * which is then written encrypted to the main file, either at once or by a deferred save. The
 * clock moves only with the stepped frames, a tenth of a second each, so the save delays can be
 * checked from both sides.
 */
#include <string>
#include <vector>

#include "ClientTestKit.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "client/ModSystem.h"
#include "engine/core/Log.h"

namespace Kestrune::GameClient::Testing {
namespace {

// The 70 steps are 21 modules times the three phases InitData, InitInfo and InitEnd, which makes
// 63, plus 7 resource steps. A module added to the list therefore changes the total as well as the
// order below.
TEST_F(ClientTest, StartUpRunsEveryModuleAndReportsSeventyEqualStepsEndingAtOne) {
  // Has to exist before the client starts, or the start-up lines checked at the end are not
  // captured.
  Engine::Log::Capture log;
  Client& c = StartClient();

  const std::vector<std::string> order = {
      "ModLocalization", "ModConfig", "ModVesk", "ModLogin", "ModArchive", "ModNotification", "ModIAP",
      "ModAd",           "ModEvent",  "ModSystem", "ModAnalytics", "ModIcon", "ModItem", "ModPlayer",
      "ModBag",          "ModLevel",  "ModGame", "ModTask", "ModBank", "ModShop", "ModWordFilter"};
  std::vector<std::string> names;
  for (const IModBase* mod : c.Mods()) {
    names.push_back(mod->ToName());
    EXPECT_TRUE(mod->IsInited) << mod->ToName();
  }
  EXPECT_EQ(names, order);

  // Stops on a wrong count, since back() below needs a filled list. The fractions are compared
  // exactly: step 35 must equal 35 / 70, and a client that added up 1/70 each time could miss it
  // by rounding.
  ASSERT_EQ(progress.size(), 70u);
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], float(i + 1) / 70.0f) << i;
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(Client::IsInited());
  EXPECT_TRUE(c.IsResourceInited);
  EXPECT_FALSE(Engine::Input::MultiTouchEnabled());

  // The phases in their order, each module in its turn.
  const std::vector<std::string> expected = {"[Client] Init Start", "[ModLocalization] InitData",
                                             "[ModLevel] InitData",  "[ModWordFilter] InitData",
                                             "[ModConfig] InitInfo", "[Client] Load Resource End",
                                             "[ModSystem] InitEnd",  "[Client] Init End"};
  // Walks the log once and moves on only when the next expected line turns up, so other lines may
  // lie between. Where a line is missing, `at` stays on it and the message names it.
  size_t at = 0;
  for (const auto& line : log.Lines())
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "missing or out of order: " << expected[std::min(at, expected.size() - 1)];
}

TEST_F(ClientTest, AnInstalledWindowLoaderCountsOneStepPerWindowAndIsWaitedFor) {
  Client& c = NewClient();
  std::function<void(int)> each;
  std::function<void()> finish;
  // The loader only keeps the two callbacks, so the loop below decides in which frame each window
  // counts and when loading ends.
  c.SetWindowLoader([&](std::function<void(int)> onEach, std::function<void()> onDone) {
    each = std::move(onEach);
    finish = std::move(onDone);
  });
  c.PreLoad();
  bool done = false;
  c.InitStart([&done] { done = true; }, [this](float f) { progress.push_back(f); });
  // One window a frame, as the window manager loads them; the client waits for the last.
  int loads = 0;
  // At most 600 frames, or 60 simulated seconds, so a start-up that hangs fails the assertion
  // below instead of looping for good.
  for (int frame = 0; frame < 600 && !done; ++frame) {
    Frames(1);
    // Nothing to report before the client has called the loader, nor after the last window; the
    // frames go on until the start-up is done.
    if (!each || loads == Client::TotalResourceCount) continue;
    each(++loads);
    if (loads == Client::TotalResourceCount) {
      // Seven reported windows are not enough: the resources count as loaded only once finish() is
      // called.
      EXPECT_FALSE(c.IsResourceInited);
      finish();
    }
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(loads, 7);
  // Still 70: the seven window steps are part of the total and not added to it.
  ASSERT_EQ(progress.size(), 70u);
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(ClientTest, NothingIsSavedBeforeTheStartUpHasFinished) {
  Client& c = NewClient();
  c.PreLoad();
  bool done = false;
  c.InitStart([&done] { done = true; });
  Frames(2);
  // Two frames must leave the start-up unfinished, or the calls below would test nothing.
  ASSERT_FALSE(done);
  c.Config->SetIsVibrationOn(false);
  c.OnApplicationPause(true);
  c.OnApplicationQuit();
  c.SaveAllInfo();
  EXPECT_FALSE(std::filesystem::exists(MainFile()));
  // The early calls leave no entry in memory either, so a later save cannot pick one up.
  EXPECT_EQ(c.AllModInfo->Count(), 0);
}

TEST_F(ClientTest, FirstSaveWritesAtOnceAndLaterOnesWithinTheSecondWaitOneAndAHalfSeconds) {
  Client& c = StartClient();
  ASSERT_FALSE(std::filesystem::exists(MainFile()));  // start-up saves are ignored

  c.Config->SetIsVibrationOn(false);
  auto written = ReadObject(MainFile());
  ASSERT_TRUE(written);
  // The default is the opposite of the expected value, so a missing key fails too.
  EXPECT_FALSE(written->Get("ModConfig.IsVibrationOn")->OptBool(true));

  // Within the same second: one deferred save collects both changes.
  c.Config->SetIsVibrationOn(true);
  EXPECT_TRUE(c.HasPendingSave());
  // A day's worth of seconds on top, so the new value differs from the one already saved.
  const int64_t gap = c.System->DailyGapTime + 86400;
  c.System->DailyGapTime = gap;
  // Memory takes the change at once, while the file keeps the old state until the deferred save.
  c.System->SaveInfo(true);
  EXPECT_EQ(c.AllModInfo->Get("ModSystem.DailyGapTime")->OptLong(0), gap);
  EXPECT_FALSE(ReadObject(MainFile())->Get("ModConfig.IsVibrationOn")->OptBool(true));

  // The two waits enclose the delay of 1.5 seconds: after 1.4 nothing is written, after 1.6 both
  // changes are.
  Seconds(1.4f);
  EXPECT_FALSE(ReadObject(MainFile())->Get("ModConfig.IsVibrationOn")->OptBool(true));
  Seconds(0.2f);
  written = ReadObject(MainFile());
  EXPECT_TRUE(written->Get("ModConfig.IsVibrationOn")->OptBool(false));
  EXPECT_EQ(written->Get("ModSystem.DailyGapTime")->OptLong(0), gap);
  EXPECT_FALSE(c.HasPendingSave());
}

TEST_F(ClientTest, AModuleReplacesItsWholeEntryButAnEmptyStateTouchesNothing) {
  Client& c = StartClient();
  c.AllModInfo->Set("ModArchive", JObject::Parse(R"({"Kept":1})"));
  // The module does not write a "Gone" key, so the key survives only if the entry is merged
  // instead of replaced.
  c.AllModInfo->Set("ModSystem", JObject::Parse(R"({"Gone":1,"DailyGapTime":5})"));

  c.Archive->SaveInfo(true);  // ModArchive keeps no state
  EXPECT_EQ(c.AllModInfo->Get("ModArchive.Kept")->OptInt(0), 1);
  EXPECT_FALSE(std::filesystem::exists(MainFile()));

  c.System->SaveInfo(false);
  EXPECT_TRUE(c.AllModInfo->Get("ModSystem.Gone")->IsNone());
  EXPECT_EQ(c.AllModInfo->Get("ModSystem.DailyGapTime")->OptLong(0), c.System->DailyGapTime);
  EXPECT_FALSE(std::filesystem::exists(MainFile()));  // in memory only
}

TEST_F(ClientTest, PausingAndQuittingWriteEveryModuleButResumingDoesNot) {
  struct Case {
    const char* name;
    std::function<void(Client&)> act;
    bool writes;
  };
  const Case cases[] = {
      {"pause", [](Client& c) { c.OnApplicationPause(true); }, true},
      {"resume", [](Client& c) { c.OnApplicationPause(false); }, false},
      {"quit", [](Client& c) { c.OnApplicationQuit(); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Start-up itself saves nothing, so a file found after the action was written by that action.
    std::filesystem::remove(MainFile());
    Client& c = StartClient();
    test.act(c);
    const auto written = ReadObject(MainFile());
    EXPECT_EQ(bool(written), test.writes);
    if (written) {
      // The action changed neither module, yet both have an entry: the save collects the modules'
      // states and not just changes.
      EXPECT_TRUE(written->Get("ModConfig.IsVibrationOn")->IsBool());
      EXPECT_TRUE(written->Get("ModSystem.DailyGapTime")->IsNumber());
    }
  }
}

TEST_F(ClientTest, SavedStateComesBackAfterARestart) {
  Client& first = StartClient();
  first.Config->UpdateByServer(JObject::Parse(R"({"is_time":60})"));
  first.Config->SetIsVibrationOn(false);
  first.OnApplicationQuit();
  const auto saved = ReadObject(MainFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Get("ModConfig.is_time")->OptInt(0), 60);

  // Starting again destroys the first client, so `first` must not be used from here on.
  Client& second = StartClient();
  EXPECT_FALSE(second.Config->IsVibrationOn());
  EXPECT_EQ(second.Config->is_time, 60);  // a remote value of the last run holds until the next push
}

TEST_F(ClientTest, ReloadReadsTheArchiveAgainAndClearsListeners) {
  Client& c = StartClient();
  int heard = 0;
  c.Event->AddEvent(EventEnum::BannerAdRefresh, [&heard](EventEnum, const EventArgs&) { ++heard; });
  // Puts a state on disk that differs from the running one, so the values below can only come from
  // reading the file again.
  WriteFile(MainFile(), Encrypted(R"({"ModSystem":{"DailyGapTime":4102444799},"ModConfig":{"IsVibrationOn":false}})"));

  bool reloaded = false;
  c.ReloadInfo([&reloaded] { reloaded = true; });
  // Saving is shut off as soon as ReloadInfo returns, before the first frame of the reload.
  EXPECT_FALSE(c.Inited);
  c.Config->SetIsVibrationOn(true);  // during the reload: not merged, not written
  for (int frame = 0; frame < 100 && !reloaded; ++frame) Frames(1);
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(c.Inited);
  EXPECT_EQ(c.System->DailyGapTime, 4102444799);
  // The file's false has replaced the true set during the reload.
  EXPECT_FALSE(c.Config->IsVibrationOn());
  c.Event->SendEvent(EventEnum::BannerAdRefresh);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(ReadObject(MainFile())->Get("ModConfig.IsVibrationOn")->OptBool(true));
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
