// Sections: year table (ICU) · the published table · day numbers · construction · texts · queries · arithmetic
#include "plugin/util/ChineseDate.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/core/Format.h"
#include "plugin/util/ChineseYearTable.h"

namespace Kestrune::Plugin::Util {

namespace {

using namespace std::chrono;

// Both range messages are thrown as they stand in std::out_of_range: this one for a lunar year,
// the next for a Gregorian day.
constexpr std::string_view kYearRangeMessage = "年份超出范围 1901 -- 2100";
constexpr std::string_view kDateRangeMessage = "日期超出范围 1901-02-19(公历) -- 2101-01-28(公历)";

// Days are counted from 1970-01-01 as 0, so dates before 1970 give negative numbers.
constexpr int64_t DayNumber(year_month_day ymd) { return sys_days(ymd).time_since_epoch().count(); }

constexpr int64_t kFirstDay = DayNumber(year(1901) / 2 / 19);
// Lunar year 2100 runs on into January 2101, so the last accepted day lies in a Gregorian year
// beyond MaxYear.
constexpr int64_t kLastDay = DayNumber(year(2101) / 1 / 28);

// ---- [Year table (ICU)] ----

// ICU's extended Chinese year is the Gregorian year of its new year plus 2637.
constexpr int kExtendedYearOffset = 2637;
constexpr double kMillisPerDay = 86400000.0;

// One lunar year laid out by position: the leap month takes its own slot right after the month it
// repeats. With a leap fourth month, leapIndex is 5 and the ordinary fifth month sits at position
// 6. Positions are 1-based while lengths is 0-based, and slots past months stay 0.
struct YearInfo {
  int64_t newYear = 0;  // day number of 正月初一
  int months = 0;       // 12 or 13
  int leapIndex = 0;    // position of the leap month, 0 when none
  std::array<int, 13> lengths{};
};

void CheckIcu(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU Chinese calendar: ") + u_errorName(status));
}

struct IcuDay {
  int month;  // 0-based ordinary number
  bool leap;
  int day;
};

// ICU calls do nothing once status holds a failure, so the single check after the three reads
// covers setTime as well.
IcuDay ReadDay(icu::Calendar& cal, int64_t dayNumber) {
  UErrorCode status = U_ZERO_ERROR;
  // GMT on both sides, so a civil day maps to a whole ICU day whatever the device zone.
  cal.setTime(static_cast<double>(dayNumber) * kMillisPerDay, status);
  IcuDay d{cal.get(UCAL_MONTH, status), cal.get(UCAL_IS_LEAP_MONTH, status) != 0, cal.get(UCAL_DATE, status)};
  CheckIcu(status);
  return d;
}

// Finds the new year through ICU, then measures each month by probing days, and throws
// std::runtime_error if the months do not form a regular year.
YearInfo ComputeYear(int lunarYear) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(*icu::TimeZone::getGMT(), icu::Locale("zh_CN@calendar=chinese"), status));
  CheckIcu(status);

  // Clearing drops the current time the calendar was created with; otherwise its hours would leak
  // into the new year's instant.
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, lunarYear + kExtendedYearOffset);
  cal->set(UCAL_MONTH, 0);
  cal->set(UCAL_IS_LEAP_MONTH, 0);
  cal->set(UCAL_DATE, 1);
  const double millis = cal->getTime(status);
  CheckIcu(status);

  YearInfo info;
  // Instants before 1970 are negative, and floor keeps them on the right day where a plain cast
  // would round towards zero.
  info.newYear = static_cast<int64_t>(std::floor(millis / kMillisPerDay));

  // Walk month starts until the next 正月: ICU numbers a leap month like the month it repeats.
  const auto corrupt = [lunarYear] {
    throw std::runtime_error(Engine::Format("ICU Chinese calendar: unexpected months in lunar year {0}", lunarYear));
  };
  int64_t start = info.newYear;
  int ordinary = 0;
  for (int i = 0;; ++i) {
    const IcuDay first = ReadDay(*cal, start);
    // The first pass is itself at month 0, hence i > 0. A leap first month also reads as month 0,
    // so it must not end the walk.
    if (i > 0 && first.month == 0 && !first.leap) break;
    // Stops before a fourteenth month could be written past the end of lengths, and catches a
    // start that is not the first of a month.
    if (i == 13 || first.day != 1) corrupt();
    if (first.leap) {
      // At most one leap month is accepted, and it must carry the number of the ordinary month
      // just before it.
      if (info.leapIndex != 0 || first.month + 1 != ordinary) corrupt();
      info.leapIndex = i + 1;
    } else {
      if (first.month + 1 != ordinary + 1) corrupt();
      ordinary = first.month + 1;
    }
    // start + 29 is the thirtieth day counted from start: if it reads as day 1, the next month has
    // already begun and this one has 29 days.
    const int length = ReadDay(*cal, start + 29).day == 1 ? 29 : 30;
    info.lengths[i] = length;
    info.months = i + 1;
    start += length;
  }
  if (ordinary != 12 || info.months != (info.leapIndex ? 13 : 12)) corrupt();
  return info;
}

