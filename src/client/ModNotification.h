// Device notifications through the native SDK: one-off messages and daily reminders. Reminders are handed
// to the device only when the game goes to the background, and everything scheduled is cancelled whenever
// the game is in front, so the player is never notified while playing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "plugin/util/DateTime.h"

namespace Kestrune::GameClient {

// When a notification goes off: an exact local time, else an offset from now, else a clock time today.
struct NotificationTime {
  int32_t Hour = -1;  // -1: unset
  int32_t Minute = -1;
  int32_t Second = -1;
  int32_t AddSecond = 0;  // 0: not used
  std::optional<Plugin::Util::DateTime> Time;

  // A clock time fills its unset parts once (hour: the current one, minute and second: 0) and keeps them;
  // the result may lie in the past.
  Plugin::Util::DateTime ToDateTime();
  // The instant of ToDateTime, in milliseconds since 1970-01-01 00:00 UTC.
  int64_t ToTimeMillis();
};

struct NotificationInfo {
  std::string Title;
  std::string Message;
  NotificationTime Time;
};

class ModNotification : public IModBase {
 public:
  // Kept in memory only; a reminder is the same one when it is the same record.
  std::vector<std::shared_ptr<NotificationInfo>> RepeatDayMessage;

  void Schedule(const std::string& title, const std::string& message, NotificationTime& time, bool isRepeatDay);
  void Send(NotificationInfo& info);
  void AddRepeat(const std::shared_ptr<NotificationInfo>& info);
  void RegisterRepeat();
  void Clean();

  void InitData(Done onDone) override;
  void OnApplicationPause(bool pauseState) override;
};

}  // namespace Kestrune::GameClient
