/*
 * Converts between whole-second stamps and local date-times through one shared epoch, which is
 * fetched from Utility on first use and then reused. Day starts go through the wall clock: a stamp
 * becomes a date-time, loses its time of day and is turned back. Clock texts are added to the
 * start of the current day.
 */
#include "plugin/util/DateTimeExt.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "plugin/util/Utility.h"

namespace Kestrune::Plugin::Util::DateTimeExt {

using namespace std::chrono;

const DateTime& BaseDataTime() {
  static const DateTime base = Utility::EpochInLocalTime();
  return base;
}

DateTime ToDateTime(int64_t timeStamp) { return BaseDataTime().AddSeconds(timeStamp); }

int64_t ToTimeStamp(const DateTime& dateTime) {
  return duration_cast<seconds>(dateTime.value - BaseDataTime().value).count();
}

int64_t GetTimeSpan(int64_t timeStamp) { return NowTimeStamp() - timeStamp; }

int GetDayOfWeek(const DateTime& dateTime) {
  // floor rounds down even before 1970, where a truncating cast would land on the following day.
  return int(weekday(floor<days>(dateTime.value)).iso_encoding());
}

int64_t GetDayStart(int64_t timestamp) { return ToTimeStamp(ToDateTime(timestamp).Date()); }

namespace {

int parsePart(std::string_view part, std::string_view whole) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  int value = 0;
  const char* end = part.data() + part.size();
  // from_chars skips no blanks, hence the trimming above; ptr must reach the end, so "30x" is
  // refused.
  auto [ptr, ec] = std::from_chars(part.data(), end, value);
  if (part.empty() || ec != std::errc() || ptr != end)
    throw std::invalid_argument("Not a clock time (h:m): \"" + std::string(whole) + "\"");
  return value;
}

}  // namespace

int64_t GetTimestampFromString(std::string_view timeString) {
  const size_t colon = timeString.find(':');
  if (colon == std::string_view::npos)
    throw std::invalid_argument("Not a clock time (h:m): \"" + std::string(timeString) + "\"");
  std::string_view minutesPart = timeString.substr(colon + 1);
  minutesPart = minutesPart.substr(0, minutesPart.find(':'));  // parts after the second are ignored
  const int hours = parsePart(timeString.substr(0, colon), timeString);
  const int minutes = parsePart(minutesPart, timeString);
  // For "21:30" this adds 75600 + 1800 = 77400 seconds to the first stamp of today.
  return GetDayStart(NowTimeStamp()) + int64_t(hours) * 3600 + int64_t(minutes) * 60;
}

}  // namespace Kestrune::Plugin::Util::DateTimeExt