// ---- [The published table] ----

constexpr int kFirstPublishedYear = detail::kPublishedLunarYears[0].year;
constexpr int kLastPublishedYear = kFirstPublishedYear + int(std::size(detail::kPublishedLunarYears)) - 1;
// PublishedYear finds a row by subtracting the first year, so rows must be consecutive. This
// catches a missing or surplus row, though not two swapped in the middle.
static_assert(detail::kPublishedLunarYears[std::size(detail::kPublishedLunarYears) - 1].year == kLastPublishedYear);

YearInfo PublishedYear(int lunarYear) {
  const detail::PublishedLunarYear& row = detail::kPublishedLunarYears[lunarYear - kFirstPublishedYear];
  YearInfo info;
  info.newYear = DayNumber(year(row.year) / month(unsigned(row.newYearMonth)) / day(unsigned(row.newYearDay)));
  info.leapIndex = row.leapIndex;
  info.months = row.leapIndex ? 13 : 12;
  // Bit i, counted from the lowest, belongs to position i + 1, leap month included: low bits 101
  // mean 30, 29 and 30 days.
  for (int i = 0; i < info.months; ++i) info.lengths[i] = (row.longMonths >> i) & 1 ? 30 : 29;
  return info;
}

// The published calendar where the table has the year; ICU's astronomy only beyond it, asked once per
// year on first use (it is far too slow to repeat per query).
const YearInfo& Info(int lunarYear) {
  constexpr size_t kYears = ChineseDate::MaxYear - ChineseDate::MinYear + 1;
  static std::array<YearInfo, kYears> table;
  static std::array<std::once_flag, kYears> computed;
  // The index is not checked here, so callers must pass a year from MinYear to MaxYear: 1901 gives
  // 0 and 2100 gives 199.
  const size_t i = static_cast<size_t>(lunarYear - ChineseDate::MinYear);
  // If the computation throws, the flag stays unset and the next call for that year tries again.
  std::call_once(computed[i], [&] {
    const bool published = lunarYear >= kFirstPublishedYear && lunarYear <= kLastPublishedYear;
    table[i] = published ? PublishedYear(lunarYear) : ComputeYear(lunarYear);
  });
  return table[i];
}

// Takes 64 bits so that AddYears can pass its sum before narrowing it to int.
void CheckYear(int64_t year) {
  if (year < ChineseDate::MinYear || year > ChineseDate::MaxYear) throw std::out_of_range(std::string(kYearRangeMessage));
}

// ---- [Day numbers] ----

int64_t DayNumberOf(const DateTime& date) { return floor<days>(date.value).time_since_epoch().count(); }

// The day number is read as a wall-clock day, so the result is local midnight with no zone shift.
DateTime DateOf(int64_t dayNumber) { return DateTime::FromTimePoint(DateTime::TimePoint(local_days(days(dayNumber)))); }

// The sizes are in bytes. DAYSTRING holds 30 names of two characters, hence 60.
static_assert(ChineseDate::MONTHSTRING.size() == 12 * 3 && ChineseDate::DAYSTRING.size() == 60 * 3 &&
              ChineseDate::CELESTIAL_STEMS.size() == 10 * 3 && ChineseDate::TERRESTRIAL_BRANCHS.size() == 12 * 3 &&
              ChineseDate::ANIMAL_SIGNS.size() == 12 * 3 && ChineseDate::DIGITALS.size() == 10 * 3);

