/*
 * Holds a date and time as a point on the local clock, with no zone attached. Now adds the
 * device's UTC offset to the system time, unless OverrideNow has set a fixed value, which it then
 * returns unchanged. The getters split the stored value by flooring it to days, hours or minutes.
 */
#include "plugin/util/DateTime.h"

#include <cstdio>
#include <ctime>

namespace Kestrune::Plugin::Util {

using namespace std::chrono;

// The offset is asked for a given instant because daylight saving can change it during the year.
// It is positive east of Greenwich: 3600 for one hour ahead.
int64_t LocalOffsetSeconds(sys_seconds instant) {
  const std::time_t t = instant.time_since_epoch().count();
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

namespace {
std::optional<DateTime>& nowOverride() {
  static std::optional<DateTime> value;
  return value;
}
}  // namespace

void DateTime::OverrideNow(std::optional<DateTime> now) { nowOverride() = now; }

DateTime DateTime::Now() {
  if (const auto& fixed = nowOverride()) return *fixed;
  const auto now = time_point_cast<Duration>(system_clock::now());
  const auto offset = seconds(LocalOffsetSeconds(floor<seconds>(now)));
  return DateTime{TimePoint(now.time_since_epoch() + offset)};
}

DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second) {
  const local_days date{std::chrono::year(year) / month / day};
  // The time parts are added as durations, so hour 25 rolls over to 01:00 of the next day.
  return DateTime{TimePoint(date) + hours(hour) + minutes(minute) + seconds(second)};
}

year_month_day DateTime::Ymd() const { return year_month_day{floor<days>(value)}; }
int DateTime::Year() const { return int(Ymd().year()); }
int DateTime::Month() const { return int(unsigned(Ymd().month())); }
int DateTime::Day() const { return int(unsigned(Ymd().day())); }

// Floor goes to the earlier day even before 1970, which keeps the result within 0 to 23.
int DateTime::Hour() const { return int(duration_cast<hours>(value - floor<days>(value)).count()); }
int DateTime::Minute() const { return int(duration_cast<minutes>(value - floor<hours>(value)).count()); }
int DateTime::Second() const { return int(duration_cast<seconds>(value - floor<minutes>(value)).count()); }

DateTime DateTime::Date() const { return DateTime{TimePoint(floor<days>(value))}; }

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

}  // namespace Kestrune::Plugin::Util
