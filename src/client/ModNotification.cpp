/*
 * Turns notification times into UTC milliseconds and passes them to the SDK. One-off messages are
 * scheduled at once, whereas reminders wait in a list that is registered on each pause and
 * cancelled on the device on resume. The list itself survives the cancelling, so the next pause
 * registers the same reminders again.
 */
#include "client/ModNotification.h"

#include <algorithm>
#include <chrono>

#include "client/Client.h"
#include "client/ModVesk.h"

namespace Kestrune::GameClient {

using Plugin::Util::DateTime;

DateTime NotificationTime::ToDateTime() {
  if (Time) return *Time;
  const DateTime now = DateTime::Now();
  if (AddSecond != 0) return now.AddSeconds(AddSecond);
  // The filled-in hour stays in the record: first asked at 14:20 with all parts unset, it gives
  // 14:00:00, and later calls keep 14.
  if (Hour == -1) Hour = now.Hour();
  if (Minute == -1) Minute = 0;
  if (Second == -1) Second = 0;
  return now.Date().AddSeconds(int64_t(Hour) * 3600 + int64_t(Minute) * 60 + int64_t(Second));
}

int64_t NotificationTime::ToTimeMillis() {
  using namespace std::chrono;
  const microseconds local = ToDateTime().value.time_since_epoch();
  auto offsetAt = [](microseconds utc) {
    return seconds(Plugin::Util::LocalOffsetSeconds(sys_seconds(duration_cast<seconds>(utc))));
  };
  // A first guess with the offset at the local reading, then the offset at that instant: the two differ
  // only around a change of daylight-saving time.
  const microseconds guess = local - offsetAt(local);
  // Noon local time at UTC+8 gives a guess of 04:00 UTC; the offset there is again eight hours, so
  // the result is 04:00 UTC.
  return duration_cast<milliseconds>(local - offsetAt(guess)).count();
}

void ModNotification::Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                               bool isRepeatDay) {
  Client::Inst()->Vesk->LocalNotification(title, message, time.ToTimeMillis(), isRepeatDay);
}

void ModNotification::Send(NotificationInfo& info) { Schedule(info.Title, info.Message, info.Time, false); }

void ModNotification::AddRepeat(const std::shared_ptr<NotificationInfo>& info) {
  // Null and records already listed are ignored. The comparison is by pointer, so two records with
  // equal texts both stay.
  if (!info || std::find(RepeatDayMessage.begin(), RepeatDayMessage.end(), info) != RepeatDayMessage.end()) return;
  RepeatDayMessage.push_back(info);
}

void ModNotification::RegisterRepeat() {
  for (const auto& info : RepeatDayMessage) Schedule(info->Title, info->Message, info->Time, true);
}

void ModNotification::Clean() { Client::Inst()->Vesk->CleanNotification(); }

void ModNotification::InitData(Done onDone) {
  Clean();  // whatever the last run left behind
  IModBase::InitData(std::move(onDone));
}

void ModNotification::OnApplicationPause(bool pauseState) {
  // Times are worked out at this moment, so a reminder's AddSecond counts from when the game goes
  // to the background.
  if (pauseState) RegisterRepeat();
  else Clean();
}

}  // namespace Kestrune::GameClient