// index counts groups of count characters: index 9 with count 2 starts at byte 54 and yields 初十.
std::string_view Chars(std::string_view table, int index, int count = 1) {
  constexpr size_t kBytes = 3;  // every table character is a three-byte UTF-8 sequence
  return table.substr(static_cast<size_t>(index) * count * kBytes, count * kBytes);
}

}  // namespace

// ---- [Construction] ----

ChineseDate ChineseDate::From(const DateTime& date) {
  const int64_t n = DayNumberOf(date);
  if (n < kFirstDay || n > kLastDay) throw std::out_of_range(std::string(kDateRangeMessage));

  // A lunar year starts between late January and late February, so it is the Gregorian year or the one before.
  int year = std::min(date.Year(), MaxYear);
  // Days in January or February before the new year belong to the previous lunar year. The cap
  // above keeps early 2101 inside the table, and the range check keeps this step from going below
  // 1901.
  if (n < Info(year).newYear) --year;
  const YearInfo& info = Info(year);
  int64_t offset = n - info.newYear;
  int index = 1;
  // Takes whole months off the offset: with lengths 29 and 30, offset 35 leaves 6 at position 2,
  // which becomes day 7.
  while (offset >= info.lengths[index - 1]) {
    offset -= info.lengths[index - 1];
    ++index;
  }
  return ChineseDate(year, index, static_cast<int>(offset) + 1);
}

ChineseDate ChineseDate::FromIndex(int year, int month, int day) {
  CheckYear(year);
  const YearInfo& info = Info(year);
  if (month == 0 || month > info.months) {
    throw std::out_of_range(Engine::Format("{0}年，月份允许范围为 1 -- {1}", year, info.months));
  }
  if (month < -info.months) {
    throw std::out_of_range(Engine::Format("{0}年，月份允许范围为 -1 -- {1}", year, -info.months));
  }
  // In a 13-month year -1 becomes 13 and -13 becomes 1; negative days below work the same way.
  const int index = month > 0 ? month : info.months + 1 + month;

  const int length = info.lengths[index - 1];
  if (day == 0 || day > length) throw std::out_of_range(Engine::Format("日期允许范围为 1 -- {0}", length));
  if (day < -length) throw std::out_of_range(Engine::Format("日期允许范围为 -1 -- {0}", -length));
  return ChineseDate(year, index, day > 0 ? day : length + 1 + day);
}

ChineseDate ChineseDate::From(int year, int month, int day) {
  CheckYear(year);
  if (month == 0 || month > 12) throw std::out_of_range(Engine::Format("{0}年，月份允许范围为 1 -- 12", year));
  if (month < -12) throw std::out_of_range(Engine::Format("{0}年，月份允许范围为 -1 -- -12", year));
  const int ordinary = month > 0 ? month : 13 + month;
  const int leap = Info(year).leapIndex;
  // With leapIndex 5, ordinary month 4 stays at position 4 and month 5 moves to 6. Without the
  // leap > 0 test, a year with no leap month would shift every month.
  return FromIndex(year, leap > 0 && ordinary >= leap ? ordinary + 1 : ordinary, day);
}

ChineseDate ChineseDate::Today() { return From(DateTime::Now()); }
ChineseDate ChineseDate::MinValue() { return From(DateOf(kFirstDay)); }
ChineseDate ChineseDate::MaxValue() { return From(DateOf(kLastDay)); }

// Undoes the shift made in From: with leapIndex 5, position 5 gives 4, the month it repeats, and
// position 6 gives 5.
int ChineseDate::Month() const {
  const int leap = Info(year_).leapIndex;
  return leap > 0 && monthIndex_ >= leap ? monthIndex_ - 1 : monthIndex_;
}

// Positions start at 1, so a leapIndex of 0 never matches.
bool ChineseDate::IsLeapMonth() const { return monthIndex_ == Info(year_).leapIndex; }

// The leap month's number is one less than its position; a year without one gives 0.
int ChineseDate::LeapMonthOfYear() const { return std::max(0, Info(year_).leapIndex - 1); }

// ---- [Texts] ----

std::string ChineseDate::CelestialStem() const { return std::string(Chars(CELESTIAL_STEMS, (year_ - 4) % 10)); }
std::string ChineseDate::TerrestrialBranch() const { return std::string(Chars(TERRESTRIAL_BRANCHS, (year_ - 4) % 12)); }
// Year 2024 minus 4 is 2020, which gives stem 0 and branch 4: 甲辰. Supported years are all above 4,
// so the remainders are never negative.
std::string ChineseDate::ChineseEra() const { return CelestialStem() + TerrestrialBranch(); }
std::string ChineseDate::AnimalSign() const { return std::string(Chars(ANIMAL_SIGNS, (year_ - 4) % 12)); }

