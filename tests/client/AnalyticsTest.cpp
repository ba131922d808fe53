// Analytics: the parameter builder, milestones and the login statistics across calendar days.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/LogEvent.h"
#include "client/ModAnalytics.h"
#include "client/ModEvent.h"
#include "client/ModVesk.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "plugin/json/JValue.h"
#include "plugin/util/FixedClock.h"
#include "plugin/util/Utility.h"
#include "sdk/NativeSdk.h"

namespace Kestrune::GameClient {
namespace {

using Plugin::Json::JObject;
using Plugin::Util::DateTime;

// Keeps what "reportEvent" was given: the event name and its parameter text.
class ReportSdk final : public Sdk::INativeSdk {
 public:
  struct Report {
    std::string id;
    std::string params;
  };
  // Methods other than "reportEvent" are dropped. For that one, both arguments must be present and
  // hold strings, since std::get throws on another type.
  void Call(const std::string& method, const Sdk::NativeArgs& args) override {
    if (method == "reportEvent") reports.push_back({std::get<std::string>(args[0]), std::get<std::string>(args[1])});
  }
  std::optional<std::string> CallString(const std::string&, const Sdk::NativeArgs&) override { return std::nullopt; }
  bool CallBool(const std::string&, const Sdk::NativeArgs&) override { return false; }

  // User properties share one event id, so their parameter text is listed instead; other events
  // are told apart by their id.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Report& r : reports) names.push_back(r.id == "UserProperty" ? r.params : r.id);
    return names;
  }
  std::vector<Report> reports;
};

// Runs ModAnalytics by itself, without the client's start-up. A real Client component exists, but
// its Vesk and Event point to the fixture's own members, so reports travel through vesk to the
// recording SDK and the tests send day changes through event.
class AnalyticsTest : public Plugin::Util::Testing::FixedClockTest {
 protected:
  // The clock is fixed first, and the SDK is set on the ModVesk class before PreLoad runs, so the
  // module starts with the recorder already in place.
  void SetUp() override {
    FixedClockTest::SetUp();
    ModVesk::SetNativeSdk(sdk);
    client = Engine::GameObject::Create("Client")->AddComponent<Client>();
    client->Vesk = &vesk;
    client->Event = &event;
    vesk.PreLoad({});
  }
  // Vesk and Event belong to the fixture, so the client lets go of them before it is destroyed.
  // The SDK is class-wide and is cleared so that the next test does not inherit this recorder.
  void TearDown() override {
    client->Vesk = nullptr;
    client->Event = nullptr;
    Engine::DestroyImmediate(&client->gameObject());
    ModVesk::SetNativeSdk(nullptr);
    FixedClockTest::TearDown();
  }

  // A start of the game on that saved state: the info phase, then the day's reset if the day is new.
  std::unique_ptr<ModAnalytics> Start(const JObjectPtr& saved, bool newDay = true) {
    // A null state leaves the document without a "ModAnalytics" member, which is what a first
    // start looks like.
    auto analytics = std::make_unique<ModAnalytics>();
    auto document = std::make_shared<JObject>();
    if (saved) document->Add("ModAnalytics", saved);
    analytics->InitInfo(document, {});
    if (newDay) event.SendEvent(EventEnum::DailyRefresh);
    // InitInfo has subscribed this object to the bus. If the subscription stayed, the DailyRefresh
    // of a later Start would reach the older object too, and its reports would mix with the new
    // ones.
    event.ResetInfo();  // the next start is a new run
    return analytics;
  }
  std::vector<std::string> Milestones() const {
    std::vector<std::string> names;
    for (const auto& r : sdk->reports)
      if (r.id != "UserProperty") names.push_back(r.id);
    return names;
  }

