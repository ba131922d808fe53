// A date of the Chinese lunisolar calendar (lunar years 1901 … 2100), converted to and from Gregorian dates,
// with the Chinese texts of its year, zodiac animal, month and day. The calendar data comes from ICU.
// Bad arguments throw std::out_of_range with the calendar's own Chinese messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plugin/util/DateTime.h"

namespace Kestrune::Plugin::Util {

class ChineseDate {
 public:
  // Every character of these tables is three UTF-8 bytes; they are indexed by character.
  static constexpr std::string_view MONTHSTRING = "正二三四五六七八九十冬腊";
  static constexpr std::string_view DAYSTRING =
      "初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十"
      "廿一廿二廿三廿四廿五廿六廿七廿八廿九三十";
  static constexpr std::string_view CELESTIAL_STEMS = "甲乙丙丁戊己庚辛壬癸";
  static constexpr std::string_view TERRESTRIAL_BRANCHS = "子丑寅卯辰巳午未申酉戌亥";
  static constexpr std::string_view ANIMAL_SIGNS = "鼠牛虎兔龙蛇马羊猴鸡狗猪";
  static constexpr std::string_view DIGITALS = "〇一二三四五六七八九";

  static constexpr int MinYear = 1901;
  static constexpr int MaxYear = 2100;

  // The lunar date of a Gregorian date; the time of day is ignored.
  static ChineseDate From(const DateTime& date);
  // month is a position 1 … MonthsInYear (leap month included) or counts from the end (-1 = last);
  // day is 1 … days in that month or counts from the end.
  static ChineseDate FromIndex(int year, int month, int day);
  // month is an ordinary month 1 … 12 (or -1 … -12 from the end); the leap month is never chosen.
  static ChineseDate From(int year, int month, int day);
  static ChineseDate Today();
  static ChineseDate MinValue();
  static ChineseDate MaxValue();

  int Year() const { return year_; }
  int MonthIndex() const { return monthIndex_; }
  int Month() const;
  int Day() const { return day_; }
  bool IsLeapMonth() const;
  int LeapMonthOfYear() const;

  std::string CelestialStem() const;
  std::string TerrestrialBranch() const;
  std::string ChineseEra() const;
  std::string AnimalSign() const;
  std::string MonthString() const;
  std::string DayString() const;
  std::string YearString() const;
  std::string CalendarName() const { return "农历"; }
  std::string ToString() const;  // 甲辰[龙]年正月初一

  DateTime ToDate() const;  // 00:00 of the Gregorian day
  int DayOfWeek() const;    // 1 = Monday … 7 = Sunday
  int DayOfYear() const;    // 1-based within the lunar year
  int DayInMonth() const;
  int DayInYear() const;
  int MonthsInYear() const;

  ChineseDate AddDays(int32_t days) const;
  ChineseDate AddMonths(int32_t months) const;
  ChineseDate AddYears(int32_t years) const;

  // A leap month equals the ordinary month of the same number.
  friend bool operator==(const ChineseDate& a, const ChineseDate& b) {
    return a.year_ == b.year_ && a.Month() == b.Month() && a.day_ == b.day_;
  }

  size_t Hash() const;

 private:
  ChineseDate(int year, int monthIndex, int day) : year_(year), monthIndex_(monthIndex), day_(day) {}

  int year_;
  int monthIndex_;
  int day_;
};

}  // namespace Kestrune::Plugin::Util

template <>
struct std::hash<Kestrune::Plugin::Util::ChineseDate> {
  size_t operator()(const Kestrune::Plugin::Util::ChineseDate& date) const noexcept { return date.Hash(); }
};
