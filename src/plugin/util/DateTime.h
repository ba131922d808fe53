// A calendar date and time on the device's wall clock (no zone attached), to the microsecond.
// Time stamps, the daily reset and the lunar calendar all count in these local date-times.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Kestrune::Plugin::Util {

struct DateTime {
  using Duration = std::chrono::microseconds;
  using TimePoint = std::chrono::local_time<Duration>;

  TimePoint value{};

  static DateTime Now();  // the local wall clock (honours TZ), or the override below
  // Tests and replays stand the clock still at a chosen time; nullopt returns to the real clock.
  static void OverrideNow(std::optional<DateTime> now);
  static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromTimePoint(TimePoint t) { return DateTime{t}; }

  std::chrono::year_month_day Ymd() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTime Date() const;  // 00:00:00 of the same calendar day

  DateTime AddSeconds(int64_t seconds) const { return {value + std::chrono::seconds(seconds)}; }
  DateTime AddDays(int64_t days) const { return {value + std::chrono::days(days)}; }

  std::string ToString() const;  // "2024-02-10 08:00:30", for logs and test messages

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Offset of the device's time zone from universal time, in seconds, at the given universal instant.
int64_t LocalOffsetSeconds(std::chrono::sys_seconds instant);

}  // namespace Kestrune::Plugin::Util