  // Members are destroyed in reverse order of declaration, so the runtime, declared first,
  // outlives the modules below it.
  Engine::Runtime runtime;
  std::shared_ptr<ReportSdk> sdk = std::make_shared<ReportSdk>();
  ModVesk vesk;
  ModEvent event;
  Client* client = nullptr;
};

// The two phases show in the order of the reports. The info phase writes the times, both day
// counts at 0 and the login count at 1; the DailyRefresh then raises both day counts to 1.
TEST_F(AnalyticsTest, FirstStartCountsOneLoginAndReportsTheUserPropertiesInOrder) {
  SetNow(DateTime::From(2024, 3, 1, 10, 0, 0));
  const int64_t now = Plugin::Util::Utility::Stamp_NowDateTime();
  const std::string t = std::to_string(now);
  auto analytics = Start(nullptr);
  EXPECT_EQ(analytics->AccLoginCount, 1);
  EXPECT_EQ(analytics->AccLoginDays, 1);
  EXPECT_EQ(analytics->SeriesLoginDays, 1);
  EXPECT_EQ(analytics->RegisterTime, now);
  EXPECT_EQ(analytics->LastLoginDay, now);
  EXPECT_EQ(sdk->Names(), (std::vector<std::string>{
                              R"({"register_time":)" + t + "}", R"({"first_login_time":)" + t + "}",
                              R"({"last_login_time":)" + t + "}", R"({"series_login_days":0})",
                              R"({"acc_login_days":0})", R"({"acc_login_count":1})",
                              R"({"series_login_days":1})", R"({"acc_login_days":1})"}))
      << "no login-day milestone on the first day";
  EXPECT_EQ(analytics->ToJson()->Keys(),
            (std::vector<std::string>{"RegisterTime", "FirstLoginTime", "LastLoginTime", "LastLoginDay",
                                      "SeriesLoginDays", "AccLoginDays", "AccLoginCount"}));
}

// Two milestone families are told apart. login_dayN goes by the calendar distance from
// registration, login_Ndays by days played in a row. Days {0, 2} give login_day3, since the
// distance is 2, but the gap puts the series back to 1 and no login_2days follows. At a distance
// of 3 neither family has a milestone.
TEST_F(AnalyticsTest, LoginDaysAcrossCalendarDays) {
  struct Case {
    std::vector<int> days;  // calendar days played, counted from the day of registration
    std::vector<std::string> lastDayMilestones;
    int series;
  };
  const std::vector<Case> cases = {
      {{0, 1}, {"login_day2", "login_2days"}, 2},
      {{0, 2}, {"login_day3"}, 1},
      {{0, 1, 2}, {"login_day3", "login_3days"}, 3},
      {{0, 1, 2, 3}, {}, 4},
      {{0, 1, 3}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.days));
    JObjectPtr saved;
    std::unique_ptr<ModAnalytics> analytics;
    // From 10:30 on day 0 to 08:30 on day 1 is 22 hours. Dividing the elapsed time by 24 hours
    // would give 0 days, so the count has to compare dates.
    for (const int day : c.days) {
      // Registered at 10:00; later days are played earlier in the day, which must still count whole days.
      SetNow(DateTime::From(2024, 3, 1, day == 0 ? 10 : 8, 30, 0).AddDays(day));
      // Cleared before each start, so after the loop just the last day's reports are left to
      // compare.
      sdk->reports.clear();
      analytics = Start(saved);
      // The written form is what the next start loads, so the counts also have to survive a round
      // trip through ToJson and InitInfo.
      saved = analytics->ToJson();
    }
    EXPECT_EQ(Milestones(), c.lastDayMilestones);
    EXPECT_EQ(analytics->SeriesLoginDays, c.series);
    EXPECT_EQ(analytics->AccLoginCount, int(c.days.size()));
  }
}

TEST_F(AnalyticsTest, PlayingThroughMidnightCountsTheNewDay) {
  SetNow(DateTime::From(2024, 3, 1, 23, 59, 50));
  // Built by hand and not through Start, because Start resets the bus after one refresh and this
  // run must hear a second.
  ModAnalytics analytics;
  analytics.InitInfo(std::make_shared<JObject>(), {});
  event.SendEvent(EventEnum::DailyRefresh);  // the end of start-up
  sdk->reports.clear();

  // Just 13 seconds pass, but the date changes, and the date is what makes a new login day. The
  // login count moves in InitInfo, which runs once here, so it stays at 1.
  SetNow(DateTime::From(2024, 3, 2, 0, 0, 3));  // the system module's check shortly after midnight
  event.SendEvent(EventEnum::DailyRefresh);
  EXPECT_EQ(Milestones(), (std::vector<std::string>{"login_day2", "login_2days"}));
  EXPECT_EQ(analytics.AccLoginDays, 2);
  EXPECT_EQ(analytics.SeriesLoginDays, 2);
  EXPECT_EQ(analytics.AccLoginCount, 1) << "still the same run";
}

