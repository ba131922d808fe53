// The same whole-second time stamps as Utility, measured from an epoch computed once, plus day-of-week and
// "hh:mm" helpers. Countdown and refill values use these.
#pragma once

#include <cstdint>
#include <string_view>

#include "plugin/util/DateTime.h"

namespace Kestrune::Plugin::Util::DateTimeExt {

// 1970-01-01 00:00 universal time on the device's wall clock, computed when first asked for.
const DateTime& BaseDataTime();

DateTime ToDateTime(int64_t timeStamp);
int64_t ToTimeStamp(const DateTime& dateTime);
inline int64_t NowTimeStamp() { return ToTimeStamp(DateTime::Now()); }
// Seconds since timeStamp.
int64_t GetTimeSpan(int64_t timeStamp);
// 1 = Monday ... 6 = Saturday, 7 = Sunday.
int GetDayOfWeek(const DateTime& dateTime);
// 00:00:00 of the local calendar day holding timestamp.
int64_t GetDayStart(int64_t timestamp);
// "21:30" -> the time stamp of 21:30 today. Throws std::invalid_argument for a text that is not "h:m".
int64_t GetTimestampFromString(std::string_view timeString);

}  // namespace Kestrune::Plugin::Util::DateTimeExt