std::string ChineseDate::MonthString() const {
  return (IsLeapMonth() ? "闰" : "") + std::string(Chars(MONTHSTRING, Month() - 1));
}

std::string ChineseDate::DayString() const { return std::string(Chars(DAYSTRING, day_ - 1, 2)); }

std::string ChineseDate::YearString() const {
  std::string text;
  for (const char digit : std::to_string(year_)) text += Chars(DIGITALS, digit - '0');
  return text;
}

std::string ChineseDate::ToString() const {
  return ChineseEra() + "[" + AnimalSign() + "]年" + MonthString() + "月" + DayString();
}

// ---- [Queries] ----

DateTime ChineseDate::ToDate() const { return DateOf(Info(year_).newYear + DayOfYear() - 1); }

int ChineseDate::DayOfWeek() const {
  const sys_days day{days(Info(year_).newYear + DayOfYear() - 1)};
  return static_cast<int>(weekday(day).iso_encoding());
}

// Sums by position, so a leap month earlier in the year is counted too.
int ChineseDate::DayOfYear() const {
  const YearInfo& info = Info(year_);
  int before = 0;
  for (int i = 0; i < monthIndex_ - 1; ++i) before += info.lengths[i];
  return before + day_;
}

int ChineseDate::DayInMonth() const { return Info(year_).lengths[monthIndex_ - 1]; }

int ChineseDate::DayInYear() const {
  const YearInfo& info = Info(year_);
  int total = 0;
  for (int i = 0; i < info.months; ++i) total += info.lengths[i];
  return total;
}

int ChineseDate::MonthsInYear() const { return Info(year_).months; }

// ---- [Arithmetic] ----

ChineseDate ChineseDate::AddDays(int32_t n) const {
  if (n == 0) return *this;
  // Checked on day numbers: a far-off amount would overflow the microsecond clock of DateTime.
  const int64_t target = Info(year_).newYear + DayOfYear() - 1 + n;
  if (target < kFirstDay || target > kLastDay) throw std::out_of_range(std::string(kDateRangeMessage));
  return From(DateOf(target));
}

// Steps through positions, so a leap month counts as a month of its own. The 64-bit position
// cannot overflow, and CheckYear runs before each newly entered year is looked up, which also ends
// the loops for huge amounts.
ChineseDate ChineseDate::AddMonths(int32_t n) const {
  if (n == 0) return *this;
  int year = year_;
  int64_t position = int64_t{monthIndex_} + n;
  while (position > Info(year).months) {
    // The months of the year being left come off before year advances: position 15 in a 13-month
    // year becomes 2 in the next.
    position -= Info(year).months;
    CheckYear(++year);
  }
  while (position <= 0) {
    // Going back, the year changes first because the months to add are those of the earlier year:
    // position 0 becomes its last month.
    CheckYear(--year);
    position += Info(year).months;
  }
  const int index = static_cast<int>(position);
  // Day 30 becomes 29 when the target month is short.
  return ChineseDate(year, index, std::min(day_, Info(year).lengths[index - 1]));
}

// Keeps the ordinary month number rather than the position, so a date in a leap month lands in the
// ordinary month of that number, even if the target year repeats it. Only n == 0 preserves the
// leap month.
ChineseDate ChineseDate::AddYears(int32_t n) const {
  if (n == 0) return *this;
  const int64_t target = int64_t{year_} + n;
  CheckYear(target);
  const int year = static_cast<int>(target);
  const int month = Month();
  const int leap = Info(year).leapIndex;
  const int index = leap > 0 && leap <= month ? month + 1 : month;
  return ChineseDate(year, index, std::min(day_, Info(year).lengths[index - 1]));
}

// Over Year, Month and Day like equality, so a leap month and its ordinary twin share a bucket.
size_t ChineseDate::Hash() const {
  size_t h = std::hash<int>{}(year_);
  // Must use Month() as operator== does; hashing monthIndex_ would give equal dates different
  // hashes.
  h = h * 31 + std::hash<int>{}(Month());
  return h * 31 + std::hash<int>{}(day_);
}

}  // namespace Kestrune::Plugin::Util