TEST_F(AnalyticsTest, ParametersPairUpKeepTheirKindsAndAnOddListGoesOutEmpty) {
  // The repeated name "game_id" replaces the value 3 with 4 but keeps its first place in the text.
  const JObjectPtr p = LogEvent::Param("game_id", 3, "game_time", int64_t(1700000000), "flag", true, "rate", 1.5f,
                                       "share", 0.25, "name", std::string("x"), "game_id", 4);
  EXPECT_EQ(p->ToString(), R"({"game_id":4,"game_time":1700000000,"flag":true,"rate":1.5,"share":0.25,"name":"x"})");
  // The text cannot tell an int from a 64-bit integer, or a float from a double, so the node types
  // are checked as well.
  EXPECT_TRUE(std::dynamic_pointer_cast<Plugin::Json::JInt>((*p)["game_id"]));
  EXPECT_TRUE(std::dynamic_pointer_cast<Plugin::Json::JLong>((*p)["game_time"]));
  EXPECT_TRUE(std::dynamic_pointer_cast<Plugin::Json::JFloat>((*p)["rate"]));
  EXPECT_TRUE(std::dynamic_pointer_cast<Plugin::Json::JDouble>((*p)["share"]));
  EXPECT_EQ(LogEvent::Param()->ToString(), "{}");

  Engine::Log::Capture log;
  // A name without a value makes the list odd. The event is still sent, with empty parameters, and
  // the mistake goes to the log.
  LogEvent::Game_Open.Report("game_id");
  ASSERT_EQ(sdk->reports.size(), 1u);
  EXPECT_EQ(sdk->reports[0].id, "Game_Open");
  EXPECT_EQ(sdk->reports[0].params, "{}");
  EXPECT_TRUE(log.Contains("参数必须成对！"));
  EXPECT_EQ(LogEvent::Tool_Add.eventID, "Tool_Add");
}

TEST_F(AnalyticsTest, MilestonesFireOnlyAtTheirCounts) {
  ModAnalytics analytics;
  // The loop runs one past 20 to show that nothing follows at once. At 5 all three kinds report,
  // in the order of the calls; at 6 just the video does; at 20 just the native ad, as game starts
  // have no milestone there.
  for (int count = 1; count <= 21; ++count) {
    analytics.ReportGameStart(count);
    analytics.ReportAdImpression(static_cast<AdType>(4000), count);  // Native
    analytics.ReportAdImpression(static_cast<AdType>(3000), count);  // Video
    analytics.ReportAdImpression(static_cast<AdType>(2000), count);  // Inter: none
  }
  EXPECT_EQ(Milestones(), (std::vector<std::string>{"game_start_1", "ad_native_impression_1", "game_start_5",
                                                    "ad_native_impression_5", "ad_reward_impression_5",
                                                    "ad_reward_impression_6", "game_start_10",
                                                    "ad_native_impression_10", "ad_native_impression_20"}));
  for (const auto& r : sdk->reports) EXPECT_EQ(r.params, "{}");
}

TEST_F(AnalyticsTest, SavedStatisticsAreReadBackAndThisRunCounted) {
  SetNow(DateTime::From(2024, 5, 10, 12, 0, 0));
  const JObjectPtr saved = JObject::OptParse(
      R"({"RegisterTime":100,"FirstLoginTime":100,"LastLoginTime":500,"LastLoginDay":400,"SeriesLoginDays":3,"AccLoginDays":7,"AccLoginCount":4})");
  // Without a new day the info phase alone runs: the login count goes from 4 to 5 and the last
  // login time moves from 500 to now, while LastLoginDay and both day counts stay as saved.
  auto analytics = Start(saved, false);
  EXPECT_EQ(analytics->RegisterTime, 100);
  EXPECT_EQ(analytics->FirstLoginTime, 100);
  EXPECT_EQ(analytics->LastLoginTime, Plugin::Util::Utility::Stamp_NowDateTime());
  EXPECT_EQ(analytics->LastLoginDay, 400);
  EXPECT_EQ(analytics->SeriesLoginDays, 3);
  EXPECT_EQ(analytics->AccLoginDays, 7);
  EXPECT_EQ(analytics->AccLoginCount, 5);

  sdk->reports.clear();
  // FPS is reported on leaving as well as on returning, hence two reports. No frame has run in
  // this test, and the value sent is 0.0.
  analytics->OnApplicationPause(true);
  analytics->OnApplicationPause(false);
  EXPECT_EQ(sdk->Names(), (std::vector<std::string>{R"({"FPS":0.0})", R"({"FPS":0.0})"}));
}

}  // namespace
}  // namespace Kestrune::GameClient
