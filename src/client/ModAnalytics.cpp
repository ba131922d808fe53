/*
 * Sends analytics events to the client's Vesk and keeps the player's login history. LogEvent turns
 * its pairs into a JSON object and passes it to ReportEvent, which milestones use too, with the
 * count in the event name and no parameters. InitInfo loads the history and saves it again, and
 * each DailyRefresh event advances the day counters through OnDailyRefresh. ToJson writes the same
 * fields that InitInfo reads, so their keys must agree.
 */
#include "client/ModAnalytics.h"

#include "client/Client.h"
#include "client/ModEvent.h"
#include "client/ModSystem.h"
#include "client/ModVesk.h"
#include "client/ShowFPS.h"
#include "engine/core/Format.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

namespace Utility = Plugin::Util::Utility;

// AdType's values are fixed by the advertising module; only these two have milestones.
constexpr int kVideo = 3000;
// Both numbers must equal those of AdType in client/ModAd.h; the comparison is on plain ints, so a
// mismatch would still compile and silently stop the milestones.
constexpr int kNative = 4000;

void reportMilestone(const std::string& name) { ModAnalytics::ReportEvent(name, std::make_shared<JObject>()); }

}  // namespace

// ---- [LogEvent] ----

JObjectPtr LogEvent::ParamList(const std::vector<LogParam>& list) {
  auto param = std::make_shared<JObject>();
  // No name may stand without its value. An empty list is even and gives an empty object.
  if (list.size() % 2 != 0) {
    Client::LogError("参数必须成对！");
    return param;
  }
  for (size_t i = 0; i + 1 < list.size(); i += 2) param->Set(list[i].text, list[i + 1].value->Copy());
  return param;
}

void LogEvent::ReportObject(const JObjectPtr& parameters) const { ModAnalytics::ReportEvent(eventID, parameters); }

// ---- [ModAnalytics] ----

void ModAnalytics::ReportEvent(const std::string& id, const JObjectPtr& param) {
  // Events sent before the client has its Vesk are dropped, not queued.
  Client* client = Client::Inst();
  if (!client || !client->Vesk) return;
  client->Vesk->ReportEvent(id, param ? param : std::make_shared<JObject>());
}

// Tests for equality, so a count that jumps from 4 to 6 sends no game_start_5.
void ModAnalytics::ReportGameStart(int32_t count) {
  if (count == 1 || count == 5 || count == 10) reportMilestone(Engine::Format("game_start_{0}", count));
}

void ModAnalytics::ReportAdImpression(AdType adType, int32_t count) {
  const int kind = static_cast<int>(adType);
  if (kind == kNative && (count == 1 || count == 5 || count == 10 || count == 20))
    reportMilestone(Engine::Format("ad_native_impression_{0}", count));
  else if (kind == kVideo && (count == 5 || count == 6))
    reportMilestone(Engine::Format("ad_reward_impression_{0}", count));
}

void ModAnalytics::ReportLevel(int32_t level) { LogEvent::UserProperty.Report("u_level", level); }

void ModAnalytics::ReportLoginDay() {
  const int64_t endOfToday = Utility::Stamp_Today_23_59_59();
  // Measured from the end of today, so it counts calendar days: registered yesterday at noon gives
  // one day and 43199 s, hence 1 and login_day2.
  const int64_t d = (endOfToday - RegisterTime) / Utility::ONE_DAY_SECONDS;
  if (d == 1 || d == 2) {
    reportMilestone(Engine::Format("login_day{0}", d + 1));
    // Holds only if the player came on every day so far: on day 3 with an AccLoginDays of 2,
    // login_day3 goes out but login_3days does not.
    if (d + 1 == AccLoginDays) reportMilestone(Engine::Format("login_{0}days", d + 1));
  }
  if (LastLoginDay == 0) {
    SeriesLoginDays = Utility::CountUp(SeriesLoginDays);
  } else {
    const int64_t e = (endOfToday - LastLoginDay) / Utility::ONE_DAY_SECONDS;
    // Yesterday gives 1 and extends the series; a gap starts it again at 1. A second run on the
    // same day would give 0 and also restart it, so this must run once a day.
    SeriesLoginDays = e == 1 ? Utility::CountUp(SeriesLoginDays) : 1;
  }
  LogEvent::UserProperty.Report("series_login_days", SeriesLoginDays);
  // Written last, because the series above is worked out from the previous login day.
  LastLoginDay = Utility::Stamp_NowDateTime();
}

void ModAnalytics::InitData(Done onDone) {
  if (Client* client = Client::Inst(); client && client->Vesk) client->Vesk->RequestTracking({});
  IModBase::InitData(std::move(onDone));
}

void ModAnalytics::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  const int64_t now = Utility::Stamp_NowDateTime();
  RegisterTime = (*own)["RegisterTime"]->OptLong(now);
  FirstLoginTime = (*own)["FirstLoginTime"]->OptLong(now);
  LastLoginTime = now;
  LastLoginDay = (*own)["LastLoginDay"]->OptLong(0);
  SeriesLoginDays = (*own)["SeriesLoginDays"]->OptInt(0);
  AccLoginDays = (*own)["AccLoginDays"]->OptInt(0);
  AccLoginCount = Utility::CountUp((*own)["AccLoginCount"]->OptInt(0));
  // Keeps the defaults too: without a save, a new player would get another RegisterTime on the
  // next load.
  SaveInfo(true);
  if (Client* client = Client::Inst(); client && client->Event)
    client->Event->AddEvent(EventEnum::DailyRefresh, [this](EventEnum, const EventArgs&) { OnDailyRefresh(); });
  LogEvent::UserProperty.Report("register_time", RegisterTime);
  LogEvent::UserProperty.Report("first_login_time", FirstLoginTime);
  LogEvent::UserProperty.Report("last_login_time", LastLoginTime);
  LogEvent::UserProperty.Report("series_login_days", SeriesLoginDays);
  LogEvent::UserProperty.Report("acc_login_days", AccLoginDays);
  LogEvent::UserProperty.Report("acc_login_count", AccLoginCount);
  IModBase::InitInfo(info, std::move(onDone));
}

void ModAnalytics::OnDailyRefresh() {
  // Raised before ReportLoginDay, which compares it with the days since registration.
  AccLoginDays = Utility::CountUp(AccLoginDays);
  ReportLoginDay();
  LogEvent::UserProperty.Report("acc_login_days", AccLoginDays);
  SaveInfo(true);
}

// Runs on pause and on resume alike, and reports 0 when there is no FPS counter.
void ModAnalytics::OnApplicationPause(bool /*pauseState*/) {
  const Client* client = Client::Inst();
  const float fps = client && client->System && client->System->FPS ? client->System->FPS->AvgValue() : 0.0f;
  LogEvent::UserProperty.Report("FPS", fps);
}

JObjectPtr ModAnalytics::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Add("RegisterTime", RegisterTime);
  json->Add("FirstLoginTime", FirstLoginTime);
  json->Add("LastLoginTime", LastLoginTime);
  json->Add("LastLoginDay", LastLoginDay);
  json->Add("SeriesLoginDays", SeriesLoginDays);
  json->Add("AccLoginDays", AccLoginDays);
  json->Add("AccLoginCount", AccLoginCount);
  return json;
}

}  // namespace Kestrune::GameClient
